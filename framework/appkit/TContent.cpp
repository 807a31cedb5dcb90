/*
 * Turns a set of categories into one text key, so that a priority is found whatever order the set
 * yields its members in.
 */
#include "framework/appkit/TContent.h"

#include <algorithm>

QHash<QByteArray, TContent> g_tabPanelRegistry;
QHash<QByteArray, int> g_tabPanelSortPriority;

QByteArray TagSortKey(QList<QByteArray> categories)
{
  // Unique drops only neighbouring repeats, hence the sort first: Wave, File, Wave gives
  // "File|Wave|".
  std::sort(categories.begin(), categories.end());
  categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
  QByteArray key;
  for (const QByteArray& c : categories)
    key += c + '|';
  return key;
}

TContent FindTabPanelContent(const QByteArray& name)
{
  return g_tabPanelRegistry.value(name);
}

int TabPanelSortPriority(const TContent& content)
{
  return g_tabPanelSortPriority.value(TagSortKey(content.categories.values()), 0);
}
