#pragma once

// Cutting one clip into two: at a position (the parts overlapping by a
// crossfade around it), with a range cut out and the gap closed, or with a
// range erased and the gap left. The parts are copies of the clip; while the
// step is done the operation keeps the clip, while it is undone the parts.
// The clip's bound markers go to the part they lie on.

#include "foundation/core/TOperation.h"
#include "model/montage/TClipList.h"
#include "model/montage/TMontageMarkerSequence.h"

class TMontage;

class TSplitOperation : public TOperation
{
public:
  ~TSplitOperation() override;
  QString GetDetailedDescription() const override;
  // The part after the split (or after the erased range) while done.
  TClip* RightPart() const { return m_right; }

protected:
  TSplitOperation(const TTemplate& operationTemplate, TMontage& montage, TClip& clip);
  // Positions are the clip's; refused unless first < range start and
  // range end < last.
  bool EnclosesStrictly(frame_t start, frame_t end) const;
  void MakeParts();
  // keepMarkers: the clip's markers stay in the montage, unbound, while it
  // is away; otherwise the recorded ones at or before leftLast go to the
  // left part, those after rightAfter to the right.
  void PlaceParts(int notify, bool keepMarkers, frame_t leftLast, frame_t rightAfter);
  void PlaceClip(int notify, bool keepMarkers);

  TMontage& m_montage;
  TClip* m_clip;
  TClip* m_left = nullptr;
  TClip* m_right = nullptr;
  TMontageMarkerSequence m_markers; // copies of the clip's bound markers
  TClipList m_owned;                // what is out of the montage
};

class TOp_SplitClip : public TSplitOperation
{
public:
  // The montage's default crossfade when automatic fades are on, else 0.
  static frame_t DefaultCrossfade(const TMontage& montage);
  // Done, or refused with the reason; when done and asked, rightPart is the
  // part after the position.
  [[nodiscard]] static TSubmitResult Submit(TMontage& montage, TClip& clip, frame_t position,
                                            frame_t crossfade, TClip** rightPart = nullptr);
  TOp_SplitClip(TMontage& montage, TClip& clip, frame_t position, frame_t crossfade);
  // A clip is split after its first frame and up to its last, and only
  // when it has its medium.
  TStatus CheckAllowed() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

private:
  frame_t m_position;
  frame_t m_crossfade;
};

class TOp_SplitCutClip : public TSplitOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, TClip& clip, const TFrameRange& cut);
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

private:
  TOp_SplitCutClip(TMontage& montage, TClip& clip, const TFrameRange& cut);
  TFrameRange m_cut;
};

class TOp_SplitEraseClip : public TSplitOperation
{
public:
  // The caller submits it (crossfadeDefaults: the crossfade's fade length
  // and shapes instead of the plain fades').
  TOp_SplitEraseClip(TMontage& montage, TClip& clip, const TFrameRange& erased, bool crossfadeDefaults);
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

private:
  TFrameRange m_erased;
  bool m_crossfadeDefaults;
};
