// The main window's answers to events that are not its own commands:
// closing, activation and focus, a new project state, files the file
// browser hands over.

#include "gui/workspace/TMainWorkspace.h"

#include "foundation/core/Logging.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TOpenArguments.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/montage/LaterFileInsertion.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/WorkspaceMontage.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"
#include "model/document/WaveCreation.h"
#include "model/montage/IMontage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

// The kind an imported file is opened as: the one its name says (a montage,
// a podcast), else an audio file, which the audio-file kind identifies by
// its content.
TDocFactory* ImportedFileFactory(const TFileName& name)
{
  TDocFactory* guessed = TDocManager::Instance().GuessDocFactory(name);
  return guessed && !guessed->HasOption(TDocFactory::kDeclarative) ? guessed : WaveDocumentFactory();
}

} // namespace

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
