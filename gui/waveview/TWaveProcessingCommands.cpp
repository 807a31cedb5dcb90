// The wave control's processing and analysis commands: the edits it runs
// itself over the process range, the dialogs and analyses it opens, the
// sample corrections, the peak display and the master-section bypass.

#include "gui/waveview/TWaveProcessingCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/document/SampleRewriting.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/WaveEditSupport.h"
#include "model/file/TAudioFile.h"

#include <QVariant>

namespace {

// The correction applied last, for the parent command that repeats it.
int g_lastCorrectionId = -1;

} // namespace

// Shared body of the phase inversion and reversal commands; both edit the process range on the
// document's edit channels. The condition handed to ExecutesCommand holds the only null test of
// the document, so everything below the early return relies on it when it dereferences Document().
void TWaveProcessingCommands::ProcessRangeCommand(const TActionRegistry* ar, bool reverse)
{
  if (!ExecutesCommand(ar, Document() && TWaveProcessRules::HasProcessRange(*Document())))
    return;
  // Only reversal is refused in channel display 1, the mid/side one; phase inversion goes on there
  // and hands the display mode to InvertPhase instead. The refusal stands after the
  // ExecutesCommand test, so a call that is not to run the command shows no message.
  if (reverse && Control().GetChannelDisplay() == 1) {
    AutoCloseMessage_Info(MidSideModeRefusal().text, 2000);
    return;
  }
  // Filled in because GetProcessRange takes it; both edits use just the range's first and last,
  // whether or not it spans the whole file.
  bool wholeFile = false;
  const TFrameRange range = Document()->GetProcessRange(wholeFile);
  // Failures arrive in two ways: a returned result goes through ShowIfFailed, while a thrown
  // std::exception ends in WarnUser and does not leave the command.
  try {
    if (reverse)
      ShowIfFailed(TWaveSampleRewriting::Reverse(*Document(), Document()->GetEditChannels(), range.first,
                                                 range.last, true));
    else
      ShowIfFailed(TWaveSampleRewriting::InvertPhase(*Document(), Document()->GetEditChannels(), range.first,
                                                     range.last, Control().GetChannelDisplay(), true));
  } catch (const std::exception& error) {
    TApplication::WarnUser(error, true);
  }
}

void TWaveProcessingCommands::_ActInvertPhase(const TActionRegistry* ar)
{
  ProcessRangeCommand(ar, false);
}

void TWaveProcessingCommands::_ActReverseWave(const TActionRegistry* ar)
{
  ProcessRangeCommand(ar, true);
}

void TWaveProcessingCommands::_ActEliminateDcOffset(const TActionRegistry* ar)
{
  // The process range only decides whether the command is enabled; the call itself passes the
  // document and the channel display, not a range.
  if (ExecutesCommand(ar, Document() && TWaveProcessRules::HasProcessRange(*Document())))
    ShowIfFailed(EliminateDcOffset(Document(), false, Control().GetChannelDisplay()));
}

// Opens a tool dialog over the control's window. `enabled` is worked out by the caller before this
// runs, so a condition that reads the document has to do its own null test there.
void TWaveProcessingCommands::ToolDialogCommand(const TActionRegistry* ar, EWaveToolDialog dialog,
                                                bool enabled)
{
  if (ExecutesCommand(ar, enabled))
    WaveEditorServices().OpenToolDialog(dialog, Control().window());
}

void TWaveProcessingCommands::_ActGain(const TActionRegistry* ar)
{
  // Enabled even with no document open: the condition is a plain true and no document is passed
  // on.
  ToolDialogCommand(ar, EWaveToolDialog::kGain, true);
}

void TWaveProcessingCommands::_ActNormalizer(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kNormalizer, true);
}

void TWaveProcessingCommands::_ActWaveLevelEnvelope(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kLevelEnvelope, true);
}

void TWaveProcessingCommands::_ActPitchBend(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kPitchBend, true);
}

void TWaveProcessingCommands::_ActTimeStretching(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kTimeStretching, true);
}

void TWaveProcessingCommands::_ActPitchCorrection(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kPitchCorrection, true);
}

void TWaveProcessingCommands::_ActWaveformRestorer(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kWaveformRestorer, true);
}

void TWaveProcessingCommands::_ActSilence(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kSilence, true);
}

void TWaveProcessingCommands::_ActGlobalAnalysis(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kGlobalAnalysis, true);
}

void TWaveProcessingCommands::_ActXFadeLooper(const TActionRegistry* ar)
{
  // The && stops before GetMarkerSequence when there is no document. With 0 loops the command is
  // disabled, from 1 loop on it is enabled.
  ToolDialogCommand(ar, EWaveToolDialog::kXFadeLooper,
                    Document() && Document()->GetMarkerSequence()->GetLoopCount() > 0);
}

