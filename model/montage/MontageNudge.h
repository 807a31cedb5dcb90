#pragma once
// Nudging: one chosen thing of the montage (the nudge target) moved by a
// small step forwards or backwards, or reset to its default: the focused
// clip, one of its edges, a fade, a crossfade, the edit cursor, an edge of
// the time selection, the view's nudge marker, the level of an envelope or
// the running playback of the montage.
// Every nudge that changes the montage is one undo step, and nudges in a
// row merge. The model asks nothing of the user: what the view must show or
// run is in the outcome. Main thread.
#include "model/audio/AudioTypes.h"

#include <QByteArray>
#include <QString>

class TMontage;

// The stored nudge targets (tag "ntg").
enum class ENudgeTarget : qint32
{
  kClipPosition = 1,
  kClipLeftEdge = 2,
  kClipRightEdge = 3,
  kFadeIn = 4,
  kFadeOut = 5,
  kCrossfade = 6,
  kCursor = 7,
  kSelectionStart = 8,
  kSelectionEnd = 9,
  kMarker = 10,
  kPanLevel = 11,
  kPanLevelOfSelection = 12,
  kVolumeGain = 13,
  kVolumeGainOfSelection = 14,
  kPlayback = 15,
  kVolumeLevel = 16,
  kVolumeLevelOfSelection = 17,
};

// The three amounts of a step kind (1..4 forwards, -1..-4 backwards, 0 the
// default): the time in frames, the level added and the gain factor.
struct TNudgeStep
{
  frame_t frames = 0;
  double level = 0;
  double factor = 1;
};
TNudgeStep NudgeStepOf(int kind, double value, int sampleRate, ENudgeTarget target);

struct TNudgeOutcome
{
  bool changed = false;
  // With messages on: what the view tells; an exclamation, else an
  // information that closes itself after two seconds.
  QString message;
  bool exclamation = false;
  // A reset the view's own command makes ("ActApplyDefaultFadeIn", ...).
  QByteArray viewCommand;
  // The position the track area keeps in sight; -1 none.
  frame_t keepVisible = -1;
};

// nudgeMarker: the id of the view's marker to nudge (0 none).
TNudgeOutcome Nudge(TMontage& montage, ENudgeTarget target, int kind, bool showMessages, double value,
                    qint32 nudgeMarker = 0);
// A remote controller's step: kind 1, 2 or 3 for the size index 0, 1 or 2,
// forwards when x > 0, by |x|, without messages.
TNudgeOutcome NudgeBySize(TMontage& montage, int sizeIndex, ENudgeTarget target, double x,
                          qint32 nudgeMarker = 0);
