#pragma once
// The montage's parameters for remote controllers (context "AudioMontage"):
// the focused track's gain, mute and solo, and the three edit parameters
// that choose the remote default target of the nudge; with the nudge target
// itself, set and announced. A name the montage does not know is the audio
// document's (the answers say so). Main thread.
#include "model/montage/MontageNudge.h"

#include <QString>

#include <optional>

class TAudioTrack;
class TMarker;

// The fader range of a track in dB: that of the montage's effects window,
// else -48 to +6.
struct TTrackGainRange
{
  double minDb = -48;
  double maxDb = 6;
};

// The range the montage's faders, envelopes and remote gain work in: the
// effects window publishes its strip's range while it exists, and takes it
// back (to -48 to +6) when it goes.
const TTrackGainRange& MontageFaderRange();
void PublishMontageFaderRange(const TTrackGainRange& range);

// The focused track; an index outside the tracks means the first one.
TAudioTrack* GetFocusedTrackRecord(const TMontage& montage);

// False for a name that is the document's.
bool ApplyMontageControllerDelta(TMontage& montage, const QString& parameter, int stepClass, double amount,
                                 const TTrackGainRange& range = {});
// What the transport bar makes current for a nudge target: an anchor kind
// or a range kind (0 none).
struct TNudgeTargetOutcome
{
  bool changed = false;
  QString message; // a self-closing information
  int anchorKind = 0;
  int rangeKind = 0;
};

// What a trigger asks the user to know (a self-closing information), in
// the outcome; nothing happened for a name that is the document's only.
struct TControllerOutcome
{
  bool handled = false;
  // The document's handling follows (every name but the edit targets).
  bool passOn = true;
  QString message;
  TNudgeOutcome nudge;
  // An edit target chose the nudge target, to be announced.
  std::optional<TNudgeTargetOutcome> nudgeTarget;
};
TControllerOutcome ApplyMontageControllerValue(TMontage& montage, const QString& parameter, double value,
                                               const TTrackGainRange& range = {});
// None: the document answers.
std::optional<double> GetMontageControllerValue(const TMontage& montage, const QString& parameter,
                                                const TTrackGainRange& range = {});

// Stores and announces the target when the automatic switch ("ant") or
// forced allows it.
TNudgeTargetOutcome SetNudgeTarget(TMontage& montage, ENudgeTarget target, bool forced);
// The marker (or none) becomes the view's nudge marker and the target.
TNudgeTargetOutcome SetFocusedMarker(TMontage& montage, const TMarker* marker, qint32& nudgeMarker);

// A controller's step of the nudge: the current nudge target (the stored
// default one for -1) moves by the step, the size index 0, 1 or 2 for
// fine, normal or coarse; nothing without a target.
TNudgeOutcome NudgeCurrentTarget(TMontage& montage, int sizeIndex, double step);
