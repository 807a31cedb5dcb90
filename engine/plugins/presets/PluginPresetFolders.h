#pragma once

#include <QByteArray>
#include <QString>

// Where the presets of one plug-in live: a base folder, then a folder of
// its vendor and one of its name. User presets of version 3 plug-ins go
// where other hosts look for them too (the user's "Audio/Presets", or the
// system-wide folder when the settings are kept for all users); the presets
// of every other plug-in stay under "Presets/Plugins" of the active
// settings root. Only version 3 plug-ins have factory presets.
namespace PluginPresets {

// The system-wide audio presets folder that plug-ins install their factory
// presets into: "/usr/share/sonmira/presets".
QString SystemPresetRoot();
// For tests: another system folder (empty: back to the standard one).
void SetSystemPresetRoot(const QString& folder);

// The folder of the plug-in's presets, without a trailing "/"; empty when
// there is none (factory presets of a plug-in that installed none, or of a
// type that has none). With baseOnly, the base folder alone.
QString Folder(const QString& pluginName, const QString& vendor, bool factory, int type,
               bool baseOnly = false);

// The vendor and name parts of the folder, made valid file names (every
// character a file name cannot hold becomes "-").
QString VendorFolderName(const QString& vendor);
QString PluginFolderName(const QString& pluginName, int type);

// The key under which the folder last used by the plug-in's save dialogs is
// registered: "Preset-" and the plug-in name.
QString RegisteredPathKey(const QString& pluginName);

} // namespace PluginPresets
