/*
 * Turns the text of a drive list into checked paths, with a message for what was refused. The
 * reader deals with the folder, the file and its size, then hands the bytes to the parser, which
 * puts each path to the caller's check. A refused line does not stop the ones after it.
 */
#include "engine/cd/devo/DevoDriveList.h"

#include "foundation/core/TFile.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace {

constexpr qint64 kMaxListBytes = 64 * 1024;

} // namespace

TDevoDriveList ParseDevoDriveList(const QByteArray& text, const QString& folder, const QString& listName,
                                  int most, const QString& kind, const FnDevoDrivePathCheck& check)
{
  TDevoDriveList list;
  const QList<QByteArray> lines = text.split('\n');
  const QDir base(folder);
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = QString::fromUtf8(lines[i]).trimmed();
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    const QString where = QStringLiteral("%1, line %2").arg(base.filePath(listName)).arg(i + 1);
    // Only accepted paths count: with a limit of 2 and two accepted, the next path line gives one
    // message and ends the loop.
    if (list.paths.size() == most) {
      list.problems
          << QStringLiteral("%1: more than %2 %3; the rest is skipped.").arg(where).arg(most).arg(kind);
      break;
    }
    // Decoding turns bytes that are not UTF-8 into the replacement character, after which the name
    // on disk cannot be rebuilt.
    if (line.contains(QChar(0)) || line.contains(QChar::ReplacementCharacter)) {
      list.problems << QStringLiteral("%1: the path is not valid text.").arg(where);
      continue;
    }
    const QString path = QDir::cleanPath(base.absoluteFilePath(line));
    if (const QString cause = check(path); !cause.isEmpty()) {
      list.problems << QStringLiteral("%1: %2").arg(where, cause);
      continue;
    }
    list.paths << path;
  }
  return list;
}

TDevoDriveList ReadDevoDriveList(const QString& configFolder, const QString& listName, int most,
                                 const QString& kind, const FnDevoDrivePathCheck& check)
{
  if (configFolder.isEmpty())
    return {};
  const QString name = QDir(configFolder).filePath(listName);
  QFile file(name);
  // A missing list is no problem; one that exists but does not open is.
  if (!file.exists())
    return {};
  TDevoDriveList list;
  if (QString why; !TFile::OpenQFile(file, false, &why)) {
    list.problems << QStringLiteral("%1 cannot be read: %2").arg(name, why);
    return list;
  }
  if (file.size() > kMaxListBytes) {
    list.problems << QStringLiteral("%1 is larger than 64 KiB and is not read.").arg(name);
    return list;
  }
  return ParseDevoDriveList(file.readAll(), configFolder, listName, most, kind, check);
}
