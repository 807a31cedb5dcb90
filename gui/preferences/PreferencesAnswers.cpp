#include "gui/preferences/PreferencesAnswers.h"

#include "gui/preferences/AudioDefaults.h"
#include "gui/preferences/GeneralPreferences.h"

void InstallPreferencesAnswers()
{
  // The documents read the editor's defaults of the global preferences.
  PublishEditorDefaults();
}

void RemovePreferencesAnswers() {}
