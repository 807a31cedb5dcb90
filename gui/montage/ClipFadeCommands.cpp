#include "gui/montage/ClipFadeCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/montage/MontageFadeSection.h"
#include "model/audio/TEnvelope.h"
#include "model/montage/ClipEnvelopeOperations.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <cmath>
#include <optional>

namespace {

constexpr qint32 kCurveOptions = 0xC0000;

const TOperation::TTemplate kPasteFadeInMulti("TOP_PasteFadeInMulti", 8,
                                              QT_TRANSLATE_NOOP("TOperation",
                                                                "Paste fade-in to selected clips"));
const TOperation::TTemplate kPasteFadeOutMulti("TOP_PasteFadeOutMulti", 8,
                                               QT_TRANSLATE_NOOP("TOperation",
                                                                 "Paste fade-out to selected clips"));

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// A copied section with the length it had (frames, 0 for a sustain part).
struct TCopiedSection
{
  std::optional<TEnvelope> envelope;
  frame_t length = 0;
};
TCopiedSection& FadeInClipboard()
{
  static TCopiedSection section;
  return section;
}
TCopiedSection& FadeOutClipboard()
{
  static TCopiedSection section;
  return section;
}
TCopiedSection& EnvelopeClipboard()
{
  static TCopiedSection section;
  return section;
}
TCopiedSection& PresetBuffer()
{
  static TCopiedSection section;
  return section;
}
// Counts the captures into the preset buffer.
int& PresetCaptures()
{
  static int captures = 0;
  return captures;
}

struct TShapeCommand
{
  const char* name;
  bool fadeIn;
  qint32 code;
};
constexpr TShapeCommand kShapeCommands[] = {
    {"ActClipFadeInLinear", true, 0},
    {"ActClipFadeInSinus", true, 0x100000},
    {"ActClipFadeInSqRoot", true, 0x200000},
    {"ActClipFadeInSinusoid", true, 0x300000},
    {"ActClipFadeInExp", true, 0x400000},
    {"ActClipFadeInExpPlus", true, 0x500000},
    {"ActClipFadeInLog", true, 0x600000},
    {"ActClipFadeOutLinear", false, 0},
    {"ActClipFadeOutSinus", false, 0x100000},
    {"ActClipFadeOutSqRoot", false, 0x200000},
    {"ActClipFadeOutSinusoid", false, 0x300000},
    {"ActClipFadeOutExp", false, 0x400000},
    {"ActClipFadeOutExpPlus", false, 0x500000},
    {"ActClipFadeOutLog", false, 0x600000},
};

bool IsVolume(const TEnvelope& envelope)
{
  const qint32 f = envelope.GetFunction();
  return f == kEnvelopeVolume || (f >= 0x20000 && f <= 0x2FFFF);
}

// One edit of the command: the envelope at the row, the clip and the
// envelope before, recorded by Submit.
struct TEdit
{
  TMontage& montage;
  TClip& clip;
  int row;
  const TEnvelope& before;

