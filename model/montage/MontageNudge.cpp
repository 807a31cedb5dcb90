/*
 * Turns a step kind and a value into amounts of time, level and gain, and applies them to the one
 * thing the target names. Nudge computes the step, picks the clip, answers a missing clip or a
 * reset, and otherwise hands over to one mover per target. The envelope movers copy the old state,
 * change the clip under the montage's mutex and then submit an undo step with that copy, so the
 * copy must come before the change.
 */
#include "model/montage/MontageNudge.h"

#include "model/audio/AudioObjectHooks.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/ClipEnvelopeOperations.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageNudgeMoves.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <cmath>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Through the undo history: a nudge reports its changes as any edit does.
constexpr int kNotify = 1;

// A target not listed here counts as needing a clip, which Nudge relies on when its own default
// branch dereferences the clip for the level targets.
bool NeedsClip(ENudgeTarget target)
{
  switch (target) {
  case ENudgeTarget::kCursor:
  case ENudgeTarget::kSelectionStart:
  case ENudgeTarget::kSelectionEnd:
  case ENudgeTarget::kMarker:
  case ENudgeTarget::kPlayback:
    return false;
  default:
    return true;
  }
}

QString NoClipText(ENudgeTarget target)
{
  switch (target) {
  case ENudgeTarget::kClipPosition:
    return Tr("Put the focus on a clip before using the Nudge function.");
  case ENudgeTarget::kPanLevelOfSelection:
  case ENudgeTarget::kVolumeGainOfSelection:
  case ENudgeTarget::kVolumeLevelOfSelection:
    return Tr("The operation could not be carried out because there is no selected clip.");
  default:
    return Tr("The operation could not be carried out: a single clip needs to be selected.");
  }
}

TNudgeOutcome Told(bool showMessages, const QString& text, bool exclamation)
{
  TNudgeOutcome outcome;
  if (showMessages) {
    outcome.message = text;
    outcome.exclamation = exclamation;
  }
  return outcome;
}

// Moves the fade point in the clip's volume envelopes, of which there may be one or two. A clip
// without such an envelope, or without the wanted fade point, gives an empty outcome.
TNudgeOutcome MoveFade(TMontage& montage, TClip& clip, bool fadeIn, frame_t frames)
{
  TEnvelope* first = nullptr;
  TEnvelope* second = nullptr;
  if (FindEnvelopeByFunction(clip.Envelopes(), kEnvelopeVolumeBoth, &first, &second) == 0 || !first)
    return {};
  const TEnvelopeSet beforeSet = clip.GetEnvelopes();
  const TEnvelope before = *first;
  const TClipFadeData fades = TClipFadeData::Of(clip);
  const double length = double(clip.GetSourceRange().last - clip.GetSourceRange().first);
  bool moved = false;
  {
    QMutexLocker lock(montage.GetMutex());
    // The lookup may give the same envelope twice; moving it once for each pointer would double
    // the step.
    for (TEnvelope* envelope : {first, second == first ? nullptr : second}) {
      if (!envelope)
        continue;
      const int index = envelope->GetFadePointIndex(fadeIn ? 0 : 1);
      if (index >= 0 && envelope->MoveFadePoint(length, index, double(frames), false, false, 0))
        moved = true;
    }
  }
  if (!moved)
    return {};
  // Two separate envelopes go into one undo step as a whole set; a single one is submitted alone,
  // under a key that tells fade-in from fade-out nudges.
  if (second && second != first)
    return NudgeChanged(TOp_ChangeClipEnvelopeSet::Submit(
        kNotify, montage, clip, beforeSet, fades,
        fadeIn ? Tr("Change fade-in length") : Tr("Change fade-out length"), false));
  const QString key = fadeIn ? QStringLiteral("k_nudge_clipFadeIn") : QStringLiteral("k_nudge_clipFadeOut");
  return NudgeChanged(TOp_ModifyEnvelope::Submit(kNotify, montage, clip,
                                                 IndexOfEnvelope(clip.GetEnvelopes(), first), before, fades,
                                                 clip.GetCuePoint(), 0, true, &key));
}

