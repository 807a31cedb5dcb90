#pragma once
// What an edit in a view lets the transport choose automatically while it
// lasts (auto replay while editing): the anchors at the cursor and the
// playback ranges it may replay, each as a set. The bits are the transport's
// own anchor and range kinds (gui/workspace/TTransportConfig.h), the numbers
// its presets store.
#include <QFlags>

enum class EReplayAnchor
{
  kEnvelopePoint = 2,
  kSelectionStart = 4,
  kSelectionEnd = 8,
  kAnyMarker = 16,
  kRegionStart = 32,
  kRegionEnd = 64,
  kClipStart = 128,
  kClipEnd = 256,
};
Q_DECLARE_FLAGS(TReplayAnchors, EReplayAnchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(TReplayAnchors)

enum class EReplayRange
{
  kSelection = 2,
  kMarkers = 4,
  kClip = 8,
  kCrossfade = 16,
  kFadeIn = 32,
  kFadeOut = 64,
};
Q_DECLARE_FLAGS(TReplayRanges, EReplayRange)
Q_DECLARE_OPERATORS_FOR_FLAGS(TReplayRanges)

// A drag or shift of the selection: its edges, replaying the selection.
constexpr TReplayAnchors kSelectionEditAnchors =
    EReplayAnchor::kSelectionStart | EReplayAnchor::kSelectionEnd;
constexpr TReplayRanges kSelectionEditRanges = EReplayRange::kSelection;
// A marker dragged: any marker; the ranges come from the marker (what it
// bounds), which the transport derives.
constexpr TReplayAnchors kMarkerMoveAnchors = EReplayAnchor::kAnyMarker;

// The montage's clip edits: a clip's edges as anchors; a move replays the
// clip, an edge or crossfade drag the crossfade (else the clip), an
// envelope or fade drag the fades (else the crossfade).
constexpr TReplayAnchors kClipEditAnchors = EReplayAnchor::kClipStart | EReplayAnchor::kClipEnd;
constexpr TReplayAnchors kEnvelopeEditAnchors = EReplayAnchor::kEnvelopePoint;
constexpr TReplayRanges kFadeEditRanges = EReplayRange::kFadeIn | EReplayRange::kFadeOut;
