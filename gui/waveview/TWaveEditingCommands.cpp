// The wave control's editing commands: cut, copy and the paste family, the
// crossfaded and mixed pastes, the range edits, the fades and the change
// history. They choose the range, channels and position, ask where needed
// and leave the editing (and its undo step) to the document.
#include "gui/waveview/TWaveEditingCommands.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/waveview/TPasteMixDialog.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "model/document/AudioClipboard.h"
#include "model/document/AudioProcessMiscSettings.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/WaveEditHelpers.h"
#include "model/document/WaveEditSupport.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveFileFilters.h"
#include "model/document/WaveSelectionEdits.h"

#include <QCoreApplication>
#include <QInputDialog>

#include <exception>

namespace {

// The channel display value for Mid/Side; the document's editing functions receive the same number
// as their display argument.
constexpr int kDisplayMidSide = 1;

// The context is TWaveControl although the commands are in another class, so translations must be
// filed under that name.
QString Text(const char* text)
{
  return QCoreApplication::translate("TWaveControl", text);
}

// The edit itself was rolled back by the document.
void ShowFailure(const std::exception& error)
{
  TApplication::WarnUser(error, true);
}

} // namespace

// The clipboard document is excluded because cutting, copying or pasting there would use it as
// source and target at once.
bool TWaveEditingCommands::CanUseClipboard() const
{
  return Document() && !Document()->IsClipboardDocument();
}