  TEnvelope& Envelope() const { return clip.Envelopes()[size_t(row)]; }
  frame_t FadeIn() const { return ClipFades::GetFadeInLength(clip); }
  frame_t FadeOut() const { return ClipFades::GetFadeOutLength(clip); }
  // True when a step was recorded; a refusal is shown here.
  bool Submit() const
  {
    {
      QMutexLocker lock(montage.GetMutex());
      Envelope().Recompute();
      ClipFades::UpdateFadeInLength(clip);
      ClipFades::UpdateFadeOutLength(clip);
    }
    return DoneElseShown(TOp_ModifyEnvelope::Submit(1, montage, clip, row, before, TClipFadeData::Of(clip),
                                                    clip.GetCuePoint(), 0, false));
  }
  void SetFadeLength(bool fadeIn, frame_t length) const
  {
    QMutexLocker lock(montage.GetMutex());
    if (fadeIn)
      ClipFades::SetFadeInLength(clip, length, true, nullptr, 0);
    else
      ClipFades::SetFadeOutLength(clip, length, true, nullptr, 0);
  }
  frame_t Milliseconds(double ms) const
  {
    return frame_t(std::llround(ms * montage.GetSampleRate() / 1000.0));
  }
};

bool RunShape(const TEdit& edit, const TShapeCommand& shape)
{
  if (!IsVolume(edit.Envelope()))
    return true;
  if ((shape.fadeIn ? edit.FadeIn() : edit.FadeOut()) == 0) {
    const frame_t length = SuggestFadeLength(edit.montage, edit.clip, shape.fadeIn);
    if (length <= 0)
      return true;
    edit.SetFadeLength(shape.fadeIn, length);
  }
  TEnvelope& envelope = edit.Envelope();
  if (shape.fadeIn) {
    envelope.SetFadeInShape(shape.code | (envelope.GetFadeInShape() & kCurveOptions));
    envelope.SetSectionSmoothing(0, false);
  } else {
    envelope.SetFadeOutShape(shape.code | (envelope.GetFadeOutShape() & kCurveOptions));
    envelope.SetSectionSmoothing(std::max(0, envelope.GetFadePointIndex(1)), false);
  }
  // Submit shows a refusal; an unchanged envelope records nothing.
  edit.Submit();
  return true;
}

// The fade lengths, default fades and locks; false for another command.
bool RunFadeCommand(const QByteArray& command, const TEdit& edit)
{
  TEnvelope& envelope = edit.Envelope();
  const TMontageOptions& options = edit.montage.GetOptions();
  const TFadeEditorSettings& times = FadeEditorSettings();
  const auto fade = [&](bool fadeIn, frame_t length) {
    if (IsVolume(envelope)) {
      edit.SetFadeLength(fadeIn, length);
      // Submit shows a refusal; an unchanged envelope records nothing.
      edit.Submit();
    }
    return true;
  };
  if (command == "ActRemoveFadeIn")
    return fade(true, 0);
  if (command == "ActRemoveFadeOut")
    return fade(false, 0);
  if (command == "ActSetFadeInTime")
    return fade(true, edit.Milliseconds(times.fadeInTime));
  if (command == "ActSetFadeOutTime")
    return fade(false, edit.Milliseconds(times.fadeOutTime));
  if (command == "ActApplyDefaultFadeIn" || command == "ActApplyDefaultFadeOut") {
    const bool fadeIn = command == "ActApplyDefaultFadeIn";
    if (!IsVolume(envelope))
      return true;
    {
      QMutexLocker lock(edit.montage.GetMutex());
      if (fadeIn)
        ClipFades::ApplyDefaultFadeInShape(edit.clip, false);
      else
        ClipFades::ApplyDefaultFadeOutShape(edit.clip, false);
    }
    return fade(fadeIn, edit.Milliseconds(fadeIn ? options.defaultFadeInMs : options.defaultFadeOutMs));
  }
  // Locks are states of the envelope, not edits: no undo step.
  const auto lock = [&](qint32 flag, bool volumeOnly) {
    const qint32 flags = envelope.GetFlags();
    edit.montage.LiveEdits().SetEnvelopeFlags(edit.clip, envelope,
                                              !volumeOnly || IsVolume(envelope) ? flags ^ flag : flags);
    return true;
  };
  // The clip's fade becomes the montage's default (for new fades or for
  // crossfades), after the user confirmed it.
  struct TStore
  {
    const char* name;
    bool fadeIn;
    int which; // of the montage's default fades
    qint32 TMontageOptions::*milliseconds;
  };
  static const TStore kStores[] = {
      {"ActStoreFadeInDefault", true, 0, &TMontageOptions::defaultFadeInMs},
      {"ActStoreXFadeInDefault", true, 1, &TMontageOptions::defaultCrossfadeInMs},
      {"ActStoreFadeOutDefault", false, 2, &TMontageOptions::defaultFadeOutMs},
      {"ActStoreXFadeOutDefault", false, 3, &TMontageOptions::defaultCrossfadeOutMs}};
  for (const TStore& store : kStores) {
    if (command != store.name)
      continue;
    const frame_t length = store.fadeIn ? edit.FadeIn() : edit.FadeOut();
    if (!IsVolume(envelope))
      return true;
    if (length == 0) {
      StopMessage(MontageText("The clip has no fade!"));
      return true;
    }
    if (!OkCancel(MontageText("Please confirm that you want to change this setting.")))
      return true;
    edit.montage.Options().*store.milliseconds =
        qint32(std::llround(length * 1000.0 / edit.montage.GetSampleRate()));
    edit.montage.DefaultFade(store.which) = envelope;
    return true;
  }
  if (command == "ActLockFadeIn")
    return lock(kEnvelopeFadeInLocked, true);
  if (command == "ActLockFadeOut")
    return lock(kEnvelopeFadeOutLocked, true);
  if (command == "ActLockEnvelope")
    return lock(kEnvelopeSustainLocked, false);
  return false;
}

// The point edits, resets and smoothing; false for another command.
bool RunEnvelopeCommand(const QByteArray& command, const TEdit& edit)
{
  TEnvelope& envelope = edit.Envelope();
  const bool volume = IsVolume(envelope);
  if (command == "ActEnvDeselectAllPoints") {
    // Whether a point was selected changes nothing: the envelope is redrawn anyway.
    (void)edit.montage.LiveEdits().DeselectEnvelopePoints(edit.clip, envelope);
    return true;
  }
  if (command == "ActEnvDeleteSelPoints") {
    // False only when the envelope did not change, which leaves nothing to undo.
    if (envelope.DeleteSelectedPoints())
      edit.Submit();
    return true;
  }
  if (command == "ActEnvResetSelectedPoints") {
    // False only when the envelope did not change, which leaves nothing to undo.
    if (envelope.ResetSelectedValues())
      edit.Submit();
    return true;
  }
  if (command == "ActEnvSustain0") {
    // False only when the envelope did not change, which leaves nothing to undo.
    if (volume && envelope.NormalizeSustain())
      edit.Submit();
    return true;
  }
  if (command == "ActEnvResetAll") {
    const double length = double(edit.clip.GetLength() - 1);
    const TMontageOptions& options = edit.montage.GetOptions();
    if (volume)
      envelope.InitVolumePoints(length, double(edit.Milliseconds(options.defaultFadeInMs)),
                                double(edit.Milliseconds(options.defaultFadeOutMs)));
    else
      envelope.InitFlatPoints(length);
    envelope.SetFlags(envelope.GetFlags() &
                      ~(kEnvelopeFadeInLocked | kEnvelopeFadeOutLocked | kEnvelopeSustainLocked));
    edit.clip.SetFlags(edit.clip.GetFlags() | TClip::kCueAtFadeInEnd);
    // Submit shows a refusal; an unchanged envelope records nothing.
    edit.Submit();
    return true;
  }
  const auto smoothing = [&](int point, bool volumeOnly) {
    if (volumeOnly && !volume)
      return true;
    int count = 0;
    if (envelope.ToggleSmoothing(std::max(0, point), &count) && count < 3)
      InfoMessage(
          volume ? MontageText("The smoothing mode has been activated for this part of the envelope, but you "
                               "should create at least one additional point for this mode to become "
                               "effective.")
                 : MontageText("The smoothing mode has been activated, but you should create at least one "
                               "additional point for this mode to become effective."));
    // Submit shows a refusal; an unchanged envelope records nothing.
    edit.Submit();
    return true;
  };
  if (command == "ActFadeInSmoothing")
    return smoothing(0, true);
  if (command == "ActFadeOutSmoothing")
    return smoothing(envelope.GetFadePointIndex(1), true);
  if (command == "ActEnvSmoothing")
    return smoothing(volume ? envelope.GetFadePointIndex(0) : 0, false);
  return false;
}

// Copying and pasting fades, sustain parts and presets; false for another
// command.
bool RunClipboardCommand(const QByteArray& command, const TEdit& edit)
{
  TEnvelope& envelope = edit.Envelope();
  const bool volume = IsVolume(envelope);
  const bool fadeIn = command.contains("FadeIn");
  TCopiedSection& clipboard = fadeIn ? FadeInClipboard() : FadeOutClipboard();
  const frame_t fadeLength = fadeIn ? edit.FadeIn() : edit.FadeOut();
  if (command == "ActCopyFadeIn" || command == "ActCopyFadeOut") {
    if (volume)
      clipboard = fadeLength > 0 ? TCopiedSection{envelope, fadeLength} : TCopiedSection{};
    return true;
  }
  if (command == "ActCopyEnvelope") {
    EnvelopeClipboard() =
        envelope.GetFadePointIndex(0) >= 0 || !volume ? TCopiedSection{envelope, 0} : TCopiedSection{};
    return true;
  }
  if (command == "ActPasteFadeIn" || command == "ActPasteFadeOut" || command == "ActPasteFadeInShape" ||
      command == "ActPasteFadeOutShape") {
    if (!volume || !clipboard.envelope)
      return true;
    const bool shapeOnly = command.endsWith("Shape");
    if (shapeOnly && fadeLength == 0) {
      StopMessage(fadeIn ? MontageText("This command requires that the target clip contains a fade-in.")
                         : MontageText("This command requires that the target clip contains a fade-out."));
      return true;
    }
    if (!shapeOnly && clipboard.length > 0)
      edit.SetFadeLength(fadeIn, clipboard.length);
    // A shape that does not fit leaves the fade as it was; the step below records what is.
    (void)edit.Envelope().SetFadeShape(fadeIn ? 0 : edit.Envelope().GetFadePointIndex(1),
                                       *clipboard.envelope);
    // Submit shows a refusal; an unchanged envelope records nothing.
    edit.Submit();
    return true;
  }
  if (command == "ActPasteEnvelope" || command == "ActSetEnvPreset") {
    const TCopiedSection& source = command == "ActPasteEnvelope" ? EnvelopeClipboard() : PresetBuffer();
    if (source.envelope &&
        envelope.SetFadeShape(std::max(0, envelope.GetFadePointIndex(0)), *source.envelope))
      // Submit shows a refusal; an unchanged envelope records nothing.
      edit.Submit();
    return true;
  }
  if (command == "ActSaveFadeInPreset" || command == "ActSaveFadeOutPreset") {
    if (fadeLength == 0)
      StopMessage(MontageText("The clip has no fade!"));
    else {
      PresetBuffer() = {envelope, fadeLength};
      ++PresetCaptures();
    }
    return true;
  }
  if (command == "ActSaveEnvelopePreset") {
    PresetBuffer() = {envelope, 0};
    ++PresetCaptures();
    return true;
  }
  if (command == "ActSetFadeInPreset" || command == "ActSetFadeOutPreset") {
    const TCopiedSection& preset = PresetBuffer();
    if (!volume || !preset.envelope || preset.envelope->PointCount() < 2)
      return true;
    if (FadeEditorSettings().restorePresetFadeTime && preset.length > 0)
      edit.SetFadeLength(fadeIn, preset.length);
    // A shape that does not fit leaves the fade as it was; the step below records what is.
    (void)edit.Envelope().SetFadeShape(fadeIn ? 0 : edit.Envelope().GetFadePointIndex(1), *preset.envelope);
    // Submit shows a refusal; an unchanged envelope records nothing.
    edit.Submit();
    return true;
  }
  return false;
}

// One envelope for both channels becomes one per channel (toStereo), or a
// per-channel pair becomes one for both; pan envelopes stay as they are.
bool SwitchChannelMode(const TEdit& edit, bool toStereo)
{
  TEnvelopeSet& envelopes = edit.clip.Envelopes();
  const qint32 function = envelopes[size_t(edit.row)].GetFunction();
  if (function == kEnvelopePan)
    return true;
  const qint32 low = function & 0xFFFF, high = function & 0xFFFF0000;
  const bool both = low != 0 && high != 0;
  if (both != toStereo)
    return true;
  const TEnvelopeSet before = envelopes;
  {
    QMutexLocker lock(edit.montage.GetMutex());
    TEnvelope& envelope = envelopes[size_t(edit.row)];
    if (toStereo) {
      envelope.SetFunction(low);
      TEnvelope second = envelope;
      second.SetFunction(high);
      envelopes.push_back(second);
    } else {
      // The code of both channels; the other channel's envelope of the
      // same function goes.
      const qint32 other = low != 0 ? low << 16 : high >> 16;
      const qint32 joined = low != 0 ? low | other : other | high;
      envelope.SetFunction(joined);
      for (size_t i = 0; i < envelopes.size(); ++i)
        if (int(i) != edit.row && envelopes[i].GetFunction() == other) {
          envelopes.erase(envelopes.begin() + ptrdiff_t(i));
          break;
        }
    }
    for (TEnvelope& each : envelopes)
      each.Recompute();
  }
  return DoneElseShown(
      TOp_ChangeClipEnvelopeSet::Submit(1, edit.montage, edit.clip, before, TClipFadeData::Of(edit.clip),
                                        MontageText("Change envelope mono/stereo mode"), false));
}

// Pastes the copied fade to every selected audio clip with a volume
// envelope for both channels, as one undo step.
bool PasteFadeToSelection(TMontage& montage, bool fadeIn)
{
  montage.StartMacroRecording(fadeIn ? kPasteFadeInMulti : kPasteFadeOutMulti);
  bool all = true;
  for (TClip* clip : montage.Clips()) {
    if (!clip->IsSelected() || clip->GetClipType() != 0)
      continue;
    const TEnvelopeSet& envelopes = clip->GetEnvelopes();
    for (int row = 0; row < int(envelopes.size()); ++row)
      if (envelopes[size_t(row)].GetFunction() == kEnvelopeVolumeBoth) {
        const TEnvelope before = envelopes[size_t(row)];
        all = ExecuteClipEnvelopeCommand(fadeIn ? "ActPasteFadeIn" : "ActPasteFadeOut", montage, *clip, row,
                                         before) &&
              all;
      }
  }
  return montage.ValidateMacroRecording(all);
}

} // namespace

