// The search for moved media files over a folder tree the input describes:
// the tree is a user's disk, which may hold any names, links and files. The
// input is text, one entry a line:
//   d <path>            a folder
//   f <path>            a file of a few bytes
//   w <path>            a short Wave file
//   b <path> <bytes>    a file holding the rest of the line
//   l <path> <target>   a symbolic link to the target, relative to its folder
// Paths are relative to the tree; an element "..", an absolute path or a
// link that leads out of the tree is left out, so that nothing is made or
// walked outside the sandbox. The search then looks for every file named in
// the input. It must end, and no file may become a candidate of one missing
// file twice, whatever links the tree holds.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "model/medialinks/TMediaFileScanner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr int kMaxEntries = 64;
constexpr int kMaxDepth = 12;

// The path inside the tree, or empty when it would leave it.
QString InsidePath(const QString& root, const QString& relative)
{
  if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || relative.contains(QChar(0)))
    return {};
  const QStringList elements = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (elements.isEmpty() || elements.size() > kMaxDepth || elements.contains(QStringLiteral("..")) ||
      elements.contains(QStringLiteral(".")))
    return {};
  return root + QLatin1Char('/') + elements.join(QLatin1Char('/'));
}

bool LinkStaysInside(const QString& root, const QString& link, const QString& target)
{
  if (target.isEmpty() || target.startsWith(QLatin1Char('/')) || target.contains(QChar(0)))
    return false;
  const QString resolved = QDir::cleanPath(QFileInfo(link).path() + QLatin1Char('/') + target);
  return resolved == root || resolved.startsWith(root + QLatin1Char('/'));
}

void MakeParent(const QString& path)
{
  QDir().mkpath(QFileInfo(path).path());
}

} // namespace

void FuzzScannedTree(const uint8_t* data, size_t size)
{
  static const QString sandbox = TTestEnvironment::NewFolder(QStringLiteral("scanned"));
  const QString root = sandbox + QStringLiteral("/tree");
  QDir(root).removeRecursively();
  QDir().mkpath(root);

  QStringList wanted;
  const QList<QByteArray> lines = FuzzBytes(data, size).split('\n');
  for (int i = 0; i < lines.size() && i < kMaxEntries; ++i) {
    const QString line = QString::fromUtf8(lines[i]);
    if (line.size() < 3 || line.at(1) != QLatin1Char(' '))
      continue;
    const QChar kind = line.at(0);
    QString rest = line.mid(2);
    QString extra;
    if (kind == QLatin1Char('b') || kind == QLatin1Char('l')) {
      const int blank = rest.indexOf(QLatin1Char(' '));
      if (blank < 0)
        continue;
      extra = rest.mid(blank + 1);
      rest = rest.left(blank);
    }
    const QString path = InsidePath(root, rest);
    if (path.isEmpty() || QFileInfo::exists(path) || QFileInfo(path).isSymLink())
      continue;
    if (kind == QLatin1Char('d')) {
      QDir().mkpath(path);
      continue;
    }
    MakeParent(path);
    if (kind == QLatin1Char('l')) {
      if (LinkStaysInside(root, path, extra))
        QFile::link(extra, path);
      continue;
    }
    const QByteArray bytes = kind == QLatin1Char('w')   ? FuzzSmallWaveFile()
                             : kind == QLatin1Char('b') ? extra.toUtf8()
                                                        : QByteArrayLiteral("abc");
    if (kind == QLatin1Char('w') || kind == QLatin1Char('f') || kind == QLatin1Char('b')) {
      if (TTestEnvironment::WriteFile(path, bytes))
        wanted << QFileInfo(path).fileName();
    }
  }
  wanted << QStringLiteral("not there.wav");

  TMediaFileLinkList links;
  for (const QString& name : wanted)
    links.Links().emplace_back(TMediaFileInfo(TFileName(QStringLiteral("/gone/") + name), EMediaType::kAudio,
                                              TSamplePattern(0, 2, true, 44100)));
  TMediaFileScanner scanner(TFileName(root), TMediaFileScanner::FilterText(wanted), &links, true);
  for (int i = 0; i < wanted.size(); ++i)
    scanner.AddWanted(wanted[i], i);
  scanner.RunToEnd();
  if (!scanner.IsFinished())
    FuzzCheckFailed("the search did not end");
  for (const TMediaFileLink& link : links.Links()) {
    QSet<QString> seen;
    for (const TMediaFileInfo& candidate : link.candidates) {
      const QString real = QFileInfo(candidate.fileName.qString()).canonicalFilePath();
      if (!real.startsWith(QFileInfo(root).canonicalFilePath()))
        FuzzCheckFailed("the search found a file outside the tree");
      if (!candidate.fileName.qString().startsWith(root + QLatin1Char('/')))
        FuzzCheckFailed("a candidate's name is not below the searched folder");
      if (seen.contains(candidate.fileName.qString()))
        FuzzCheckFailed("a file became a candidate of one missing file twice");
      seen.insert(candidate.fileName.qString());
    }
  }
  QDir(root).removeRecursively();
}