// Like the other handlers, it first hands its precondition to ExecutesCommand and goes on only if
// that returns true. The code behind it dereferences Document() without another check, so the
// condition has to include the document.
void TWaveEditingCommands::_ActCutWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && Document()->HasSelection()))
    return;
  try {
    ShowIfFailed(TWaveClipboard::Cut(*Document(), true));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

// Needs no selection, unlike cutting; the choice of what to copy is left to TWaveClipboard.
void TWaveEditingCommands::_ActCopyWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard()))
    return;
  try {
    TWaveClipboard::Copy(*Document());
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

// The shared path of the four simple pastes, which differ only in the mode: 0 for the plain paste,
// or one of the TWavePaste flags for overwriting, the end or the start. Exactly one copy is
// pasted.
void TWaveEditingCommands::PasteCommand(const TActionRegistry* ar, int mode)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(true)))
    return;
  // Audio copied in another program is taken into the edit clipboard first.
  if (!LoadClipboardAudioRange())
    return;
  try {
    ShowIfFailed(TWavePaste::PasteMultipleCopies(*Document(), mode, 1));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveEditingCommands::_ActPasteWave(const TActionRegistry* ar)
{
  PasteCommand(ar, 0);
}

void TWaveEditingCommands::_ActPasteOverwrite(const TActionRegistry* ar)
{
  PasteCommand(ar, TWavePaste::kPasteOverwrite);
}

void TWaveEditingCommands::_ActPasteAppend(const TActionRegistry* ar)
{
  PasteCommand(ar, TWavePaste::kPasteAtEnd);
}

void TWaveEditingCommands::_ActPastePrepend(const TActionRegistry* ar)
{
  PasteCommand(ar, TWavePaste::kPasteAtStart);
}

// Settles everything that could stop the paste before asking for the number: loading the
// clipboard, its presence and the sample rate. The user is thus not asked for a count in vain.
void TWaveEditingCommands::_ActPasteMultipleCopies(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(true)))
    return;
  if (!LoadClipboardAudioRange())
    return;
  const TWave* clipboard = AudioClipboardDocument();
  if (!clipboard || !ConfirmPasteSampleRate(*Document(), *clipboard, true))
    return;
  const std::optional<int> copies =
      AskForInt(&Control(), Text("Paste Multiple Copies"), Text("Number of Copies"), 2, 0, 1000);
  // An empty result means the dialog was cancelled. 0 can be entered as well and pastes nothing.
  if (!copies || *copies <= 0)
    return;
  const int count = *copies;
  try {
    ShowIfFailed(TWavePaste::PasteMultipleCopies(*Document(), 0, count, false));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

// Mixes the whole clipboard into the selected channels, starting at the selection or, without one,
// at the playback position. The selection's end does not limit the mix. This path does not call
// LoadClipboardAudioRange, so it works on what the edit clipboard already holds.
void TWaveEditingCommands::_ActPasteMix(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(false)))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*Document())))
    return;
  TWave* clipboard = AudioClipboardDocument();
  if (!clipboard || !ConfirmPasteSampleRate(*Document(), *clipboard, true))
    return;
  // A reference to the shared settings: the dialog opens with the gains used last, and new ones
  // are stored only after it is accepted.
  TAudioProcessMiscSettings& gains = AudioProcessMiscSettings();
  TPasteMixDialog dialog(&Control(), gains.mixClipboardGain, gains.mixDestGain);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return;
  gains.mixDestGain = float(dialog.DestinationGain());
  gains.mixClipboardGain = float(dialog.ClipboardGain());
  const frame_t position =
      Document()->HasSelection() ? Document()->GetSelectionStart() : Document()->GetPlaybackPosition();
  try {
    TWavePaste::MixAudio(*Document(), Document()->GetSelectedChannels(), position, *clipboard,
                         clipboard->GetChannelMask(), gains.mixDestGain, gains.mixClipboardGain, 0,
                         clipboard->GetLength() - 1, false, true);
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

// Crossfades the clipboard with the process range, using shape 0 for linear, 1 for sinus and 2 for
// square root. The sample rate question comes after the length check, so it is not asked for a
// paste that is refused anyway.
void TWaveEditingCommands::CrossfadeCommand(const TActionRegistry* ar, int shape)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(false) &&
                               TWaveProcessRules::HasProcessRange(*Document())))
    return;
  bool wholeFile = false;
  const TFrameRange range = Document()->GetProcessRange(wholeFile);
  const quint64 channels = Document()->GetEditChannels();
  TWave* clipboard = AudioClipboardDocument();
  if (!clipboard)
    return;
  // The clipboard must cover the whole range it is crossfaded with.
  const frame_t clipboardLength = clipboard->GetLength();
  // Both ends of the range are included, so 0 to 999 needs 1000 clipboard samples. A longer
  // clipboard is accepted and passed on in full.
  if (clipboardLength < range.last - range.first + 1) {
    StopMessage(Text("The data you are about to paste is shorter than the selection it is to be crossfaded "
                     "with. This is not allowed. Please try again, with for example a smaller selection."));
    return;
  }
  try {
    if (!ConfirmPasteSampleRate(*Document(), *clipboard, true))
      return;
    ShowIfFailed(TWavePaste::PasteAndCrossfade(*Document(), channels, range.first, range.last, shape,
                                               *clipboard, 0, clipboardLength - 1,
                                               Control().GetChannelDisplay(), true));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveEditingCommands::_ActXFade(const TActionRegistry* ar)
{
  // The same condition as in CrossfadeCommand, so the parent command is available exactly when its
  // children are.
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(false) &&
                               TWaveProcessRules::HasProcessRange(*Document())))
    return;
  // The parent command runs its linked child; the ribbon links the shape
  // chosen last, elsewhere it is the linear one.
  if (ar)
    const_cast<TActionRegistry*>(ar)->TriggerAction("ActXFadeLinear");
  else
    CrossfadeCommand(nullptr, 0);
}

void TWaveEditingCommands::_ActXFadeLinear(const TActionRegistry* ar)
{
  CrossfadeCommand(ar, 0);
}

void TWaveEditingCommands::_ActXFadeSinus(const TActionRegistry* ar)
{
  CrossfadeCommand(ar, 1);
}

void TWaveEditingCommands::_ActXFadeSquareRoot(const TActionRegistry* ar)
{
  CrossfadeCommand(ar, 2);
}

void TWaveEditingCommands::_ActRemoveWaveRange(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  ShowIfFailed(DeleteWaveSelection(Document(), Control().GetChannelDisplay()));
}