void TWaveProcessingCommands::_ActLoopToneEq(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kLoopUniformizer,
                    Document() && Document()->GetMarkerSequence()->GetLoopCount() > 0);
}

void TWaveProcessingCommands::_ActConvertSampleRate(const TActionRegistry* ar)
{
  // A document is enough here, with no process range asked for; the dialog takes it by reference,
  // so it must exist by then.
  if (ExecutesCommand(ar, Document() != nullptr))
    WaveEditorServices().OpenResampleDialog(Control().window(), *Document());
}

void TWaveProcessingCommands::_ActSpectrum3D(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, Document() && TWaveProcessRules::HasProcessRange(*Document())))
    WaveEditorServices().ShowSpectrum3d(Control().window(), *Document());
}

void TWaveProcessingCommands::_ActPitchQuantize(const TActionRegistry* ar)
{
  ExecutesCommand(ar, true); // enabled, and nothing to run
}

void TWaveProcessingCommands::_ActLoudnessDistribution(const TActionRegistry* ar)
{
  ExecutesCommand(ar, true); // enabled, and nothing to run
}

// Repeats the last correction by passing its id to the two-argument overload, where the int
// becomes a valid QVariant. The id is kept per process, not per control, so a correction applied
// in one view is repeated in another. Until one has been applied it is -1 and nothing runs; 0
// counts as a real id.
void TWaveProcessingCommands::_ActCorrectSamples(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  // The command's own button runs the chosen method itself; from a key or a
  // menu the method applied last is applied again.
  if (g_lastCorrectionId >= 0)
    _ActApplySpecificCorrection2(ar, g_lastCorrectionId);
}

void TWaveProcessingCommands::_ActApplySpecificCorrection2(const TActionRegistry* ar)
{
  // The method comes with the triggering, or as the argument of the command
  // made for it ("ActApplySpecificCorrection2>3").
  QVariant variant = ar ? ar->CurrentTriggerData() : QVariant();
  // Data that came with the triggering wins; the key is parsed only when there is none.
  if (!variant.isValid() && ar && ar->CurrentlyExecutedAction()) {
    const QByteArray key = ar->CurrentlyExecutedAction()->Key();
    // For "ActApplySpecificCorrection2>3" the '>' is at index 27, so mid(28) gives "3" and id
    // becomes 3. Without a '>', or with text after it that is no number, isNumber stays false and
    // the variant stays invalid.
    const int argument = key.indexOf('>');
    bool isNumber = false;
    const int id = argument >= 0 ? key.mid(argument + 1).toInt(&isNumber) : 0;
    if (isNumber)
      variant = id;
  }
  // Called with an invalid variant too, since the overload makes the ExecutesCommand call for
  // both.
  _ActApplySpecificCorrection2(ar, variant);
}

void TWaveProcessingCommands::_ActApplySpecificCorrection2(const TActionRegistry* ar, QVariant variant)
{
  // ExecutesCommand has to stay first in the ||: with the variant tested before it, a call without
  // a method would skip it and the command's enabled condition would never be passed on.
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()) || !variant.isValid())
    return;
  bool isNumber = false;
  const int id = variant.toInt(&isNumber);
  if (!isNumber)
    return;
  // Remembered only once the conversion has succeeded, so an unusable argument leaves the earlier
  // choice in place, but before the correction runs, so its outcome does not matter for the
  // repeat.
  g_lastCorrectionId = id;
  const TFrameRange selection = Document()->GetSelection();
  WaveEditorServices().ApplySampleCorrection(*Document(), Document()->GetEditChannels(), selection.first,
                                             selection.last, WaveEditorServices().SampleCorrectionMethod(id),
                                             Control().GetChannelDisplay());
}

// Asks for new peaks of the main and the second file, passing over whichever is null.
void TWaveProcessingCommands::_ActRebuildPeakDisplay(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // Built again in the background; the scenes follow the builder's progress.
  for (TAudioFile* file : {Document()->GetMainFile(), Document()->GetSecondFile()})
    if (file)
      file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, Document(), false, true);
  // Requested once after the loop, without waiting for the background builds to finish.
  Control().RepaintScene();
}

void TWaveProcessingCommands::_ActPlayThoughMasterSection(const TActionRegistry* ar)
{
  // The checked state is the reverse of the document's flag: with the master section in use it is
  // false, with it bypassed true, and without a document false. It is read before the toggle, so
  // ExecutesCommand gets the state as it stands before this run.
  const bool bypassed = Document() && !Document()->GetUseMasterSection();
  if (ExecutesCommand(ar, Document() != nullptr, bypassed))
    Document()->ToggleUseMasterSection();
}
