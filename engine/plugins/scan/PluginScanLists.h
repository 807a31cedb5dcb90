#pragma once

#include <QStringList>

// The process-wide lists of the last scan that the plug-in settings dialogs
// show: every folder searched, the files found not to be plug-ins, and the
// paths to be examined again. Each is replaced by the next scan. Any thread.
namespace PluginScanLists {
QStringList SearchedFolders();
void SetSearchedFolders(const QStringList& folders);
QStringList NonPluginFiles();
void SetNonPluginFiles(const QStringList& files);
QStringList RetestList();
void SetRetestList(const QStringList& paths);
} // namespace PluginScanLists