// Trimming is offered only if something would be removed. In a wave of 1000 samples a selection of
// 0 to 999 is the whole file and disables it, while 1 to 999 does not.
void TWaveEditingCommands::_ActTrimWave(const TActionRegistry* ar)
{
  const bool wholeFile = Document() && Document()->GetSelectionStart() <= 0 &&
                         Document()->GetSelectionEnd() >= Document()->GetLength() - 1;
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection() && !wholeFile))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*Document())))
    return;
  ShowIfFailed(CropToSelection(Document(), Control().GetChannelDisplay()));
  // Cropping changes which samples lie where, so the view is centred on the playback position
  // again.
  Control().CentrePlaybackPosition();
}

void TWaveEditingCommands::_ActFastMute(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*Document())))
    return;
  // Bits 0 and 1 stand for the two lanes. With both set, silencing the two file channels clears
  // mid and side alike, so the plain Silence is enough; mask 1 or 2 in Mid/Side display needs
  // ChangeGain.
  const quint64 channels = Document()->GetEditChannels();
  const frame_t start = Document()->GetSelectionStart(), end = Document()->GetSelectionEnd();
  try {
    // One channel of the Mid/Side display is the mid or the side part of
    // both file channels: only a gain of 0 removes it alone.
    if (Control().GetChannelDisplay() == kDisplayMidSide && (channels & 3) != 3)
      ShowIfFailed(
          TWaveSampleRewriting::ChangeGain(*Document(), channels, start, end, kDisplayMidSide, 0.0f));
    else
      ShowIfFailed(TWaveSegmentEdits::Silence(*Document(), channels, start, end, true));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveEditingCommands::_ActSwapChannels(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && TWaveProcessRules::HasStereoProcessRange(*Document())))
    return;
  // The display is not part of the condition above, so the command stays available in Mid/Side
  // display and explains its refusal in a message.
  if (Control().GetChannelDisplay() == kDisplayMidSide) {
    AutoCloseMessage_Info(MidSideModeRefusal().text, 2000);
    return;
  }
  ShowIfFailed(SwapStereoChannelsOfSelection(Document()));
}

// Inserts all of the source at the start for where 0, at the end for 1 and otherwise at the
// cursor. A missing target, the target itself as source, an empty source or a declined sample rate
// question gives false and changes nothing. The source still belongs to the caller.
bool InsertAudioDocument(TWaveControl& control, TWave& source, int where)
{
  TWave* target = control.GetDocument();
  const frame_t length = source.GetLength();
  if (!target || &source == target || length <= 0 || !ConfirmPasteSampleRate(*target, source, true))
    return false;
  // Fixed before the paste, because the target's length, and with it the end position, changes by
  // it.
  const frame_t position = where == 0 ? 0 : where == 1 ? target->GetLength() : target->GetCursor();
  try {
    const TStatus inserted =
        TWavePaste::PasteAudio(*target, position, target->GetChannelMask(), TWavePaste::kPasteAddMarker,
                               source, 0, length - 1, source.GetChannelMask(), true, true, true, true,
                               QCoreApplication::translate("TWave", "Insert Audio File"));
    // The view goes to where the inserted audio begins, before a failed status is reported.
    control.CentrePosition(position);
    return ShowIfFailed(inserted);
  } catch (const std::exception& error) {
    ShowFailure(error); // the target was put back as it was
    return false;
  }
}

void InsertPickedAudioFile(TWave& source, int where)
{
  TWaveControl* control = GetActiveWaveControl(qobject_cast<TWave*>(TDocManager::Instance().ActiveDoc()));
  if (!control)
    return;
  InsertAudioDocument(*control, source, where);
  // A source without views is shown nowhere and is released after the insertion; one that has a
  // view is still in use and stays. The caller must not touch the source afterwards.
  if (source.GetViews().isEmpty())
    source.DeleteSelf();
}

