// The main window's commands that open documents and the backstage pages.
#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TFileSelector.h"
#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceBackstage.h"

#include <QCoreApplication>

namespace {

enum EBackstagePage
{
  kPageNew = 0,
  kPageOpen = 1,
  kPageImport = 2,
  kPageSaveAs = 3,
  kPageExport = 5,
  kPageTools = 6,
  kPagePreferences = 8,
};
// The sub-pages of the kinds of documents.
constexpr int kSubPageAudioFiles = 1, kSubPageMontages = 2, kSubPagePodcasts = 9;

// The sub-page the command that sent the request names in its property, 0 when none.
int SubPageOfAction(const QObject* sender)
{
  const QByteArray name = sender ? sender->property("_zid_BackstageSubPage").toByteArray() : QByteArray();
  const int docType = name.isEmpty() ? 0 : TDocManager::DocTypeFromName(name);
  return docType ? g_workspaceBackstage->SubPageOfDocType(docType) : 0;
}

bool Executes(const TActionRegistry* registry)
{
  return !registry || registry->IsExecuteContext(true);
}

} // namespace

void TMainWorkspace::OpenFiles(const QList<TFileName>& names, TDocFactory*, QList<TDocument*>& documents)
{
  documents << TDocManager::Instance().OpenMultipleFiles(names, TDocManager::kVisible, true,
                                                         TFilePlacement::DefaultValid());
}

void TMainWorkspace::OpenBackstagePage(int page, int subPage)
{
  g_workspaceBackstage->OpenPage(page, subPage);
}

void TMainWorkspace::_ActNew(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageNew, 0);
}

void TMainWorkspace::_ActOpen(const TActionRegistry* registry)
{
  if (!Executes(registry))
    return;
  int subPage = SubPageOfAction(sender());
  if (subPage == 0)
    if (const int docType = ActiveDocType())
      subPage = g_workspaceBackstage->SubPageOfDocType(docType);
  OpenBackstagePage(kPageOpen, subPage);
}

void TMainWorkspace::_ActOpenWave(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageOpen, kSubPageAudioFiles);
}

void TMainWorkspace::_ActOpenMontage(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageOpen, kSubPageMontages);
}

void TMainWorkspace::_ActOpenPodcast(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageOpen, kSubPagePodcasts);
}

void TMainWorkspace::_ActOpenClipboardFiles(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(TDocManager::ClipboardHasFiles()))
    return;
  TDocManager::Instance().OpenClipboardFiles();
}

void TMainWorkspace::_ActImportSpecialAudioFile(const TActionRegistry* registry)
{
  if (!Executes(registry))
    return;
  TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(kDocTypeWave);
  if (!factory)
    return;
  TFileSelector selector(this, TFileSelector::kOpen);
  selector.SetCaption(QCoreApplication::translate("TAction", "Unknown Audio File..."));
  // Such a file has no known extension: every file is offered first.
  const TFileNameFilterSet filters = factory->GetFileOpenFilter(1);
  selector.SetFilters(filters);
  selector.SetSelectedFilter(qMax(0, filters.FindFilterIndexFromIntName(QStringLiteral("any"))));
  if (!factory->GetOpenPath().isEmpty())
    selector.SetStartName(TFileName(factory->GetOpenPath() + QLatin1Char('/')));
  if (selector.Select() && !selector.GetFileNames().isEmpty())
    OpenAsSpecialAudioFile(this, selector.GetFileNames().first(), true);
}

// Documents made from templates are not built yet: the New page offers the kinds.
void TMainWorkspace::_ActNewWave(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageNew, kSubPageAudioFiles);
}

void TMainWorkspace::_ActNewMontage(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageNew, kSubPageMontages);
}

void TMainWorkspace::_ActSaveAsBk(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(TDocManager::Instance().ActiveView() != nullptr))
    OpenBackstagePage(kPageSaveAs, 0);
}

void TMainWorkspace::_ActImportBk(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageImport, 0);
}

void TMainWorkspace::_ActExportBk(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(TDocManager::Instance().ActiveView() != nullptr))
    OpenBackstagePage(kPageExport, 0);
}

void TMainWorkspace::_ActTools(const TActionRegistry* registry)
{
  if (Executes(registry))
    OpenBackstagePage(kPageTools, 0);
}

void TMainWorkspace::_ActToggleBackstageView(const TActionRegistry* r)
{
  if (Executes(r))
    g_workspaceBackstage->Toggle();
}

void TMainWorkspace::_ActSwitchToControlWindow(const TActionRegistry* r)
{
  if (Executes(r) && !g_workspaceBackstage->IsVisible())
    g_workspaceBackstage->Toggle();
}

void TMainWorkspace::ActivateRibbonTab(const TActionRegistry* r, int index)
{
  if (!Executes(r))
    return;
  if (TAbstractRibbon* ribbon = m_editArea ? m_editArea->Ribbon() : nullptr)
    ribbon->ActivateTab(index, true);
}

// Each opens the Preferences page on the sub-page of its setting.
void TMainWorkspace::_ActEditPreferences(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 11);
}
void TMainWorkspace::_ActEditGlobalPreferences(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 11);
}
void TMainWorkspace::_ActAudioStreamingSettings(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 12);
}
void TMainWorkspace::_ActEditShortcuts(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 13);
}
void TMainWorkspace::_ActAudioPluginSettings(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 14);
}
void TMainWorkspace::_ActRemoteControlDevices(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 15);
}
void TMainWorkspace::_ActFolderPref(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 16);
}
void TMainWorkspace::_ActVariablesAndSnippets(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 17);
}
void TMainWorkspace::_ActEditWavePreferences(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 19);
}
void TMainWorkspace::_ActMontagePrefs(const TActionRegistry* r)
{
  if (Executes(r))
    OpenBackstagePage(kPagePreferences, 20);
}
