#pragma once

#include "engine/plugins/organize/TPluginMenuOptions.h"
#include "engine/plugins/organize/TPluginUserSettings.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// Where the start-up scan looks for plug-ins and how plug-ins are hosted:
// the values of the setting "PluginSettings" beside the menu options.
struct TPluginSearchSettings
{
  bool useSharedQbxFolder = true;                      // "useSharedQbxFolder"
  bool fastQbxGraphics = true;                         // "fastQbxGraphics"
  bool keepPluginsLoadedUntilExit = false;             // "KeepPluginsLoadedUntilExit2"
  int knobMode = 2;                                    // "knobMode": 0 circular, 1 relative, 2 linear
  QString ignoredFolders64 = QStringLiteral("Ignore"); // folder names separated by ";"
  TFileName extraQbxFolder64[3];
  // Older variants, read and written unchanged.
  QString ignoredFolders;
  TFileName extraQbxFolder[3];

  bool operator==(const TPluginSearchSettings& other) const;
};

// The process-wide values (main thread). Filled when the named settings are
// read at start-up, written when they are saved.
TPluginUserSettingsTable& PluginUserSettingsTable();
TPluginMenuOptions& PluginMenuOptions();
TPluginSearchSettings& PluginSearchSettings();
// "clearNewPlugins" (setting "PluginSettings1"): while set, no plug-in is new.
bool& ClearNewPluginsFlag();
// Whether the menu options were read from the settings file; false until
// then, and every plug-in menu shows its Favorites submenu meanwhile.
bool WasPluginMenuOptionsRead();

// A copy of the plug-in's settings; the first request for a key makes its
// entry, with the defaults that its registry entry (when it has one) gives.
TPluginUserSettings GetPluginUserSettings(const QByteArray& key);
void SetPluginUserSettings(const QByteArray& key, const TPluginUserSettings& settings);

// The section "pluginMenuOptions" (or another name): the per-plug-in table
// in "Opt", then the menu option values. The reader answers false when the
// section is missing and changes nothing then; it marks the options read in
// any case.
void WritePluginMenuOptions(const TPluginMenuOptions& options, TTaggedOutputStream& stream,
                            const char* section);
bool ReadPluginMenuOptions(TPluginMenuOptions& options, TTaggedInputStream& stream, const char* section);

// The whole content of "Preferences/PluginSettings.dat".
void WritePluginSettings(TTaggedOutputStream& stream);
void ReadPluginSettings(TTaggedInputStream& stream);

// Reads a plug-in settings file into the process-wide values. A file that
// cannot be read is refused with the user's text naming it, and every value
// stays as it was. A missing file is no error (nothing changes).
TStatus LoadPluginSettingsFile(const QString& file);
// Writes the settings file now ("Preferences/PluginSettings.dat" under the
// settings root).
TStatus SavePluginSettings();
QString GetPluginSettingsFileName();

// True while the menu options are unread; otherwise whether some favourite
// is also in a menu.
bool HasFavoritePlugins();
