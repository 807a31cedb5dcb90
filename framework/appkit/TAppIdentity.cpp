#include "framework/appkit/TAppIdentity.h"

#include <QMutex>

namespace {

QMutex s_mutex;

TAppIdentity& Stored()
{
  static TAppIdentity identity{"Application", "Application", "Application", "", 1, 0, 0, 0, "Application-1"};
  return identity;
}

} // namespace

QString TAppIdentity::VersionText() const
{
  return QStringLiteral("%1.%2.%3 (%4)").arg(versionMajor).arg(versionMinor).arg(versionRelease).arg(build);
}

const TAppIdentity& TAppIdentity::Current()
{
  return Stored();
}

void TAppIdentity::SetCurrent(const TAppIdentity& identity)
{
  // Set once in main before any other thread starts; the lock only orders the write.
  QMutexLocker lock(&s_mutex);
  Stored() = identity;
}
