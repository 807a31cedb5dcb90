/*
 * Turns the preference commands into requests to the main window. Most ask it for the backstage
 * view's Preferences page with a fixed sub-page, while the audio file preferences open a dialog of
 * their own. With a registry, a slot acts only if IsExecuteContext(true) agrees.
 */
#include "gui/workspace/TPreferenceCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/workspace/TMainWorkspace.h"

// Each opens the Preferences page on the sub-page of its setting.
void TPreferenceCommands::_ActEditPreferences(const TActionRegistry* r)
{
  // A null registry means a direct call from code and runs at once; testing it first also keeps
  // the null from being dereferenced.
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPageGeneralPreferences);
}

void TPreferenceCommands::_ActEditGlobalPreferences(const TActionRegistry* r)
{
  // Same target as _ActEditPreferences, so a change to the general sub-page has to be made in
  // both.
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPageGeneralPreferences);
}

void TPreferenceCommands::_ActAudioStreamingSettings(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPageAudioConnections);
}

void TPreferenceCommands::_ActEditShortcuts(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPageShortcuts);
}

void TPreferenceCommands::_ActAudioPluginSettings(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPagePlugIns);
}

void TPreferenceCommands::_ActRemoteControlDevices(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPageRemoteDevices);
}

void TPreferenceCommands::_ActVariablesAndSnippets(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPageVariables);
}

void TPreferenceCommands::_ActEditWavePreferences(const TActionRegistry* r)
{
  // Goes round OpenBackstagePage, so replacing the window's backstage view does not affect this
  // command.
  if (!r || r->IsExecuteContext(true))
    ShowWavePreferences(&Window(), TWavePreferencesDialog::kPageEditing);
}

void TPreferenceCommands::_ActMontagePrefs(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    Window().OpenBackstagePage(kBackstagePreferences, kSubPageMontagePreferences);
}