TNudgeOutcome MoveCursor(TMontage& montage, frame_t frames)
{
  montage.SetCursorMovedByUser(true);
  // The cursor may run 300 seconds past the scroll extent, which is 14400000 frames at 48000 Hz,
  // and stops at 0 on the other side.
  const frame_t limit = montage.GetScrollExtent() + frame_t(300) * montage.GetSampleRate();
  const frame_t cursor = std::clamp<frame_t>(montage.GetCursor() + frames, 0, limit);
  if (cursor == montage.GetCursor())
    return {};
  montage.SetCursor(cursor, true, true);
  return NudgeChanged(true, cursor);
}

TNudgeOutcome MoveSelectionEdge(TMontage& montage, bool start, frame_t frames, bool showMessages)
{
  if (!montage.HasSelection())
    return Told(showMessages, Tr("You must define a selection before you can nudge a selection edge."), true);
  bool anyTrack = false;
  for (int track = 0; track < montage.GetTrackCount() && !anyTrack; ++track)
    anyTrack = montage.HasSelectionOnTrack(track);
  if (!anyTrack)
    return {};
  // An edge stops at the other one: the selection never turns inside out.
  frame_t first = montage.GetSelectionStart(), last = montage.GetSelectionEnd();
  // With a selection from 1000 to 1500, a start nudged by 600 stops at 1500 and an end nudged by
  // -600 stops at 1000. The start also stops at 0, while the end has no upper limit here.
  if (start)
    first = std::clamp<frame_t>(first + frames, 0, last);
  else
    last = std::max<frame_t>(first, last + frames);
  if (first == montage.GetSelectionStart() && last == montage.GetSelectionEnd())
    return {};
  montage.SetSelection(first, last, true);
  return NudgeChanged(true, start ? first : last);
}

TNudgeOutcome MoveMarker(TMontage& montage, qint32 id, frame_t frames, bool showMessages)
{
  const TMarker* marker = id != 0 ? montage.GetMarkers()->FindById(id) : nullptr;
  if (!marker)
    return Told(showMessages, Tr("You must click to select a marker before you can nudge it."), true);
  const frame_t position = std::max<frame_t>(0, marker->GetPosition() + frames);
  return NudgeChanged(TOp_MoveMarker::Submit(montage, id, position, true));
}

// The envelope of the code on the clip, made when missing.
TEnvelope* EnvelopeOf(TMontage& montage, TClip& clip, qint32 code)
{
  int index = FindEnvelopeIndexOfFunction(clip.GetEnvelopes(), code);
  if (index < 0) {
    QMutexLocker lock(montage.GetMutex());
    ClipFades::AddEnvelope(clip, code);
    // Looked up again, since the place of the new envelope is known only now; a negative index at
    // this point gives the caller null.
    index = FindEnvelopeIndexOfFunction(clip.GetEnvelopes(), code);
  }
  return index >= 0 ? &clip.Envelopes()[size_t(index)] : nullptr;
}

