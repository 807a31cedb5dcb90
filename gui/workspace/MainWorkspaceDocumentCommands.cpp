// The main window's commands that open documents and the backstage pages.
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ClipboardFiles.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/podcast/NewPodcasts.h"
#include "gui/podcast/TPodcastOptionsDialog.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TOpenDialogBackstage.h"

#include <QCoreApplication>

namespace {

// The sub-page the command that sent the request names in its property, 0 when none.
int SubPageOfAction(const QObject* sender)
{
  // With no sender, or a sender without the property, the name stays empty and the document type
  // is 0.
  const QByteArray name = sender ? sender->property("_zid_BackstageSubPage").toByteArray() : QByteArray();
  const int docType = name.isEmpty() ? 0 : TDocManager::DocTypeFromName(name);
  return BackstageSubPageOfDocType(docType);
}

// A null registry stands for a direct call and lets the command run. Otherwise the registry is
// told that the command is available and decides whether this call executes it.
bool Executes(const TActionRegistry* registry)
{
  return !registry || registry->IsExecuteContext(true);
}

} // namespace

// The factory argument is not used. The opened documents are appended to the caller's list before
// any message is shown, so a failure of one file does not lose the others; each failure gets its
// own message and the warnings follow together.
void TMainWorkspace::OpenFiles(const QList<TFileName>& names, TDocFactory*, QList<TDocument*>& documents)
{
  QList<TError> failures;
  QStringList warnings;
  documents << TDocManager::Instance().OpenMultipleFiles(names, TDocManager::kVisible,
                                                         TFilePlacement::DefaultValid(), failures, &warnings);
  for (const TError& failure : failures)
    ShowError(failure);
  ShowWarnings(warnings);
}

void TMainWorkspace::OpenBackstagePage(int page, int subPage)
{
  m_backstage->OpenPage(page, subPage);
}

void TMainWorkspace::_ActNew(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageNew, 0);
}

void TMainWorkspace::_ActOpen(const TActionRegistry* registry)
{
  if (!Executes(registry))
    return;
  // The kind named by the sending command wins, then the kind of the active document, and with
  // neither the sub-page stays 0. The sender is read here because Qt knows it only while the slot
  // runs.
  int subPage = SubPageOfAction(sender());
  if (subPage == 0)
    if (const int docType = ActiveDocType())
      subPage = BackstageSubPageOfDocType(docType);
  // The user may want the system's file selector for the Open command.
  if (GeneralPreferences().useStandardOpenDialogForShortcut) {
    // The temporary object takes the same page and sub-page as the backstage would, but only for
    // this one call; m_backstage is left untouched.
    TOpenDialogBackstage().OpenPage(kBackstageOpen, subPage);
    return;
  }
  OpenBackstagePage(kBackstageOpen, subPage);
}

void TMainWorkspace::_ActOpenWave(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageOpen, kSubPageWave);
}

void TMainWorkspace::_ActOpenMontage(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageOpen, kSubPageAudioMontage);
}

void TMainWorkspace::_ActOpenPodcast(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageOpen, kSubPagePodcast);
}

void TMainWorkspace::_ActOpenClipboardFiles(const TActionRegistry* registry)
{
  // The command is available only while the clipboard holds files, so its state has to be asked
  // anew when the clipboard changes.
  if (registry && !registry->IsExecuteContext(ClipboardHasFiles()))
    return;
  QList<TError> failures;
  OpenClipboardFiles(failures);
  for (const TError& failure : failures)
    ShowError(failure);
}

void TMainWorkspace::_ActImportSpecialAudioFile(const TActionRegistry* registry)
{
  if (!Executes(registry))
    return;
  TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(kDocTypeWave);
  if (!factory)
    return;
  TFileSelector selector(TFileSelector::kOpen);
  selector.SetCaption(QCoreApplication::translate("TAction", "Unknown Audio File..."));
  // Such a file has no known extension: every file is offered first.
  const TFileNameFilterSet filters = factory->GetFileOpenFilter(1);
  selector.SetFilters(filters);
  // qMax turns a negative index into 0, so the first filter is preselected if the search for "any"
  // gives no valid position.
  selector.SetSelectedFilter(qMax(0, filters.FindFilterIndexFromIntName(QStringLiteral("any"))));
  // The slash at the end makes the start name a folder with no file name after it. Without a
  // stored open path the selector keeps its own start.
  if (!factory->GetOpenPath().isEmpty())
    selector.SetStartName(TFileName(factory->GetOpenPath() + QLatin1Char('/')));
  // Only the first of the selected files is opened.
  if (selector.Select() && !selector.GetFileNames().isEmpty())
    OpenAsSpecialAudioFile(this, selector.GetFileNames().first(), true);
}

// Documents made from templates are not built yet: the New page offers the kinds.
void TMainWorkspace::_ActNewWave(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageNew, kSubPageWave);
}

void TMainWorkspace::_ActNewMontage(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageNew, kSubPageAudioMontage);
}

void TMainWorkspace::_ActNewPodcast(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenNewPodcast();
}

void TMainWorkspace::_ActPodcastOptions(const TActionRegistry* registry)
{
  if (Executes(registry))
    RunPodcastOptionsDialog(this, false);
}

void TMainWorkspace::_ActSaveAsBk(const TActionRegistry* registry)
{
  // Saving needs something to save, so the registry is told that the command is available only
  // with an active view. A direct call with a null registry skips that test and opens the page
  // anyway.
  if (!registry || registry->IsExecuteContext(TDocManager::Instance().ActiveView() != nullptr))
    OpenBackstagePage(kBackstageSaveAs, 0);
}

void TMainWorkspace::_ActImportBk(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageImport, 0);
}

void TMainWorkspace::_ActExportBk(const TActionRegistry* registry)
{
  // The same condition as for Save As: an active view is needed when a registry asks.
  if (!registry || registry->IsExecuteContext(TDocManager::Instance().ActiveView() != nullptr))
    OpenBackstagePage(kBackstageExport, 0);
}

void TMainWorkspace::_ActTools(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kBackstageTools, 0);
}

void TMainWorkspace::_ActToggleBackstageView(const TActionRegistry* r)
{
  if (Executes(r))
    m_backstage->Toggle();
}

void TMainWorkspace::_ActSwitchToControlWindow(const TActionRegistry* r)
{
  // Toggle would hide a backstage that is already shown, so it runs only while hidden. Executes
  // stands first so that the registry gets its answer in either state.
  if (Executes(r) && !m_backstage->IsVisible())
    m_backstage->Toggle();
}

void TMainWorkspace::ActivateRibbonTab(const TActionRegistry* r, int index)
{
  if (!Executes(r))
    return;
  // Both the edit area and its ribbon may be absent; the command then does nothing although it was
  // reported as available.
  if (TAbstractRibbon* ribbon = m_editArea ? m_editArea->Ribbon() : nullptr)
    ribbon->ActivateTab(index, true);
}

void TMainWorkspace::_ActFolderPref(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kBackstagePreferences, kSubPageFolders);
}
