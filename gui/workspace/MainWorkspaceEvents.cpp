// The main window's answers to events that are not its own commands:
// closing, activation and focus, a new project state, files the file
// browser hands over and montage notifications.

#include "gui/workspace/TMainWorkspace.h"

#include "foundation/core/Logging.h"
#include "foundation/core/TEventPublisher.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TOpenArguments.h"
#include "framework/appkit/TProject.h"
#include "framework/shell/AppHooks.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/montage/LaterFileInsertion.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/WorkspaceMontage.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/IMontage.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"
#include "model/document/WaveCreation.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QSignalBlocker>

namespace {

// Remote-controllable parameters of the montage whose values a change sends
// to the devices: name and index.
struct TFeedback
{
  const char* name;
  int index;
};

struct TMontageChange
{
  QList<QByteArray> commands;
  QList<TFeedback> feedback;
  // Feedback goes first, and only for a non-zero notification value.
  bool feedbackFirstOnRealChange = false;
};

const QHash<int, TMontageChange>& MontageChangeTable()
{
  static const QHash<int, TMontageChange> table = [] {
    const QList<QByteArray> undo{"ActUndo",       "ActUndo2",           "ActRedo",
                                 "ActRedo2",      "ActMonUndoAll",      "ActMonUndoAllSinceSaving",
                                 "ActMonRedoAll", "ActMonClearHistory", "ActRevertToSavedDoc"};
    const QList<QByteArray> clipboard{"ActCutInMontage", "ActCopyInMontage", "ActPasteInMontage",
                                      "ActDeleteInMontage", "ActGroupClips"};
    const TMontageChange muteSolo{{"ActMuteTrack", "ActSoloTrack"},
                                  {{"MonMuteTrack", 0}, {"MonSoloTrack", 0}}};
    const TMontageChange clips{clipboard, {}};
    const TMontageChange split{clipboard + QList<QByteArray>{"ActSplitAtCursor", "ActSplitSelectedAtCursor"},
                               {}};
    const TMontageChange effects{{"ActMonFxRemove", "ActMonFxCopy", "ActMonFxCopyAll"}, {}};
    QHash<int, TMontageChange> t;
    t.insert(3, {undo, {}});
    t.insert(11, muteSolo);
    t.insert(12, muteSolo);
    t.insert(25, clips);
    t.insert(26, clips);
    t.insert(33, split);
    t.insert(34, split);
    t.insert(44, {{"ActDeselectMarkers"}, {}});
    t.insert(45, {{"ActLockClip", "ActTimeLockClip"}, {}});
    t.insert(46, {{"ActTimeLockClip"}, {}});
    t.insert(52, {{"ActMuteClip"}, {}});
    t.insert(54, effects);
    t.insert(67, effects);
    t.insert(56, {{"ActFocusOnPrevTrack", "ActFocusOnNextTrack", "ActMoveTrackUp", "ActMoveTrackDown"},
                  {{"TrackGain", 0}, {"TrackGain", 1}, {"MonMuteTrack", 0}, {"MonSoloTrack", 0}},
                  true});
    t.insert(66, {{"ActMonFxAdd", "ActMonFxBypassAll", "ActMonFxPaste", "ActMonFxPasteReplace"}, {}});
    t.insert(88, {{}, {{"TrackGain", 0}, {"TrackGain", 1}}});
    t.insert(99, {{"ActUpdateMontageRendering", "ActExchangeFile", "ActRenameFile", "ActSelectClipsUsingFile",
                   "ActOpenMontageFileLocation", "ActOpenMontageFileInSonmira"},
                  {}});
    t.insert(100, {{"ActDeleteSnapshot", "ActUpdateSnapshot", "ActSnapshotCursor", "ActSnapshotSelection",
                    "ActSnapshotRange", "ActSnapshotSelectedClips", "ActApplyWholeSnapshot"},
                   {}});
    t.insert(101, {{"ActRemoveGroup"}, {}});
    t.insert(102, {{"ActMonFxPaste", "ActMonFxPasteReplace"}, {}});
    t.insert(104, {{"ActEnvAfterFx"}, {}});
    t.insert(106, {{"ActShowLessTracks", "ActShowMoreTracks", "ActTrackZoom"}, {}});
    return t;
  }();
  return table;
}

void SendFeedback(const QList<TFeedback>& feedback)
{
  for (const TFeedback& f : feedback)
    g_shellRemoteServices->NotifyParameterChanged(QStringLiteral("AudioMontage"), QString::fromUtf8(f.name),
                                                  f.index);
}

// The kind an imported file is opened as: the one its name says (a montage,
// a podcast), else an audio file, which the audio-file kind identifies by
// its content.
TDocFactory* ImportedFileFactory(const TFileName& name)
{
  TDocFactory* guessed = TDocManager::Instance().GuessDocFactory(name);
  return guessed && !guessed->HasOption(TDocFactory::kDeclarative) ? guessed : WaveDocumentFactory();
}

} // namespace

