#pragma once

// The undoable shift of a set of clips in time by one offset (the CD
// window's pause menu moves a clip and every clip after it so).

#include "foundation/core/TSwapOperation.h"
#include "model/audio/AudioTypes.h"

#include <QList>

class TClip;
class TMontage;

class TOp_ShiftClips : public TSwapOperation
{
public:
  // False (nothing recorded) for no clip or no offset, or when a clip would
  // start before 0.
  static TSubmitResult Submit(TMontage& montage, const QList<TClip*>& clips, frame_t offset);
  bool Execute(int notify) override;
  void Swap(int notify) override;

private:
  TOp_ShiftClips(TMontage& montage, const QList<TClip*>& clips, frame_t offset);

  TMontage& m_montage;
  QList<int> m_clips; // by id: a clip gone meanwhile is skipped
  frame_t m_offset;
};

// The clips of the montage that start at or after the position, locked
// ones left out.
QList<TClip*> ClipsStartingFrom(const TMontage& montage, frame_t position);
