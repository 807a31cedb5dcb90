/*
 * Turns named controller parameters into changes of the montage, and the montage's state back into
 * controller values. The free functions do the work and report through small outcome structs; the
 * TMontage methods at the end wrap them, emit the outcome as a signal and leave other names to
 * TAudioObject. Gain, mute and solo act on the focused track. The edit parameters and the nudges
 * share two options, nudgeDefault and nudgeTarget: -1 in either defers to the other, and 0 means
 * no target.
 */
#include "model/montage/MontageRemote.h"

#include "model/audio/LevelMath.h"
#include "model/audio/TEnvelope.h"
#include "model/audio/TMarker.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TMontage.h"
#include "model/montage/TrackOperations.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// One range for all montages: the last one published replaces it for everyone.
TTrackGainRange g_faderRange;

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Both names take relative steps, while absolute values and queries below answer to "TrackGain"
// alone.
bool IsTrackGain(const QString& parameter)
{
  return parameter == QLatin1String("TrackGain") || parameter == QLatin1String("TrackGainBoth");
}

// The edit parameters and the target each stands for; none for other names.
std::optional<ENudgeTarget> EditTargetOf(const QString& parameter)
{
  if (parameter == QLatin1String("MonEditFadeIn"))
    return ENudgeTarget::kFadeIn;
  if (parameter == QLatin1String("MonEditFadeOut"))
    return ENudgeTarget::kFadeOut;
  if (parameter == QLatin1String("MonEditVol"))
    return ENudgeTarget::kVolumeGain;
  return std::nullopt;
}

// The track's gain recorded as one step (its value from before) and then
// set: the streamer reads it while it mixes.
// A refused step leaves the gain as it was: a controller has no one to tell.
void ChangeTrackGain(TMontage& montage, TAudioTrack& track, int index, double gain)
{
  if (!TOp_ChangeTrackValue::Submit(montage, TOp_ChangeTrackValue::EValue::kGain, index, true,
                                    double(track.GetGain())))
    return;
  track.ExchangeGain(float(gain));
  // Posted after the exchange, so whoever reads the track on this notice finds the new gain.
  montage.Changes().PostTrack(EMontageChange::kTrackGain, index);
}

// Also gives 0 when there are no tracks, so a caller must know that a track exists before using
// the index.
int FocusedIndex(const TMontage& montage)
{
  const int index = montage.GetFocusedTrack();
  return index >= 0 && index < montage.GetTrackCount() ? index : 0;
}

} // namespace

// Hands out a reference to the shared range, so a caller that keeps it sees later publications;
// copy it to hold a fixed range.
const TTrackGainRange& MontageFaderRange()
{
  return g_faderRange;
}

void PublishMontageFaderRange(const TTrackGainRange& range)
{
  g_faderRange = range;
}

TAudioTrack* GetFocusedTrackRecord(const TMontage& montage)
{
  return montage.GetTrackCount() > 0 ? montage.GetTrack(FocusedIndex(montage)) : nullptr;
}

bool ApplyMontageControllerDelta(TMontage& montage, const QString& parameter, int stepClass, double amount,
                                 const TTrackGainRange& range)
{
  if (!IsTrackGain(parameter))
    return false;
  TAudioTrack* track = GetFocusedTrackRecord(montage);
  // The name is still the montage's, so true keeps the step from going on to TAudioObject.
  if (!track)
    return true;
  // The step class sets the dB per unit: 3 for class 2, 0.1 for class 0, otherwise 0.5. An amount
  // of -2 in class 1 makes 1 dB, so the gain is divided by about 1.122.
  const double stepDb = std::fabs(amount) * (stepClass == 2 ? 3.0 : stepClass == 0 ? 0.1 : 0.5);
  const double factor = DbToGain(stepDb);
  const double low = DbToGain(range.minDb), high = DbToGain(range.maxDb);
  double gain = amount > 0 ? track->GetGain() * factor : track->GetGain() / factor;
  // With a top of +6 dB, a track at +5.8 dB stepped up by 0.5 dB stops at +6. A gain that already
  // lies outside the range is pulled to the nearer limit.
  gain = gain < low ? low : std::min(high, gain);
  ChangeTrackGain(montage, *track, FocusedIndex(montage), gain);
  return true;
}

