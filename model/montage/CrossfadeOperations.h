#pragma once

// Editing the crossfade between two clips: the montage view changes both
// clips while the user drags the crossfade (or nudges it with the keyboard)
// and records one step holding both clips' states from before the edit.
// Beside it the small clip helpers of crossfades and snapping: the partner of
// the focused clip and the gap that follows a clip.

#include "foundation/core/TSwapOperation.h"
#include "model/montage/TClipEditState.h"

#include <QString>

#include <utility>

class TClip;
class TMontage;

class TOp_XFadeClip : public TSwapOperation
{
public:
  // The states are the clips' from before the edit; a nudge passes merge so
  // that a run of nudges of one pair is one step.
  static TSubmitResult Submit(TMontage& montage, const TClipEditState& first, const TClipEditState& second,
                              bool merge);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_XFadeClip(TMontage& montage, const TClipEditState& first, const TClipEditState& second);

  TMontage& m_montage;
  TClipEditState m_first;
  TClipEditState m_second;
};

// The focused clip and the clip that fades into it: (partner, focused), or
// (none, none) when either is missing.
std::pair<TClip*, TClip*> GetFocusedCrossfadePair(TMontage& montage);

// Samples after the clip's end that snapping keeps free: its own gap, or the
// montage's append gap.
frame_t GetGapAfter(const TClip& clip);
