#include "gui/missingfiles/TMissingFileMemory.h"

TMissingFileMemory& TMissingFileMemory::Instance()
{
  static TMissingFileMemory memory;
  return memory;
}

QString TMissingFileMemory::FolderOf(const TFileName& name)
{
  TFileName folder(name.GetPath());
  folder.EnsureNativeSeparators();
  QString text = folder.qString();
  while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
    text.chop(1);
  return text;
}

void TMissingFileMemory::Learn(const TFileName& missingFile, const TFileName& foundFile)
{
  const QString missing = FolderOf(missingFile);
  const QString found = FolderOf(foundFile);
  if (missing == found)
    return;
  m_folders.insert(missing, found);

  // Backwards over the common end of the two folders, one character at a
  // time, ignoring case; the last "/" that matched ends the common part.
  const int length = qMin(missing.size(), found.size());
  int lastSlash = 0; // position counted from the end, 1 = last character
  for (int position = 1; position <= length; ++position) {
    const QChar a = missing.at(missing.size() - position).toUpper();
    const QChar b = found.at(found.size() - position).toUpper();
    if (a != b) {
      if (position >= 2 && lastSlash > 0) {
        const QString missingRoot = missing.left(missing.size() - lastSlash);
        const QString foundRoot = found.left(found.size() - lastSlash);
        if (missingRoot != foundRoot && !missingRoot.isEmpty())
          m_roots.insert(missingRoot, foundRoot);
      }
      return;
    }
    if (a == QLatin1Char('/'))
      lastSlash = position;
  }
  // The whole shorter folder is the common end: no root to learn.
}

TFileName TMissingFileMemory::LearnedLocation(const TFileName& missingFile) const
{
  const QString folder = FolderOf(missingFile);
  const QString title = missingFile.GetTitleQ(true);
  const auto inFolder = [&title](const QString& where) {
    return TFileName(where.endsWith(QLatin1Char('/')) ? where + title : where + QLatin1Char('/') + title);
  };
  const auto learned = m_folders.constFind(folder);
  if (learned != m_folders.constEnd() && !learned.value().isEmpty())
    return inFolder(learned.value());
  // Roots hold whole folder elements: "/A/x" holds "/A/x/Song", not "/A/xyz".
  QString bestRoot;
  for (auto root = m_roots.constBegin(); root != m_roots.constEnd(); ++root) {
    const QString& key = root.key();
    const bool holds =
        folder == key || folder.startsWith(key.endsWith(QLatin1Char('/')) ? key : key + QLatin1Char('/'));
    if (holds && key.size() > bestRoot.size())
      bestRoot = key;
  }
  if (bestRoot.isEmpty())
    return {};
  return inFolder(m_roots.value(bestRoot) + folder.mid(bestRoot.size()));
}

void TMissingFileMemory::Clear()
{
  m_folders.clear();
  m_roots.clear();
  lastSearchFolder.Clear();
  lastReplacementFolder.Clear();
  searchSubFolders = true;
}
