#pragma once

#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageMouseAction.h"
#include "model/montage/TClipEditState.h"

#include <QPointer>

#include <memory>

class TClip;
class TCrossfadeSession;

// The resize modes: which edge moves (1 left, 2 right) and which end of
// the source follows (4 start, 8 end). The crossfade zone moves the later
// clip's start against the earlier one (a left trim of two clips).
enum EResizeMode : int
{
  kResizeStartTrim = 5,   // the audio stays, the start trims it
  kResizeStartFollow = 9, // the audio moves with the start
  kResizeEndTrim = 10,    // the audio stays, the end trims it
  kResizeEndFollow = 6,   // the audio moves with the end
  kResizeCrossfade = 1024
};

// One resize of the clips concerned (the grabbed clip, with Alt every
// selected clip, and the members of their groups): each is changed live
// from its state at the start, within its own limits (its audio file, 20 ms
// at the least); envelopes follow and automatic crossfades are kept. With
// ripple on, the clips after a moved end move along by the same offset.
// Commit records one undo step; a resizer dropped without it puts the clips
// back. Main thread.
class TClipResizer
{
public:
  TClipResizer(TTrackArea* area, TClip& clip, TClip* partner, int mode, bool alt);
  ~TClipResizer();
  TClipResizer(const TClipResizer&) = delete;
  TClipResizer& operator=(const TClipResizer&) = delete;

  // Limits the offset for one clip state (index -1: all, each limiting the
  // result of the previous); true when it changed.
  bool Clamp(frame_t& offset, int index) const;
  void ResizeTo(frame_t offset);
  bool Commit();
  bool IsLeftEdge() const { return m_mode & 1; }

  // The crossfade partners of the last step (none before the first).
  const TCrossfadeSession* Crossfades() const { return m_crossfades.get(); }
  // The clips that ripple with the edit, where they were.
  const TClipPositionList& RipplePositions() const { return m_ripple; }

private:
  void CollectConcerned(TClip& clip, bool alt);
  void CollectRipple(TClip& clip);
  void ShiftRipple(frame_t offset);
  // The ripple's clips attract drags again and the selection is as before.
  void EndRipple();
  void Restore();

  QPointer<TTrackArea> m_area;
  TMontage& m_montage;
  TClip* m_partner;
  int m_mode;
  bool m_twoClip;
  TClipEditStateList m_states;
  std::vector<frame_t> m_minimumLengths;
  frame_t m_lowest = 0;
  frame_t m_highest = -1;
  frame_t m_lastOffset = 0;
  qint32 m_savedCrossfadeMode;
  TClipPositionList m_ripple;
  std::vector<TFrameRange> m_ripplePositions;
  bool m_rippling = false;
  // The fade points stay where they are in time while an edge moves.
  bool m_savedFixedFadePoints;
  std::unique_ptr<TCrossfadeSession> m_crossfades;
  bool m_resized = false;
  bool m_committed = false;
};

// Dragging a clip's edge, or the crossfade of two clips.
class TResizeClipAction : public TMontageMouseAction
{
public:
  TResizeClipAction(TTrackArea* area, QPoint press, TClip& clip, int mode, TClip* partner);
  ~TResizeClipAction() override;
  void OnStartDrag() override;
  void OnMove() override;
  int OnEnd() override;

private:
  frame_t TimeUnder(int x) const;
  frame_t Snapped(frame_t offset, const TMontageMagnet** magnet, int* orientation);

  TClip* m_clip;
  TClip* m_partner = nullptr;
  int m_mode;
  TFrameRange m_atPress;
  frame_t m_pressTime;
  frame_t m_lastOffset = 0;
  TMagneticAction m_magnetic;
  std::unique_ptr<TClipResizer> m_resizer;
};

// Widening or narrowing the overlap of two clips around its centre: the
// earlier clip's end and the later clip's start move together and both
// fades take the overlap's length. Used by the crossfade region gesture.
class TCrossfadeResizer
{
public:
  TCrossfadeResizer(TTrackArea* area, TClip& earlier, TClip& later);
  // The overlap as near the length as both clips' audio allows; below 10
  // frames the clips only touch.
  void SetLength(frame_t length, bool force);
  // One undo step (true), or both clips as they were.
  bool Finish(bool commit);
  bool IsChanged() const { return m_changed; }

private:
  void Refresh();

  QPointer<TTrackArea> m_area;
  TMontage& m_montage;
  TClip& m_a;
  TClip& m_b;
  TClipEditState m_savedA;
  TClipEditState m_savedB;
  bool m_changed = false;
};

class TResizeXFadeAction : public TMontageMouseAction
{
public:
  TResizeXFadeAction(TTrackArea* area, QPoint press, TClip& first, TClip& second);
  ~TResizeXFadeAction() override;
  void OnStartDrag() override;
  void OnMove() override;
  int OnEnd() override;

private:
  TClip* m_a;
  TClip* m_b;
  frame_t m_pressTime;
  frame_t m_overlapAtPress;
  frame_t m_lastChange = 0;
  std::unique_ptr<TCrossfadeResizer> m_resizer;
};
