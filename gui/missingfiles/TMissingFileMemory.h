#pragma once

#include "foundation/core/TFileName.h"

#include <QHash>
#include <QString>

// What the missing-files dialogs of one run of the program remember, in
// memory only: the folders last searched and last picked from, the state of
// "Search Sub-Folders", and where missing files were found before, so that
// a later montage whose files moved the same way finds them at once.
//
// Two tables learn from each found file: the folder it was expected in ->
// the folder it was found in, and the parts of those folders that differ in
// front of their common end ("/A/x/Song" found as "/B/y/Song" teaches the
// root "/A/x" -> "/B/y"). Folders are kept without a trailing "/". Main
// thread only.
class TMissingFileMemory
{
public:
  static TMissingFileMemory& Instance();

  // The folder of a file name, with native separators and without a
  // trailing "/" (except for the root itself).
  static QString FolderOf(const TFileName& name);

  // Learns from a missing file and the file found for it.
  void Learn(const TFileName& missingFile, const TFileName& foundFile);
  // Where a missing file may be now: in the folder learned for its folder
  // when there is one (whether or not the file is there), else below the
  // longest learned root that holds its folder, else nowhere (empty).
  TFileName LearnedLocation(const TFileName& missingFile) const;

  const QHash<QString, QString>& LearnedFolders() const { return m_folders; }
  const QHash<QString, QString>& LearnedRoots() const { return m_roots; }
  // Forgets everything; for tests.
  void Clear();

  TFileName lastSearchFolder;
  TFileName lastReplacementFolder;
  bool searchSubFolders = true;

private:
  QHash<QString, QString> m_folders;
  QHash<QString, QString> m_roots;
};
