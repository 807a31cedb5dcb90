#pragma once

#include "foundation/core/TResult.h"

#include <QString>
#include <QStringList>

// What the last start-up scan left for the plug-in settings: the folders it
// searched, the files it found that are no loadable plug-ins, and the files
// waiting to be evaluated again at the next start. The scan's own lists hold
// them; until it ran they are empty.
struct TPluginScanResults
{
  QStringList searchedFolders;
  QStringList nonPluginFiles;
  QStringList retestFiles;
};
TPluginScanResults PluginScanResults();
void SetPluginScanResults(const TPluginScanResults& results);

// The files of the scan under the active settings root. The ignore list with the
// fallback is the factory list when the user has none.
QString GetPluginIgnoreListFile(bool withFallback);
QString GetPluginCacheFile();
QString GetPluginRetestFile();

// Replaces the retest file with the paths, one per line; with none, the file
// is removed, so earlier requests are withdrawn. Fails with the user's text
// when the file cannot be removed or written.
TStatus WritePluginRetestFile(const QStringList& paths);
// Removes the plug-in cache, also when read-only; a missing file is no error.
TStatus DeletePluginCacheFile();
// Writes the user's ignore list (never the factory one).
TStatus WritePluginIgnoreList(const QByteArray& text);
