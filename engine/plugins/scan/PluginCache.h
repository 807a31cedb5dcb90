#pragma once

#include "engine/plugins/scan/TDllInFolder.h"
#include "foundation/core/TFileName.h"

#include <QStringList>

#include <cstdint>
#include <vector>

class TConfig;

// The plug-in cache and the retest list (stored formats, both in the
// settings root's "Cache/" folder):
//
// "Cache/plugin-cache-K.txt", a configuration whose root "PlugIns" holds one
// section per plug-in file, named by its full path, with the tags "Class"
// (empty while "Check" is set), "Vendor", "Categ", "dateTime", "PlugIn",
// "New", "ID", "Check", "QbxRT", "QbxOL", "Shell", "QbxVer" in that order and,
// for a shell, a section "PlugIns" with "Name8"[i], "Categ"[i], "UID"[i].
//
// "Cache/plugin-retest-K.txt", one full path per line, compared with the
// cache's paths without regard to case.
//
// K is the installation's key for the format tag "v4".
namespace PluginCache {

TFileName GetPluginCacheFile(const TFileName& settingsRoot);
TFileName GetPluginRetestFile(const TFileName& settingsRoot);

// Turns the cache text into entries. Nothing in the text is trusted: an
// entry whose values cannot be right (a shell kind other than 0, 1 or 2, a
// class other than "", "AE" or "OL", a path that is not absolute and not an
// internal pseudo-file) is left out and `damaged` is set, so that the scan
// rewrites the cache. Entries are not checked against the disk here.
std::vector<TDllInFolder> EntriesFromConfig(const TConfig& config, bool& damaged);
void EntriesToConfig(const std::vector<TDllInFolder>& entries, TConfig& config);

// What the start of the scan learns from the cache.
struct TReadResult
{
  std::vector<TDllInFolder> entries;
  QStringList nonPlugins; // paths whose "PlugIn" is clear
  bool existed = false;   // at least one entry was read
  bool dirty = false;     // the cache must be written back
};

// Reads the cache file and applies the reading rules: the retest list marks
// entries for a check, a clear-new-marks request clears "New", vanished
// files are dropped and files with a new date are checked again (internal
// pseudo-files are kept as they are). A missing, unreadable or damaged file
// gives what could be read and asks for a rewrite.
TReadResult Read(const TFileName& cacheFile, const QStringList& retest, bool clearNewMarks);

// Writes the entries crash-safely; false when the file cannot be written.
[[nodiscard]] bool Write(const TFileName& cacheFile, const std::vector<TDllInFolder>& entries,
                         QStringList* nonPlugins = nullptr);

QStringList ReadRetestList(const TFileName& retestFile);
[[nodiscard]] bool WriteRetestList(const TFileName& retestFile, const QStringList& paths);

// A file's modification time as the cache keeps it; 0 when it has none.
std::uint32_t ModificationTime(const TFileName& file);

} // namespace PluginCache
