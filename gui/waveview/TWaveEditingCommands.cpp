// The wave control's editing commands: cut, copy and the paste family, the
// crossfaded and mixed pastes, the range edits, the fades and the change
// history. They choose the range, channels and position, ask where needed
// and leave the editing (and its undo step) to the document.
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

constexpr int kDisplayMidSide = 1;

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

bool TWaveControl::CanUseClipboard() const
{
  return m_document && !m_document->IsClipboardDocument();
}

void TWaveControl::_ActCutWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && m_document->HasSelection()))
    return;
  try {
    ShowIfFailed(TWaveClipboard::Cut(*m_document, true));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveControl::_ActCopyWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard()))
    return;
  try {
    TWaveClipboard::Copy(*m_document);
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveControl::PasteCommand(const TActionRegistry* ar, int mode)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(true)))
    return;
  // Audio copied in another program is taken into the edit clipboard first.
  if (!LoadClipboardAudioRange())
    return;
  try {
    ShowIfFailed(TWavePaste::PasteMultipleCopies(*m_document, mode, 1));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveControl::_ActPasteWave(const TActionRegistry* ar)
{
  PasteCommand(ar, 0);
}

void TWaveControl::_ActPasteOverwrite(const TActionRegistry* ar)
{
  PasteCommand(ar, TWavePaste::kPasteOverwrite);
}

void TWaveControl::_ActPasteAppend(const TActionRegistry* ar)
{
  PasteCommand(ar, TWavePaste::kPasteAtEnd);
}

void TWaveControl::_ActPastePrepend(const TActionRegistry* ar)
{
  PasteCommand(ar, TWavePaste::kPasteAtStart);
}

void TWaveControl::_ActPasteMultipleCopies(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(true)))
    return;
  if (!LoadClipboardAudioRange())
    return;
  const TWave* clipboard = AudioClipboardDocument();
  if (!clipboard || !ConfirmPasteSampleRate(*m_document, *clipboard, true))
    return;
  const std::optional<int> copies =
      AskForInt(this, Text("Paste Multiple Copies"), Text("Number of Copies"), 2, 0, 1000);
  if (!copies || *copies <= 0)
    return;
  const int count = *copies;
  try {
    ShowIfFailed(TWavePaste::PasteMultipleCopies(*m_document, 0, count, false));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveControl::_ActPasteMix(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(false)))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*m_document)))
    return;
  TWave* clipboard = AudioClipboardDocument();
  if (!clipboard || !ConfirmPasteSampleRate(*m_document, *clipboard, true))
    return;
  TAudioProcessMiscSettings& gains = AudioProcessMiscSettings();
  TPasteMixDialog dialog(this, gains.mixClipboardGain, gains.mixDestGain);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return;
  gains.mixDestGain = float(dialog.DestinationGain());
  gains.mixClipboardGain = float(dialog.ClipboardGain());
  const frame_t position =
      m_document->HasSelection() ? m_document->GetSelectionStart() : m_document->GetPlaybackPosition();
  try {
    TWavePaste::MixAudio(*m_document, m_document->GetSelectedChannels(), position, *clipboard,
                         clipboard->GetChannelMask(), gains.mixDestGain, gains.mixClipboardGain, 0,
                         clipboard->GetLength() - 1, false, true);
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveControl::CrossfadeCommand(const TActionRegistry* ar, int shape)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(false) &&
                               TWaveProcessRules::HasProcessRange(*m_document)))
    return;
  bool wholeFile = false;
  const TFrameRange range = m_document->GetProcessRange(wholeFile);
  const quint64 channels = m_document->GetEditChannels();
  TWave* clipboard = AudioClipboardDocument();
  if (!clipboard)
    return;
  // The clipboard must cover the whole range it is crossfaded with.
  const frame_t clipboardLength = clipboard->GetLength();
  if (clipboardLength < range.last - range.first + 1) {
    StopMessage(Text("The data you are about to paste is shorter than the selection it is to be crossfaded "
                     "with. This is not allowed. Please try again, with for example a smaller selection."));
    return;
  }
  try {
    if (!ConfirmPasteSampleRate(*m_document, *clipboard, true))
      return;
    ShowIfFailed(TWavePaste::PasteAndCrossfade(*m_document, channels, range.first, range.last, shape,
                                               *clipboard, 0, clipboardLength - 1, m_channelDisplay, true));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveControl::_ActXFade(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, CanUseClipboard() && CanPasteAudio(false) &&
                               TWaveProcessRules::HasProcessRange(*m_document)))
    return;
  // The parent command runs its linked child; the ribbon links the shape
  // chosen last, elsewhere it is the linear one.
  if (ar)
    const_cast<TActionRegistry*>(ar)->TriggerAction("ActXFadeLinear");
  else
    CrossfadeCommand(nullptr, 0);
}