frame_t SuggestFadeLength(TMontage& montage, const TClip& clip, bool fadeIn)
{
  if (montage.HasSelection()) {
    const TFrameRange selection = montage.GetSelection();
    if (selection.last >= clip.GetClipStart() && selection.first <= clip.GetClipEnd()) {
      const frame_t length = fadeIn ? std::min(selection.last, clip.GetClipEnd()) + 1 - clip.GetClipStart()
                                    : clip.GetClipEnd() - std::max(selection.first, clip.GetClipStart()) + 1;
      if (length > 0)
        return length;
    }
  }
  // The times of the Fade tab, as the user last set them there.
  const double ms = fadeIn ? FadeEditorSettings().fadeInTime : FadeEditorSettings().fadeOutTime;
  const frame_t length = frame_t(std::llround(ms * montage.GetSampleRate() / 1000.0));
  AutoCloseMessage_Info(
      MontageText("Fade created with a time of: %1").arg(MontageQueries::FormatDuration(montage, length)),
      2000);
  return length;
}

bool ExecuteClipEnvelopeCommand(const QByteArray& command, TMontage& montage, TClip& clip, int row,
                                const TEnvelope& before)
{
  if (row < 0 || row >= int(clip.Envelopes().size()))
    return false;
  const TEdit edit{montage, clip, row, before};
  for (const TShapeCommand& shape : kShapeCommands)
    if (command == shape.name)
      return RunShape(edit, shape);
  if (command == "ActEnvToStereo" || command == "ActEnvToMono") {
    // The command was taken either way; an envelope already in that mode stays as it is,
    // and the step shows its refusal.
    SwitchChannelMode(edit, command == "ActEnvToStereo");
    return true;
  }
  return RunFadeCommand(command, edit) || RunEnvelopeCommand(command, edit) ||
         RunClipboardCommand(command, edit);
}

