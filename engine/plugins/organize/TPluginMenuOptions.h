#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TTaggedInputStream;
class TTaggedOutputStream;

// How the plug-in selection menus are shaped: their hierarchy, the
// compression of small submenus, prefix submenus, the recently used
// submenu and the renaming of categories. One process-wide record; the
// settings dialog works on a copy.
struct TPluginMenuOptions
{
  // 0 by category, 1 by category then vendor, 2 by vendor, 3 by vendor then
  // category; anything else gives no vendor or category levels.
  int sortMode = 3;                    // "Srt"
  bool compressHierarchy = true;       // "chi"
  int compressionThreshold = 25;       // "cth"
  int prefixMinimum = 2;               // "mis"
  int recentSize = 20;                 // "nrp"
  bool recentPerContext = true;        // "lpc"
  bool mergeSingleSubmenus = true;     // "msf"
  bool prefixSubmenus = true;          // "apm"
  bool useRecentSubmenu = true;        // "ure"
  QHash<QString, QString> categoryMap; // not stored: made from the two lists
  QStringList originalCategories;      // "org"
  QStringList modifiedCategories;      // "mod"

  // Maps each original to its modified text, over the rows both lists have,
  // for the rows whose two texts are non-empty and differ (a later row
  // replaces an earlier one of the same original).
  void RebuildCategoryMap();
  // The category as the menus show it.
  QString MapCategory(const QString& category) const { return categoryMap.value(category, category); }

  // All fields but the category map.
  bool operator==(const TPluginMenuOptions& other) const;
  bool operator!=(const TPluginMenuOptions& other) const { return !(*this == other); }
};

// The options part of a "pluginMenuOptions" section, at the stream's current
// section (the per-plug-in table is written by the settings file around it).
void WritePluginMenuOptionValues(const TPluginMenuOptions& options, TTaggedOutputStream& stream);
void ReadPluginMenuOptionValues(TPluginMenuOptions& options, TTaggedInputStream& stream);
