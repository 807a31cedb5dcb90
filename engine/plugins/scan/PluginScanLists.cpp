/*
 * Holds three string lists in one function-local object, created on first use. The public
 * functions pass a member pointer to Get or Set, which do the locking, so a new list needs only a
 * field and two wrappers.
 */
#include "engine/plugins/scan/PluginScanLists.h"

#include <mutex>

namespace {

struct TLists
{
  std::mutex mutex;
  QStringList searched;
  QStringList nonPlugins;
  QStringList retest;
};

TLists& Lists()
{
  static TLists s_lists;
  return s_lists;
}

QStringList Get(QStringList TLists::*list)
{
  // The return value is copied before the guard unlocks, so callers never share the stored list.
  std::lock_guard<std::mutex> guard(Lists().mutex);
  return Lists().*list;
}

void Set(QStringList TLists::*list, const QStringList& value)
{
  std::lock_guard<std::mutex> guard(Lists().mutex);
  Lists().*list = value;
}

} // namespace

namespace PluginScanLists {
QStringList SearchedFolders()
{
  return Get(&TLists::searched);
}
void SetSearchedFolders(const QStringList& folders)
{
  Set(&TLists::searched, folders);
}
QStringList NonPluginFiles()
{
  return Get(&TLists::nonPlugins);
}
void SetNonPluginFiles(const QStringList& files)
{
  Set(&TLists::nonPlugins, files);
}
QStringList RetestList()
{
  return Get(&TLists::retest);
}
void SetRetestList(const QStringList& paths)
{
  Set(&TLists::retest, paths);
}
} // namespace PluginScanLists
