#include "foundation/core/TProcessIdentity.h"

#include <QFile>

#include <unistd.h>

namespace {

QByteArray ReadSmallFile(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.read(4096);
}

QString BootId()
{
  static const QString id =
      QString::fromLatin1(ReadSmallFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed());
  return id;
}

// The state letter and the start time of the process from its
// /proc/<pid>/stat; false when there is no such process. The command name
// in parentheses may hold spaces and parentheses itself: the fields are
// counted from the last ')'.
bool ReadProcessStat(int64_t pid, char& state, uint64_t& startTime)
{
  const QByteArray stat = ReadSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
  const int end = stat.lastIndexOf(')');
  if (end < 0)
    return false;
  // After the name: field 3 (the state) onwards; the start time is field 22.
  const QList<QByteArray> fields = stat.mid(end + 1).simplified().split(' ');
  constexpr int kStateField = 0;
  constexpr int kStartTimeField = 22 - 3;
  if (fields.size() <= kStartTimeField || fields[kStateField].isEmpty())
    return false;
  bool ok = false;
  startTime = fields[kStartTimeField].toULongLong(&ok);
  state = fields[kStateField][0];
  return ok;
}

} // namespace

TProcessIdentity TProcessIdentity::Current()
{
  TProcessIdentity identity;
  const int64_t pid = ::getpid();
  char state = 0;
  if (ReadProcessStat(pid, state, identity.startTime))
    identity.pid = pid;
  identity.bootId = BootId();
  return identity;
}

bool TProcessIdentity::IsAlive() const
{
  if (!IsKnown() || bootId != BootId())
    return false;
  char state = 0;
  uint64_t started = 0;
  if (!ReadProcessStat(pid, state, started))
    return false;
  // Z: ended, waiting for its parent; X: being removed.
  return started == startTime && state != 'Z' && state != 'X';
}
