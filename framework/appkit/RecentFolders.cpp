/*
 * Reads and updates the folder list in the start-up store.
 */
#include "framework/appkit/RecentFolders.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/WorkspaceOptions.h"

#include <QDir>
#include <QSettings>

namespace {
const char kKey[] = "RecentFolders";
}

QStringList RecentFolders()
{
  // Cutting here too makes a lowered limit count at once, before the next addition shortens the
  // stored list.
  return TAppSettings::OpenStartupStore()->value(kKey).toStringList().mid(
      0, WorkspaceOptions().maxRecentFolders);
}

void AddRecentFolder(const QString& folder)
{
  if (folder.isEmpty())
    return;
  const QString clean = QDir::cleanPath(folder);
  auto store = TAppSettings::OpenStartupStore();
  QStringList folders = store->value(kKey).toStringList();
  // Works on the cleaned path, so "/a/b/" and "/a/b" are one entry.
  folders.removeAll(clean);
  folders.prepend(clean);
  while (folders.size() > WorkspaceOptions().maxRecentFolders)
    folders.removeLast();
  store->setValue(kKey, folders);
}