// Lets the user pick a file, opens it as a document, inserts its audio and closes it again. The
// position code is the one of InsertAudioDocument.
void TWaveEditingCommands::InsertFileCommand(const TActionRegistry* ar, int where)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  if (Document()->IsBeingProcessed())
    return;
  TFileSelector selector(TFileSelector::kOpen);
  TFileNameFilterSet filters;
  BuildWaveOpenFilter(filters);
  selector.SetFilters(filters);
  selector.SetPathKey(QStringLiteral("InsertAudioFile"));
  if (!selector.Select() || selector.GetFileName().IsEmpty())
    return;
  // Opened hidden, and kept out of the recent-file lists while it is.
  TDocFactory* factory = WaveDocumentFactory();
  // The factory's list name is changed for this one opening, so the old name is remembered to be
  // put back.
  const QString recentList = factory ? factory->RecentListName() : QString();
  if (factory)
    factory->SetRecentListName(QString());
  bool wasOpen = false;
  const TResult<TDocument*> result = TDocManager::Instance().OpenDocument(
      factory, selector.GetFileName(), nullptr, 0, false, 1, nullptr, TFilePlacement(), &wasOpen);
  if (!result)
    ShowError(result.Error());
  // Null after a failed opening, which lets the lines below restore the factory and then skip
  // insertion and deletion.
  TDocument* opened = result.ValueOr(nullptr);
  // Put back before the insertion, which may ask questions and return early; the factory should
  // not keep the empty name meanwhile.
  if (factory)
    factory->SetRecentListName(recentList);
  if (auto* source = qobject_cast<TWave*>(opened))
    InsertAudioDocument(Control(), *source, where);
  // A document that was open before belongs to its own window and is kept. One opened here is
  // deleted even if it turned out not to be a wave or the insertion failed.
  if (opened && !wasOpen)
    opened->DeleteSelf();
}

void TWaveEditingCommands::_ActInsertWaveAtStart(const TActionRegistry* ar)
{
  InsertFileCommand(ar, 0);
}

void TWaveEditingCommands::_ActInsertWaveAtEnd(const TActionRegistry* ar)
{
  InsertFileCommand(ar, 1);
}

void TWaveEditingCommands::_ActInsertWaveAtCursor(const TActionRegistry* ar)
{
  InsertFileCommand(ar, 2);
}

// The shared path of the fade commands. The shapes are 0 linear, 1 sinus, 2 square root, 3
// sinusoid, 4 log, 5 exp and 6 exp plus; the plain fade in and fade out pass -1 instead of a
// particular one.
void TWaveEditingCommands::FadeCommand(const TActionRegistry* ar, bool fadeIn, int shape)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  bool wholeFile = false;
  // GetProcessRange also reports through wholeFile whether the range is the whole file, which is
  // what the test below relies on.
  const TFrameRange range = Document()->GetProcessRange(wholeFile);
  if (wholeFile) {
    // A fade needs a selection, never the whole file by default.
    AutoCloseMessage_Info(NoAudioRangeRefusal().text, 2000);
    return;
  }
  ShowIfFailed(TWaveSampleRewriting::Fade(*Document(), Document()->GetEditChannels(), range.first, range.last,
                                          fadeIn, shape, Control().GetChannelDisplay(), true));
}

// Derives the direction from the edge the range touches. In a wave of 1000 samples, 0 to 199 fades
// in and 800 to 999 fades out. The whole file touches both edges and 300 to 400 neither, so both
// only bring up the message. The shape comes from the preferences.
void TWaveEditingCommands::_ActEasyFade(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  const frame_t length = Document()->GetLength();
  // An empty wave has neither a start nor an end to select, so the command ends without the
  // message.
  if (length == 0)
    return;
  bool wholeFile = false;
  const TFrameRange range = Document()->GetProcessRange(wholeFile);
  const bool any = range.last >= range.first;
  bool fadeIn;
  if (any && range.first == 0 && range.last < length - 1)
    fadeIn = true;
  else if (any && range.first > 0 && range.last >= length - 1)
    fadeIn = false;
  else {
    StopMessage(
        Text("To perform an \"Easy Fade\", you need to select the start or the end of the Audio File."));
    return;
  }
  ShowIfFailed(TWaveSampleRewriting::Fade(*Document(), Document()->GetEditChannels(), range.first, range.last,
                                          fadeIn, WaveEditorPreferences().defaultFadeShape,
                                          Control().GetChannelDisplay(), true));
}

void TWaveEditingCommands::_ActFadeIn(const TActionRegistry* ar)
{
  FadeCommand(ar, true, -1);
}

void TWaveEditingCommands::_ActFadeInLinear(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 0);
}

void TWaveEditingCommands::_ActFadeInSinus(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 1);
}