void TWaveControl::_ActXFadeLinear(const TActionRegistry* ar)
{
  CrossfadeCommand(ar, 0);
}

void TWaveControl::_ActXFadeSinus(const TActionRegistry* ar)
{
  CrossfadeCommand(ar, 1);
}

void TWaveControl::_ActXFadeSquareRoot(const TActionRegistry* ar)
{
  CrossfadeCommand(ar, 2);
}

void TWaveControl::_ActRemoveWaveRange(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  ShowIfFailed(DeleteWaveSelection(m_document, m_channelDisplay));
}

void TWaveControl::_ActTrimWave(const TActionRegistry* ar)
{
  const bool wholeFile = m_document && m_document->GetSelectionStart() <= 0 &&
                         m_document->GetSelectionEnd() >= m_document->GetLength() - 1;
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection() && !wholeFile))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*m_document)))
    return;
  ShowIfFailed(CropToSelection(m_document, m_channelDisplay));
  CentrePlaybackPosition();
}

void TWaveControl::_ActFastMute(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*m_document)))
    return;
  const quint64 channels = m_document->GetEditChannels();
  const frame_t start = m_document->GetSelectionStart(), end = m_document->GetSelectionEnd();
  try {
    // One channel of the Mid/Side display is the mid or the side part of
    // both file channels: only a gain of 0 removes it alone.
    if (m_channelDisplay == kDisplayMidSide && (channels & 3) != 3)
      ShowIfFailed(
          TWaveSampleRewriting::ChangeGain(*m_document, channels, start, end, kDisplayMidSide, 0.0f));
    else
      ShowIfFailed(TWaveSegmentEdits::Silence(*m_document, channels, start, end, true));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

void TWaveControl::_ActSwapChannels(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && TWaveProcessRules::HasStereoProcessRange(*m_document)))
    return;
  if (m_channelDisplay == kDisplayMidSide) {
    AutoCloseMessage_Info(MidSideModeRefusal().text, 2000);
    return;
  }
  ShowIfFailed(SwapStereoChannelsOfSelection(m_document));
}

bool InsertAudioDocument(TWaveControl& control, TWave& source, int where)
{
  TWave* target = control.GetDocument();
  const frame_t length = source.GetLength();
  if (!target || &source == target || length <= 0 || !ConfirmPasteSampleRate(*target, source, true))
    return false;
  const frame_t position = where == 0 ? 0 : where == 1 ? target->GetLength() : target->GetCursor();
  try {
    const TStatus inserted =
        TWavePaste::PasteAudio(*target, position, target->GetChannelMask(), TWavePaste::kPasteAddMarker,
                               source, 0, length - 1, source.GetChannelMask(), true, true, true, true,
                               QCoreApplication::translate("TWave", "Insert Audio File"));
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
  if (source.GetViews().isEmpty())
    source.DeleteSelf();
}

void TWaveControl::InsertFileCommand(const TActionRegistry* ar, int where)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  if (m_document->IsBeingProcessed())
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
  const QString recentList = factory ? factory->RecentListName() : QString();
  if (factory)
    factory->SetRecentListName(QString());
  bool wasOpen = false;
  const TResult<TDocument*> result = TDocManager::Instance().OpenDocument(
      factory, selector.GetFileName(), nullptr, 0, false, 1, nullptr, TFilePlacement(), &wasOpen);
  if (!result)
    ShowError(result.Error());
  TDocument* opened = result.ValueOr(nullptr);
  if (factory)
    factory->SetRecentListName(recentList);
  if (auto* source = qobject_cast<TWave*>(opened))
    InsertAudioDocument(*this, *source, where);
  if (opened && !wasOpen)
    opened->DeleteSelf();
}

void TWaveControl::_ActInsertWaveAtStart(const TActionRegistry* ar)
{
  InsertFileCommand(ar, 0);
}

void TWaveControl::_ActInsertWaveAtEnd(const TActionRegistry* ar)
{
  InsertFileCommand(ar, 1);
}

void TWaveControl::_ActInsertWaveAtCursor(const TActionRegistry* ar)
{
  InsertFileCommand(ar, 2);
}

