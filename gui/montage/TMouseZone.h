#pragma once

#include "model/audio/AudioTypes.h"

#include <QCursor>

class TClipView;

// Where the pointer is in the track area, as far as a press there would
// act: on a clip zone, a folded row, the marker band or the ruler, a
// selection edge or an empty place.
enum class EMouseZoneKind : int
{
  kNowhere = 0,
  kClip = 1,
  kFoldedTrack = 2,
  kMarkerBand = 3,
  kTimeRuler = 4,
  kMarker = 5,
  kMarkerLabel = 6,
  kZoom = 8,
  kEmptyPlace = 9,
  kSlideSelection = 11,
  kSelectionStart = 12,
  kSelectionEnd = 13,
  kEnvelopePoint = 14,
  kEnvelopeSegment = 15
};

// The zone codes of a point on a clip: the clip frame's own codes and the
// track area's additions.
enum EClipZone : int
{
  kClipZoneNone = 0,
  kClipZoneNameBand = 2,
  kClipZoneBottomStrip = 4,
  kClipZoneStartUpper = 8,
  kClipZoneStartLower = 16,
  kClipZoneEndUpper = 32,
  kClipZoneEndLower = 64,
  kClipZoneNameText = 128,
  kClipZoneUpperChannel = 256,
  kClipZoneLowerChannel = 512,
  kClipZoneAboveAxis = 1024,
  kClipZoneBelowAxis = 2048,
  kClipZoneEnvelopePoint = 4096,
  kClipZoneEnvelopeSegment = 8192,
  kClipZoneOnCursor = 16384
};

// What a left press on a clip zone does.
enum class EClipZoneAction : int
{
  kNone = 0,
  kMoveClips = 1,
  kCopyClips = 2,
  kSlideAudio = 3,
  kSelectTime = 4,
  kResizeStartAudioStays = 7,
  kResizeStartAudioFollows = 8,
  kResizeEndAudioStays = 9,
  kResizeEndAudioFollows = 10,
  kNameField = 11,
  kEnvelopePoint = 12,
  kEnvelopeSegment = 13,
  kSplitAtCursor = 14,
  kRubberEnvelopePoints = 15,
  kRubberClips = 16,
  kDragCursor = 17,
  kMoveClipsAudioStays = 18,
  kMoveCrossfade = 19,
  kResizeCrossfade = 20
};

struct TMouseZone
{
  EMouseZoneKind kind = EMouseZoneKind::kNowhere;
  EClipZoneAction action = EClipZoneAction::kNone;
  TClipView* clip = nullptr;
  TClipView* partner = nullptr; // the other clip of a crossfade under the pointer
  int marker = -1;
  int row = -1;
  QCursor cursor{Qt::ArrowCursor};
  frame_t time = 0;
  bool onClip = false;
  bool inSelection = false;
};
