/*
 * Compares two sets of options field by field and converts the ignored folders to and from one
 * text, in which "A;;B;" is read as "A" and "B".
 */
#include "framework/shell/TSettingSyncOptions.h"

bool TSettingSyncOptions::operator==(const TSettingSyncOptions& other) const
{
  return presetMode == other.presetMode && preferenceMode == other.preferenceMode &&
         masterFolder == other.masterFolder && ignoredFolders == other.ignoredFolders &&
         syncOnce == other.syncOnce && syncAlways == other.syncAlways;
}

QString TSettingSyncOptions::GetIgnoredFoldersText() const
{
  return ignoredFolders.join(';');
}

void TSettingSyncOptions::SetIgnoredFoldersFromText(const QString& text)
{
  ignoredFolders = text.split(';', Qt::SkipEmptyParts);
}
