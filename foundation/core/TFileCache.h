#pragma once

#include "foundation/core/TFileName.h"

#include <QDateTime>

// Names of cached copies (decoded audio, shadow copies of files that must
// not be edited where they lie). A cached copy's name is derived from the
// source file's full name, size and modification time and the caller's
// flag, so a source that changed gets a new name and a stale copy is never
// taken for a valid one. Old copies are left to the cache cleaning of the
// application.

// What a cached copy stands for: the source file as it is now.
class TFileCacheInfo
{
public:
  // Reads the source's size and modification time now. flag is an
  // application-wide value that becomes part of the name.
  explicit TFileCacheInfo(const TFileName& source, bool flag = false);

  const TFileName& GetSource() const { return m_source; }
  int64_t GetSourceSize() const { return m_size; }
  const QDateTime& GetSourceTime() const { return m_time; }
  bool GetFlag() const { return m_flag; }

private:
  TFileName m_source;
  int64_t m_size;
  QDateTime m_time;
  bool m_flag;
};

// Gives cached copies their names in one folder.
class TFileCacheBuilder
{
public:
  // extension without point, or empty for none.
  explicit TFileCacheBuilder(const QString& folder, const QString& extension = QString());

  const QString& GetFolder() const { return m_folder; }
  // "<folder><title>-<16 hex digits>[.<extension>]": the title of the
  // source for people looking at the folder, the digits from the source's
  // name, size, time and the flag.
  TFileName GetEncodedFileName(const TFileCacheInfo& info) const;

private:
  QString m_folder;
  QString m_extension;
};
