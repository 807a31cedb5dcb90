#pragma once

// The undo step of clips dropped into a montage: the caller places them,
// undo takes them out (the step holds them), redo puts them back. Clips are
// named by id.

#include "foundation/core/TOperation.h"
#include "model/montage/TClipList.h"

#include <QList>

class TClip;
class TMontage;

class TOp_AddDroppedClips : public TOperation
{
public:
  // The clips are in the montage already; false for none.
  static TSubmitResult Submit(TMontage& montage, const QList<TClip*>& clips);
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

private:
  TOp_AddDroppedClips(TMontage& montage, const QList<TClip*>& clips);

  TMontage& m_montage;
  QList<int> m_ids;
  TClipList m_held; // while undone
};
