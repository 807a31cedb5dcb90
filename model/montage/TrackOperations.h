#pragma once

// The undoable changes of a montage's tracks.

#include "foundation/core/TSwapOperation.h"

#include <QList>

class TMontage;

// The mute states of the tracks: made after the flags changed, with the
// flags from before; undo and redo exchange the two.
class TOp_MuteTracks : public TSwapOperation
{
public:
  static bool Submit(TMontage& montage, const QList<bool>& before);
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_MuteTracks(TMontage& montage, const QList<bool>& before);

  TMontage& m_montage;
  QList<bool> m_muted;
};