// Multiplies by the step's factor for the gain targets and adds the step's level for the others,
// on the given clip alone or on the selected clips together with it.
TNudgeOutcome ChangeLevels(TMontage& montage, TClip& clip, ENudgeTarget target, const TNudgeStep& step)
{
  const bool pan = target == ENudgeTarget::kPanLevel || target == ENudgeTarget::kPanLevelOfSelection;
  const bool multiply = target == ENudgeTarget::kVolumeGain || target == ENudgeTarget::kVolumeGainOfSelection;
  const double amount = multiply ? step.factor : step.level;
  // A single-channel volume envelope stands for the both-channel one.
  qint32 code = pan ? qint32(kEnvelopePan) : qint32(kEnvelopeVolumeBoth);
  if (!pan && FindEnvelopeIndexOfFunction(clip.GetEnvelopes(), kEnvelopeVolumeBoth) < 0 &&
      FindEnvelopeIndexOfFunction(clip.GetEnvelopes(), kEnvelopeVolume) >= 0)
    code = kEnvelopeVolume;
  const bool ofSelection = target == ENudgeTarget::kPanLevelOfSelection ||
                           target == ENudgeTarget::kVolumeGainOfSelection ||
                           target == ENudgeTarget::kVolumeLevelOfSelection;
  QList<TClip*> clips = montage.Selection().GetSelectedClipList(&clip);
  // The given clip takes part even when the selection doesn't include it.
  if (!clips.contains(&clip))
    clips.prepend(&clip);
  // A single selected clip needs no operation over several clips and takes the path of one
  // envelope, unless its code is kEnvelopeVolume.
  const bool alone = clips.size() == 1 && clip.IsSelected() && code != kEnvelopeVolume;
  if (!ofSelection || alone) {
    TEnvelope* envelope = EnvelopeOf(montage, clip, code);
    if (!envelope)
      return {};
    const TEnvelope before = *envelope;
    const TClipFadeData fades = TClipFadeData::Of(clip);
    {
      QMutexLocker lock(montage.GetMutex());
      if (!envelope->ChangeLevel(multiply, amount))
        return {};
    }
    return NudgeChanged(TOp_ModifyEnvelope::Submit(kNotify, montage, clip,
                                                   IndexOfEnvelope(clip.GetEnvelopes(), envelope), before,
                                                   fades, clip.GetCuePoint(), 0, true));
  }
  // Every selected clip and the clip, the envelope made where missing.
  for (TClip* each : clips)
    (void)EnvelopeOf(montage, *each, code);
  // Collected after the loop, so that envelopes just made are found too.
  const std::vector<TEnvelope*> envelopes =
      TOp_ModifyMultiLevels::Collect(montage, code, TOp_ModifyMultiLevels::IdsOf(clips));
  std::vector<TEnvelope> before;
  for (const TEnvelope* envelope : envelopes)
    before.push_back(*envelope);
  bool changed = false;
  {
    QMutexLocker lock(montage.GetMutex());
    // ChangeLevel stands left of the || so that it runs for every envelope; the other way round,
    // the first change would keep the rest from being touched.
    for (TEnvelope* envelope : envelopes)
      changed = envelope->ChangeLevel(multiply, amount) || changed;
  }
  if (!changed)
    return {};
  return NudgeChanged(TOp_ModifyMultiLevels::Submit(kNotify, montage, code, before, clips, true));
}

// Kind 0: the target's default, where it has one.
TNudgeOutcome Reset(TClip* clip, ENudgeTarget target)
{
  // No level or fade is changed here: the outcome only names the command for the view to run, so
  // changed stays false. A target without a default gives an empty outcome.
  TNudgeOutcome outcome;
  switch (target) {
  case ENudgeTarget::kFadeIn:
    outcome.viewCommand = "ActApplyDefaultFadeIn";
    break;
  case ENudgeTarget::kFadeOut:
    outcome.viewCommand = "ActApplyDefaultFadeOut";
    break;
  case ENudgeTarget::kVolumeGain:
    outcome.viewCommand = "ActEnvSustain0";
    break;
  case ENudgeTarget::kPanLevel:
    if (clip)
      clip->SelectEnvelope(kEnvelopePan, 0, -1);
    outcome.viewCommand = "ActEnvResetAll";
    break;
  default:
    break;
  }
  return outcome;
}

} // namespace

