/*
 * Derives the category renaming map from its two source lists, compares option records and moves
 * them through tagged streams. Writer and reader share one set of short tags, so a tag changed on
 * one side must change on the other. The map itself is never written; the reader rebuilds it once
 * both lists are in. Code that edits the lists directly has to call the rebuild too, or
 * MapCategory keeps answering from the old rows.
 */
#include "engine/plugins/organize/TPluginMenuOptions.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

void TPluginMenuOptions::RebuildCategoryMap()
{
  // Without the clear, a renaming whose row was removed or emptied would stay in force.
  categoryMap.clear();
  // Surplus rows of the longer list are ignored. Originals "EQ", "Dyn", "Rev" with modified
  // "Equalizer", "Dyn" give two rows and one entry, EQ to Equalizer, since the second row changes
  // nothing.
  const int rows = qMin(originalCategories.size(), modifiedCategories.size());
  for (int i = 0; i < rows; ++i) {
    const QString& original = originalCategories[i];
    const QString& modified = modifiedCategories[i];
    if (!original.isEmpty() && !modified.isEmpty() && original != modified)
      categoryMap.insert(original, modified);
  }
}

// The map can be left out because it follows from the two lists, which are compared row by row and
// in order. A new option has to be added here, in the writer and in the reader.
bool TPluginMenuOptions::operator==(const TPluginMenuOptions& other) const
{
  return sortMode == other.sortMode && compressHierarchy == other.compressHierarchy &&
         compressionThreshold == other.compressionThreshold && prefixMinimum == other.prefixMinimum &&
         recentSize == other.recentSize && recentPerContext == other.recentPerContext &&
         mergeSingleSubmenus == other.mergeSingleSubmenus && prefixSubmenus == other.prefixSubmenus &&
         useRecentSubmenu == other.useRecentSubmenu && originalCategories == other.originalCategories &&
         modifiedCategories == other.modifiedCategories;
}

void WritePluginMenuOptionValues(const TPluginMenuOptions& options, TTaggedOutputStream& stream)
{
  stream.SetValue(options.sortMode, "Srt");
  stream.SetValue(options.compressHierarchy, "chi");
  stream.SetValue(options.compressionThreshold, "cth");
  stream.SetValue(options.prefixMinimum, "mis");
  stream.SetValue(options.recentSize, "nrp");
  stream.SetValue(options.recentPerContext, "lpc");
  stream.SetValue(options.useRecentSubmenu, "ure");
  stream.SetValue(options.mergeSingleSubmenus, "msf");
  stream.SetValue(options.prefixSubmenus, "apm");
  stream.SetValue(options.originalCategories, "org");
  stream.SetValue(options.modifiedCategories, "mod");
}

void ReadPluginMenuOptionValues(TPluginMenuOptions& options, TTaggedInputStream& stream)
{
  // Each field's current value is passed as the fallback for its tag, so the caller decides the
  // defaults by what the record holds beforehand.
  options.sortMode = stream.GetValue(options.sortMode, "Srt");
  options.compressHierarchy = stream.GetValue(options.compressHierarchy, "chi");
  options.compressionThreshold = stream.GetValue(options.compressionThreshold, "cth");
  options.prefixMinimum = stream.GetValue(options.prefixMinimum, "mis");
  options.recentSize = stream.GetValue(options.recentSize, "nrp");
  options.recentPerContext = stream.GetValue(options.recentPerContext, "lpc");
  options.useRecentSubmenu = stream.GetValue(options.useRecentSubmenu, "ure");
  options.mergeSingleSubmenus = stream.GetValue(options.mergeSingleSubmenus, "msf");
  options.prefixSubmenus = stream.GetValue(options.prefixSubmenus, "apm");
  options.originalCategories = stream.GetValue(options.originalCategories, "org");
  options.modifiedCategories = stream.GetValue(options.modifiedCategories, "mod");
  // Must come after both lists are read, as it pairs them row by row.
  options.RebuildCategoryMap();
}