bool ExecuteClipFadeCommand(const QByteArray& command, TMontage& montage)
{
  if (command == "ActPasteFadeInMulti" || command == "ActPasteFadeOutMulti")
    return PasteFadeToSelection(montage, command == "ActPasteFadeInMulti");
  TClip* clip = montage.GetFocusedClip(true);
  if (!clip || clip->Envelopes().empty())
    return false;
  int row = clip->GetFocusedEnvelope();
  const TEnvelopeSet& envelopes = clip->GetEnvelopes();
  if (row < 0 || row >= int(envelopes.size()) || !(envelopes[size_t(row)].GetFlags() & kEnvelopeShown))
    for (int i = 0; i < int(envelopes.size()); ++i)
      if (envelopes[size_t(i)].GetFlags() & kEnvelopeShown) {
        row = i;
        clip->SetFocusedEnvelope(i);
        break;
      }
  if (row < 0 || row >= int(envelopes.size()))
    return false;
  const TEnvelope before = envelopes[size_t(row)];
  return ExecuteClipEnvelopeCommand(command, montage, *clip, row, before);
}

TSavedClipPreset LastSavedClipPreset()
{
  const TCopiedSection& saved = PresetBuffer();
  return {saved.envelope ? &*saved.envelope : nullptr, saved.length, PresetCaptures()};
}