// Each kind scales time, level and decibels by factors of its own. With a time setting of 0.01 s,
// a value of 1 and 44100 Hz, kind 2 gives 441 frames, kind 1 gives 44, kind 3 gives 4410 and kind
// 4 gives 4.
TNudgeStep NudgeStepOf(int kind, double value, int sampleRate, ENudgeTarget target)
{
  const TMontageGlobalSettings& settings = MontageSettings();
  const double time = settings.nudgeTimeAsSeconds;
  // The level step is a gain factor and must be above 0. It is taken into decibels so that it can
  // be scaled: a factor of 2 is about 6.02 dB, of which kind 1 at a value of 1 takes half.
  const double g = 20.0 * std::log10(settings.nudgeLevelStep);
  double seconds = time, level = 0, dB = g;
  switch (std::abs(kind)) {
  case 1:
    seconds = time * value / 10, level = value / 500, dB = g * value * 0.5;
    break;
  case 2:
    seconds = time * value, level = value / 50, dB = g * value;
    break;
  // For the playback, kind 3 is one fixed second, whatever the value and the setting.
  case 3:
    seconds = target == ENudgeTarget::kPlayback ? 1.0 : time * value * 10, level = value / 5,
    dB = g * value * 3;
    break;
  case 4:
    seconds = time * value / 100, level = value / 5000, dB = g * value / 10;
    break;
  default:
    break;
  }
  TNudgeStep step;
  step.factor = dB == 0 ? 1.0 : DbToGain(dB);
  // Backwards takes the reciprocal of the factor, so a step up and a step down cancel out: 2
  // becomes 0.5.
  if (kind < 0) {
    seconds = -seconds;
    level = -level;
    step.factor = 1.0 / step.factor;
  }
  step.level = level;
  // lround rounds halves away from zero, so a step forwards and the same step backwards have equal
  // length.
  step.frames = frame_t(qint32(std::lround(double(sampleRate) * seconds)));
  return step;
}

TNudgeOutcome Nudge(TMontage& montage, ENudgeTarget target, int kind, bool showMessages, double value,
                    qint32 nudgeMarker)
{
  const TNudgeStep step = NudgeStepOf(kind, value, montage.GetSampleRate(), target);
  // Checked ahead of the target, so a step that rounds to no frames ends the level targets and the
  // reset as well; kind 0 arrives here with the whole time setting.
  if (step.frames == 0)
    return {};
  // With nothing selected this is null, even when a clip is active, unless the montage's context
  // menu is open.
  TClip* clip = MontageQueries::GetFirstSelectedClip(montage, montage.GetActiveClip());
  if (NeedsClip(target) && !clip)
    return Told(showMessages, NoClipText(target), false);
  if (kind == 0)
    return Reset(clip, target);
  switch (target) {
  case ENudgeTarget::kClipPosition:
    return NudgeClipPosition(montage, *clip, step.frames);
  case ENudgeTarget::kClipLeftEdge:
  case ENudgeTarget::kClipRightEdge:
    return NudgeClipEdge(montage, *clip, target == ENudgeTarget::kClipRightEdge, step.frames);
  case ENudgeTarget::kFadeIn:
  case ENudgeTarget::kFadeOut:
    return MoveFade(montage, *clip, target == ENudgeTarget::kFadeIn, step.frames);
  case ENudgeTarget::kCrossfade:
    return NudgeCrossfade(montage, step.frames);
  case ENudgeTarget::kCursor:
    return MoveCursor(montage, step.frames);
  case ENudgeTarget::kSelectionStart:
  case ENudgeTarget::kSelectionEnd:
    return MoveSelectionEdge(montage, target == ENudgeTarget::kSelectionStart, step.frames, showMessages);
  case ENudgeTarget::kMarker:
    return MoveMarker(montage, nudgeMarker, step.frames, showMessages);
  case ENudgeTarget::kPlayback:
    // The running playback moves on without a relocation; nothing of the
    // montage changes.
    g_audioPlaybackHook->NudgePlayback(montage, step.frames);
    return {};
  default:
    return ChangeLevels(montage, *clip, target, step);
  }
}

TNudgeOutcome NudgeBySize(TMontage& montage, int sizeIndex, ENudgeTarget target, double x, qint32 nudgeMarker)
{
  // A size index of 1 with x = -2 becomes kind -2 with the value 2; an index outside 0 to 2 counts
  // as the nearest end.
  const int kind = std::clamp(sizeIndex, 0, 2) + 1;
  return Nudge(montage, target, x > 0 ? kind : -kind, false, std::fabs(x), nudgeMarker);
}
