/*
 * Writes a set of files under interim names and swaps them in together. Create notes each name in
 * m_names, Commit renames in that order, and the destructor uses the same list to remove what an
 * uncommitted set left behind. WriteWhole is Create with the contents written at once.
 */
#include "engine/cd/devo/DevoImageFileSet.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kPartSuffix[] = ".part";

} // namespace

TDevoImageFileSet::TDevoImageFileSet(const QString& folder) : m_folder(folder) {}

TDevoImageFileSet::~TDevoImageFileSet()
{
  if (!m_committed)
    for (const QString& name : m_names)
      QFile::remove(PartPath(name));
}

TDevoFailure TDevoImageFileSet::Create(const QString& name, QFile& file)
{
  // Noted before the open, so that the destructor also removes a file whose opening or writing
  // failed.
  m_names << name;
  file.setFileName(PartPath(name));
  // Unbuffered: the audio goes down in pieces far larger than a buffer.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    return Failure(name, file.errorString());
  return {};
}

TDevoFailure TDevoImageFileSet::WriteWhole(const QString& name, const QByteArray& bytes)
{
  QFile file;
  if (TDevoFailure failure = Create(name, file); failure.IsFailure())
    return failure;
  if (file.write(bytes) != bytes.size() || !file.flush())
    return Failure(name, file.errorString());
  return {};
}

TDevoFailure TDevoImageFileSet::Commit(const QStringList& earlier)
{
  // A name that is in both lists is left alone here: the rename below replaces it.
  for (const QString& stale : earlier)
    if (!m_names.contains(stale))
      QFile::remove(QDir(m_folder).filePath(stale));
  for (const QString& name : m_names) {
    const QByteArray from = QFile::encodeName(PartPath(name));
    const QByteArray to = QFile::encodeName(QDir(m_folder).filePath(name));
    // rename() replaces the old file at once: no moment without one.
    if (std::rename(from.constData(), to.constData()) != 0)
      return Failure(name, QString::fromLocal8Bit(std::strerror(errno)));
  }
  // Set only after the last rename; until then the destructor still removes the part files that
  // remain.
  m_committed = true;
  return {};
}

TDevoFailure TDevoImageFileSet::Failure(const QString& name, const QString& why) const
{
  return {EDevoError::kDiscNotWritable,
          QStringLiteral("“%1” cannot be written: %2").arg(QDir(m_folder).filePath(name), why)};
}

QString TDevoImageFileSet::PartPath(const QString& name) const
{
  return QDir(m_folder).filePath(name + kPartSuffix);
}
