#pragma once

// The undo steps of the montage view's clip gestures. The view changes the
// clips while the user drags (and automatic crossfades follow); at the end
// it submits one step holding the state from before the gesture. Its first
// Execute only checks that something changed and announces it; undo and redo
// exchange the recorded state with the clips'. Nudges of the same clips,
// submitted with merge, become one step.

#include "foundation/core/TOperation.h"
#include "foundation/core/TSwapOperation.h"
#include "model/montage/ClipEnvelopeOperations.h"
#include "model/montage/TClipEditState.h"
#include "model/montage/TCrossfadeMemento.h"

#include <QString>

#include <optional>

class TClip;
class TMontage;

class TOp_SlideClipSource : public TOperation
{
public:
  // The slide is applied already; fades are those from before it.
  static TSubmitResult Submit(TMontage& montage, TClip& clip, frame_t oldSourceStart, frame_t newSourceStart,
                              const TClipFadeData& fades);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_SlideClipSource(TMontage& montage, TClip& clip, frame_t oldSourceStart, frame_t newSourceStart,
                      const TClipFadeData& fades);
  void Apply(frame_t sourceStart);

  TMontage& m_montage;
  int m_clip;
  frame_t m_oldStart;
  frame_t m_newStart;
  TClipFadeData m_fades;
};

class TOp_MoveClip : public TSwapOperation
{
public:
  TOp_MoveClip(TMontage& montage, TClipPositionList positions, TClip* slidClip, frame_t otherSourceStart);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

  // The key: the XOR of the clips' folded addresses.
  static qint64 KeyOf(const TClipPositionList& positions);

private:
  TMontage& m_montage;
  TClipPositionList m_positions;
  TCrossfadeMementoList m_mementos;
  int m_slidClip;             // 0: none
  frame_t m_otherSourceStart; // negative: none
  bool m_positionChanged = false;
  bool m_trackChanged = false;
};

class TOp_ResizeClip : public TSwapOperation
{
public:
  TOp_ResizeClip(TMontage& montage, const TClipEditStateList& states,
                 std::optional<TClipPositionList> positions, bool naturalRange);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TMontage& m_montage;
  TClipEditStateList m_states;
  std::optional<TClipPositionList> m_positions;
  TCrossfadeMementoList m_mementos;
  // The first clip's ranges when the step was made (for its description).
  TFrameRange m_firstPosition;
  TFrameRange m_firstSource;
  bool m_naturalRange;
};

// The submissions at the end of a gesture; merge lets the step join the
// previous one of the same clips. The list belongs to the step.
TSubmitResult MoveClips(TMontage& montage, TClipPositionList positions, TClip* slidClip,
                        frame_t otherSourceStart, bool merge);
TSubmitResult ResizeClips(TMontage& montage, const TClipEditStateList& states,
                          std::optional<TClipPositionList> positions, bool naturalRange, bool merge,
                          const QString& context = QString());