void TWaveEditingCommands::_ActFadeInSquareRoot(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 2);
}

void TWaveEditingCommands::_ActFadeInSinusoid(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 3);
}

void TWaveEditingCommands::_ActFadeInLog(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 4);
}

void TWaveEditingCommands::_ActFadeInExp(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 5);
}

void TWaveEditingCommands::_ActFadeInExpPlus(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 6);
}

void TWaveEditingCommands::_ActFadeOut(const TActionRegistry* ar)
{
  FadeCommand(ar, false, -1);
}

void TWaveEditingCommands::_ActFadeOutLinear(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 0);
}

void TWaveEditingCommands::_ActFadeOutSinus(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 1);
}

void TWaveEditingCommands::_ActFadeOutSquareRoot(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 2);
}

void TWaveEditingCommands::_ActFadeOutSinusoid(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 3);
}

void TWaveEditingCommands::_ActFadeOutLog(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 4);
}

void TWaveEditingCommands::_ActFadeOutExp(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 5);
}

void TWaveEditingCommands::_ActFadeOutExpPlus(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 6);
}

// One step back or forward in the change history. Whether a step exists decides if the command is
// available; a running process is checked only on execution, so that the user gets to see the
// reason.
void TWaveEditingCommands::HistoryCommand(const TActionRegistry* ar, bool redo)
{
  const bool possible = Document() && (redo ? Document()->CanRedo() : Document()->CanUndo());
  if (!ExecutesCommand(ar, possible))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*Document())))
    return;
  // The titles are refreshed only if the operation reports success.
  if (redo ? Document()->RedoOperation() : Document()->UndoOperation())
    Document()->UpdateViewTitles(false, true);
}

void TWaveEditingCommands::_ActUndo(const TActionRegistry* ar)
{
  HistoryCommand(ar, false);
}

// A second action name for the same step; _ActPurgeUndo refreshes both names, and a further one
// would have to be added there.
void TWaveEditingCommands::_ActUndo2(const TActionRegistry* ar)
{
  HistoryCommand(ar, false);
}

void TWaveEditingCommands::_ActRedo(const TActionRegistry* ar)
{
  HistoryCommand(ar, true);
}

void TWaveEditingCommands::_ActRedo2(const TActionRegistry* ar)
{
  HistoryCommand(ar, true);
}

// Counts what the history occupies, shows it in the question and clears undo and redo together
// only after the user agrees.
void TWaveEditingCommands::_ActPurgeUndo(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && (Document()->CanUndo() || Document()->CanRedo())))
    return;
  if (Document()->IsBeingProcessed())
    return;
  const TUndoHistoryResources freed = CountUndoHistoryResources(*Document());
  // Pads the decimals with zeros: 12045 bytes must read 12.045 KB, and without the padding it
  // would show as 12.45.
  auto threeDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')); };
  // KB and MB are decimal units here, and the megabytes are cut off, not rounded: 3456789 bytes
  // appear as 3.456 MB.
  const QString question =
      QCoreApplication::translate(
          "TWaveControl",
          "Number of Undo Stages: %1\nNumber of Redo Stages: %2\nDynamic memory (RAM) that will become "
          "available: "
          "%3.%4 KB\nNumber of Temporary Files: %5\nDisk space that will become available: %6.%7 MB\n\nAre "
          "you "
          "sure you want to make &Control() memory available and lose the current Undo/Redo stages?")
          .arg(freed.undoStages)
          .arg(freed.redoStages)
          .arg(freed.memoryBytes / 1000)
          .arg(threeDigits(freed.memoryBytes % 1000))
          .arg(freed.temporaryFiles)
          .arg(freed.diskBytes / 1000000)
          .arg(threeDigits(freed.diskBytes % 1000000 / 1000));
  if (!OkCancel(question))
    return;
  ClearUndoHistory(*Document());
  // The registry is null when the command was not started through an action. Otherwise the five
  // history actions are updated, since there is nothing left to undo, redo or purge.
  if (auto* registry = const_cast<TActionRegistry*>(ar))
    registry->UpdateActions({"ActUndo", "ActUndo2", "ActRedo", "ActRedo2", "ActPurgeUndo"});
}
