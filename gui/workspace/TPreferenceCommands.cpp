// The commands that open the preferences, each on the page of its setting.
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ClipboardFiles.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TOpenDialogBackstage.h"
#include <QCoreApplication>

// Each opens the Preferences page on the sub-page of its setting.
void TMainWorkspace::_ActEditPreferences(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPageGeneralPreferences);
}

void TMainWorkspace::_ActEditGlobalPreferences(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPageGeneralPreferences);
}

void TMainWorkspace::_ActAudioStreamingSettings(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPageAudioConnections);
}

void TMainWorkspace::_ActEditShortcuts(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPageShortcuts);
}

void TMainWorkspace::_ActAudioPluginSettings(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPagePlugIns);
}

void TMainWorkspace::_ActRemoteControlDevices(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPageRemoteDevices);
}

void TMainWorkspace::_ActVariablesAndSnippets(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPageVariables);
}

void TMainWorkspace::_ActEditWavePreferences(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    ShowWavePreferences(this, TWavePreferencesDialog::kPageEditing);
}

void TMainWorkspace::_ActMontagePrefs(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenBackstagePage(kBackstagePreferences, kSubPageMontagePreferences);
}