// Edit parameters return early with passOn false; the other names keep it true, so TAudioObject
// handles them as well even when they were handled here.
TControllerOutcome ApplyMontageControllerValue(TMontage& montage, const QString& parameter, double value,
                                               const TTrackGainRange& range)
{
  TControllerOutcome outcome;
  TMontageOptions& options = montage.Options();
  if (const std::optional<ENudgeTarget> target = EditTargetOf(parameter)) {
    if (TClip* clip = montage.GetActiveClip())
      clip->SelectEnvelope(kEnvelopeVolumeBoth, 0, -1);
    // Works as a toggle: triggering the parameter that is already the default clears it to 0, and
    // the forced call below then stores 0 as the nudge target too.
    options.nudgeDefault = options.nudgeDefault == qint32(*target) ? 0 : qint32(*target);
    outcome.nudgeTarget = SetNudgeTarget(montage, ENudgeTarget(options.nudgeDefault), true);
    outcome.handled = true;
    outcome.passOn = false;
    return outcome;
  }
  TAudioTrack* track = GetFocusedTrackRecord(montage);
  if (parameter == QLatin1String("NudgetDefValue")) {
    // Counts as handled even with no default target, in which case the nudge outcome stays empty.
    outcome.handled = true;
    if (options.nudgeDefault != 0) {
      const qint32 target = options.nudgeDefault == -1 ? options.nudgeTarget : options.nudgeDefault;
      outcome.nudge = Nudge(montage, ENudgeTarget(target), 0, true, 1);
    }
  } else if (parameter == QLatin1String("MonMuteTrack") && track) {
    outcome.handled = true;
    // Taken before the mute changes, because the recorded step needs the old state of every track.
    const QList<bool> before = MutedTracks(montage);
    track->SetMute(!track->IsMuted(), true);
    // A refused step takes the mute back and tells why.
    if (const TSubmitResult recorded = TOp_MuteTracks::Submit(montage, before); !recorded) {
      track->SetMute(!track->IsMuted(), true);
      outcome.message = recorded.Error().text;
    }
  } else if (parameter == QLatin1String("MonSoloTrack") && track) {
    outcome.handled = true;
    track->SetSolo(!track->IsSolo());
  } else if (parameter == QLatin1String("TrackGain") && track) {
    outcome.handled = true;
    // Each half of the travel is linear in dB, with 0 dB at the centre. For -48 to +6, a value of
    // 0.25 gives -24 dB and 0.75 gives +3 dB.
    const double dB = value == 0.5  ? 0.0
                      : value < 0.5 ? range.minDb * (1 - 2 * value)
                                    : range.maxDb * (2 * value - 1);
    ChangeTrackGain(montage, *track, FocusedIndex(montage), DbToGain(dB));
  }
  return outcome;
}

std::optional<double> GetMontageControllerValue(const TMontage& montage, const QString& parameter,
                                                const TTrackGainRange& range)
{
  // Answered before the track lookup, so the edit parameters report their state in a montage
  // without tracks too.
  if (const std::optional<ENudgeTarget> target = EditTargetOf(parameter))
    return montage.GetOptions().nudgeDefault == qint32(*target) ? 1.0 : 0.0;
  const TAudioTrack* track = GetFocusedTrackRecord(montage);
  if (!track)
    return std::nullopt;
  if (parameter == QLatin1String("MonMuteTrack"))
    return track->IsMuted() ? 1.0 : 0.0;
  if (parameter == QLatin1String("MonSoloTrack"))
    return track->IsSolo() ? 1.0 : 0.0;
  if (parameter == QLatin1String("TrackGain")) {
    const double dB = GainToDb(track->GetGain(), -144);
    if (dB == 0)
      return 0.5;
    if (dB > 0)
      return 0.5 + 0.5 * dB / range.maxDb;
    return 0.5 * (dB - range.minDb) / (0 - range.minDb);
  }
  return std::nullopt;
}

