#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

// The replacements chosen for missing plug-ins in earlier runs: from a
// missing plug-in's key to its replacement's key. Stored in
// "Preferences/PluginRemappingHistory.dat" of the active settings root, a
// binary tagged stream with the header "PluginsRemappingHistory" and one
// section "sta" holding the pairs as "key" and "val" with the indexes 0, 1,
// 2, ... Main thread.
namespace PluginRemappingHistory {

using THistory = QHash<QByteArray, QByteArray>;

// The process-wide history, loaded by the first dialog that finds it empty.
THistory& History();

QString FileName();

// The pairs of the stored bytes, up to the first missing or empty "key",
// whose replacement passes isRegistered. Another header, or bytes that are
// not a tagged stream, give nothing.
THistory FromBytes(const QByteArray& bytes, const std::function<bool(const QByteArray&)>& isRegistered);
QByteArray ToBytes(const THistory& history);

// Reads the file into the history (a file that cannot be read leaves it
// empty); replacements must be registered in the audio engine's registry.
void Load();
// Writes the history, creating the folder when needed; false on failure,
// which the dialog ignores.
bool Save();

} // namespace PluginRemappingHistory