QList<QByteArray> TMainWorkspace::CommandsOfMontageChange(int code)
{
  return MontageChangeTable().value(code).commands;
}

void TMainWorkspace::OnEvent(int code, long value, double, void*, TEventPublisher* publisher, int)
{
  if (!publisher || publisher->GetPublisherName() != QLatin1String("AudioMontage"))
    return;
  const auto found = MontageChangeTable().constFind(code);
  if (found == MontageChangeTable().constEnd())
    return;
  const TMontageChange& change = found.value();
  if (change.feedbackFirstOnRealChange) {
    if (value != 0)
      SendFeedback(change.feedback);
    GetActionRegistry()->UpdateActions(change.commands);
    return;
  }
  GetActionRegistry()->UpdateActions(change.commands);
  SendFeedback(change.feedback);
}

bool TMainWorkspace::BlinkMasterSectionIndicator()
{
  TAudioObjectWidget* view = ActiveAudioObjectWidget();
  if (!view || !GetActiveAudioObject())
    return false;
  m_blinkPhase = m_blinkPhase == 1 ? 0 : m_blinkPhase + 1;
  view->UpdateMasterSectionIndicator(m_blinkPhase == 0);
  return m_blinkPhase == 0;
}

void TMainWorkspace::closeEvent(QCloseEvent* event)
{
  if (LogQuitting().isInfoEnabled())
    qCInfo(LogQuitting()) << "Attempt: TMainWorkspace::closeEvent";
  TAppMainWindow::closeEvent(event);
  if (event->isAccepted())
    TProject::Instance().EndProject();
}

void TMainWorkspace::OnMainWindowActivationChange(bool active)
{
  TAppMainWindow::OnMainWindowActivationChange(active);
  if (QAction* activate = FindActivateAction()) {
    const QSignalBlocker blocker(activate);
    activate->setChecked(active);
  }
}

void TMainWorkspace::RefreshProjectWindows()
{
  InstantiateProjectTabGroups(true);
  HideBackstageView();
  _UpdateTitle();
}

void TMainWorkspace::_SetBestFocus()
{
  QWidget* target = nullptr;
  if (ActiveViewOfKind("AudioMontage"))
    target = GetFocusedMontageWidget();
  else if (ActiveViewOfKind("Wave"))
    target = GetFocusedWaveControl();
  else
    target = TView::Of(TDocManager::Instance().ActiveView());
  if (target)
    target->setFocus(Qt::OtherFocusReason);
}

bool TMainWorkspace::_WantedFiles(EFileAction action, EDocType type, const TFileNameList& files)
{
  if (action != kFileActionImport) {
    if (action != kFileActionOpen || files.isEmpty())
      return false;
    QList<TDocument*> documents;
    OpenFiles(files, nullptr, documents);
    // Files opened from the backstage's browser are shown, not covered.
    if (!documents.isEmpty())
      HideBackstageView();
    return !documents.isEmpty();
  }
  if (type == kDocTypeWave) {
    HideBackstageView();
    // Audio files are imported into the active montage, later, at its cursor
    // on its focused track; without one the request is not dropped silently.
    if (auto* montage = qobject_cast<IMontage*>(GetActiveAudioObject()))
      AddFilesToMontageLater(*montage, files, montage->GetCursor(), -1, montage->GetRippleMode(), false,
                             false);
    else
      InfoMessage(tr("Audio files are imported into an audio montage. Open or activate an audio montage "
                     "first, then import the files again."));
    return false;
  }
  TDocManager& manager = TDocManager::Instance();
  // "Unknown Audio" names no kind that makes documents: each file says what
  // it is, and audio the program cannot identify is opened as headerless
  // audio, with the question how to read it.
  TDocFactory* kind = manager.FindFactoryOfType(type);
  const bool kindOfEachFile = !kind || kind->HasOption(TDocFactory::kDeclarative);
  TOpenArguments askForHeaderless;
  askForHeaderless.flag3 = true; // ask how to read a file not identified
  askForHeaderless.flag4 = true; // and never read one as headerless unasked
  TProject& project = TProject::Instance();
  for (const TFileName& name : files) {
    TDocFactory* factory = kindOfEachFile ? ImportedFileFactory(name) : kind;
    const TResult<TDocument*> opened = manager.OpenDocument(
        factory, name, nullptr, TDocManager::kHidden, false, 0,
        factory == WaveDocumentFactory() ? &askForHeaderless : nullptr, TFilePlacement());
    if (!opened) {
      ShowError(opened.Error());
      continue;
    }
    TDocument* document = opened.Value();
    if (!project.IsDocumentReferencedAnywhere(document))
      project.InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  }
  HideBackstageView();
  return true;
}