void TWaveControl::FadeCommand(const TActionRegistry* ar, bool fadeIn, int shape)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  bool wholeFile = false;
  const TFrameRange range = m_document->GetProcessRange(wholeFile);
  if (wholeFile) {
    // A fade needs a selection, never the whole file by default.
    AutoCloseMessage_Info(NoAudioRangeRefusal().text, 2000);
    return;
  }
  ShowIfFailed(TWaveSampleRewriting::Fade(*m_document, m_document->GetEditChannels(), range.first, range.last,
                                          fadeIn, shape, m_channelDisplay, true));
}

void TWaveControl::_ActEasyFade(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  const frame_t length = m_document->GetLength();
  if (length == 0)
    return;
  bool wholeFile = false;
  const TFrameRange range = m_document->GetProcessRange(wholeFile);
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
  ShowIfFailed(TWaveSampleRewriting::Fade(*m_document, m_document->GetEditChannels(), range.first, range.last,
                                          fadeIn, WaveEditorPreferences().defaultFadeShape, m_channelDisplay,
                                          true));
}

void TWaveControl::_ActFadeIn(const TActionRegistry* ar)
{
  FadeCommand(ar, true, -1);
}

void TWaveControl::_ActFadeInLinear(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 0);
}

void TWaveControl::_ActFadeInSinus(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 1);
}

void TWaveControl::_ActFadeInSquareRoot(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 2);
}

void TWaveControl::_ActFadeInSinusoid(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 3);
}

void TWaveControl::_ActFadeInLog(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 4);
}

void TWaveControl::_ActFadeInExp(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 5);
}

void TWaveControl::_ActFadeInExpPlus(const TActionRegistry* ar)
{
  FadeCommand(ar, true, 6);
}

void TWaveControl::_ActFadeOut(const TActionRegistry* ar)
{
  FadeCommand(ar, false, -1);
}

void TWaveControl::_ActFadeOutLinear(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 0);
}

void TWaveControl::_ActFadeOutSinus(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 1);
}

void TWaveControl::_ActFadeOutSquareRoot(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 2);
}

void TWaveControl::_ActFadeOutSinusoid(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 3);
}

void TWaveControl::_ActFadeOutLog(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 4);
}

void TWaveControl::_ActFadeOutExp(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 5);
}

void TWaveControl::_ActFadeOutExpPlus(const TActionRegistry* ar)
{
  FadeCommand(ar, false, 6);
}

void TWaveControl::HistoryCommand(const TActionRegistry* ar, bool redo)
{
  const bool possible = m_document && (redo ? m_document->CanRedo() : m_document->CanUndo());
  if (!ExecutesCommand(ar, possible))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*m_document)))
    return;
  if (redo ? m_document->RedoOperation() : m_document->UndoOperation())
    m_document->UpdateViewTitles(false, true);
}

void TWaveControl::_ActUndo(const TActionRegistry* ar)
{
  HistoryCommand(ar, false);
}

void TWaveControl::_ActUndo2(const TActionRegistry* ar)
{
  HistoryCommand(ar, false);
}

void TWaveControl::_ActRedo(const TActionRegistry* ar)
{
  HistoryCommand(ar, true);
}

void TWaveControl::_ActRedo2(const TActionRegistry* ar)
{
  HistoryCommand(ar, true);
}

void TWaveControl::_ActPurgeUndo(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && (m_document->CanUndo() || m_document->CanRedo())))
    return;
  if (m_document->IsBeingProcessed())
    return;
  const TUndoHistoryResources freed = CountUndoHistoryResources(*m_document);
  auto threeDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')); };
  const QString question =
      QCoreApplication::translate(
          "TWaveControl",
          "Number of Undo Stages: %1\nNumber of Redo Stages: %2\nDynamic memory (RAM) that will become "
          "available: "
          "%3.%4 KB\nNumber of Temporary Files: %5\nDisk space that will become available: %6.%7 MB\n\nAre "
          "you "
          "sure you want to make this memory available and lose the current Undo/Redo stages?")
          .arg(freed.undoStages)
          .arg(freed.redoStages)
          .arg(freed.memoryBytes / 1000)
          .arg(threeDigits(freed.memoryBytes % 1000))
          .arg(freed.temporaryFiles)
          .arg(freed.diskBytes / 1000000)
          .arg(threeDigits(freed.diskBytes % 1000000 / 1000));
  if (!OkCancel(question))
    return;
  ClearUndoHistory(*m_document);
  if (auto* registry = const_cast<TActionRegistry*>(ar))
    registry->UpdateActions({"ActUndo", "ActUndo2", "ActRedo", "ActRedo2", "ActPurgeUndo"});
}