TNudgeTargetOutcome SetNudgeTarget(TMontage& montage, ENudgeTarget target, bool forced)
{
  TNudgeTargetOutcome outcome;
  TMontageOptions& options = montage.Options();
  // Forced stores and announces even an unchanged target; otherwise the automatic switch must be
  // on and the target must differ.
  if ((options.automaticNudgeTarget || forced) && (forced || options.nudgeTarget != qint32(target))) {
    options.nudgeTarget = qint32(target);
    montage.Changes().Post(EMontageChange::kNudgeTarget);
    outcome.changed = true;
    // The range test relies on the enumerators from kClipLeftEdge to kCrossfade staying contiguous
    // and all being clip targets.
    const bool clipTarget = (target >= ENudgeTarget::kClipLeftEdge && target <= ENudgeTarget::kCrossfade) ||
                            target == ENudgeTarget::kPanLevel || target == ENudgeTarget::kVolumeGain ||
                            target == ENudgeTarget::kVolumeLevel;
    // Only a hint: the target has already been stored and announced.
    if (forced && clipTarget && !montage.GetActiveClip())
      outcome.message = Tr("Put the focus on a clip before using the Nudge function.");
  }
  // Looks at the stored target, not the argument, so a change that was not taken still reports the
  // kind for the target in force.
  switch (ENudgeTarget(options.nudgeTarget)) {
  case ENudgeTarget::kClipLeftEdge:
    outcome.anchorKind = 128;
    break;
  case ENudgeTarget::kClipRightEdge:
    outcome.anchorKind = 256;
    break;
  case ENudgeTarget::kSelectionStart:
    outcome.anchorKind = 4;
    break;
  case ENudgeTarget::kSelectionEnd:
    outcome.anchorKind = 8;
    break;
  case ENudgeTarget::kFadeIn:
    outcome.rangeKind = 32;
    break;
  case ENudgeTarget::kFadeOut:
    outcome.rangeKind = 64;
    break;
  case ENudgeTarget::kCrossfade:
    outcome.rangeKind = 16;
    break;
  default:
    break; // the transport bar keeps its choice
  }
  return outcome;
}

// The marker id is replaced, with 0 for no marker, even if the automatic switch keeps the nudge
// target from changing.
TNudgeTargetOutcome SetFocusedMarker(TMontage& montage, const TMarker* marker, qint32& nudgeMarker)
{
  nudgeMarker = marker ? marker->GetUniqueId() : 0;
  return SetNudgeTarget(montage, ENudgeTarget::kMarker, false);
}

TNudgeOutcome NudgeCurrentTarget(TMontage& montage, int sizeIndex, double step)
{
  const TMontageOptions& options = montage.GetOptions();
  const qint32 target = options.nudgeTarget == -1 ? options.nudgeDefault : options.nudgeTarget;
  // Catches 0 as well as the case where both options are -1 and neither names a target.
  if (target <= 0 || step == 0)
    return {};
  return NudgeBySize(montage, sizeIndex, ENudgeTarget(target), step);
}

// --- the montage's answers to the controllers -----------------------------------------------

void TMontage::ApplyControllerDelta(const QString& parameter, double value, int unit)
{
  if (!ApplyMontageControllerDelta(*this, parameter, unit, value, MontageFaderRange()))
    TAudioObject::ApplyControllerDelta(parameter, value, unit);
}

void TMontage::ApplyControllerValue(const QString& parameter, double value)
{
  const TControllerOutcome outcome =
      ApplyMontageControllerValue(*this, parameter, value, MontageFaderRange());
  // Emitted before the base class gets the value, so receivers hear of the montage's change first.
  if (outcome.handled)
    emit SignalControllerOutcome(outcome);
  if (outcome.passOn)
    TAudioObject::ApplyControllerValue(parameter, value);
}

double TMontage::GetControllerValue(const QString& parameter) const
{
  if (const std::optional<double> value = GetMontageControllerValue(*this, parameter, MontageFaderRange()))
    return *value;
  return TAudioObject::GetControllerValue(parameter);
}
