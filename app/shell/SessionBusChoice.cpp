/*
 * Looks for a bus in three places in turn, the environment's address, the user's socket and the
 * launcher, and composes an address when none of them is there.
 */
#include "app/shell/SessionBusChoice.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Where D-Bus itself runs dbus-launch from, before it looks along PATH.
constexpr const char* kSystemBusLauncher = "/usr/bin/dbus-launch";

QString UserBusSocket()
{
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // With user id 1000 the socket becomes "/run/user/1000/bus".
  if (runtime.isEmpty())
    runtime = QStringLiteral("/run/user/%1").arg(getuid());
  return runtime + QStringLiteral("/bus");
}

} // namespace

QByteArray UnreachableSessionBusAddress()
{
  // A variable that is set but empty also counts as given.
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
    return {};
  const QString socket = UserBusSocket();
  if (QFileInfo::exists(socket))
    return {};
  if (QFileInfo(QLatin1String(kSystemBusLauncher)).isExecutable() ||
      !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
    return {};
  return "unix:path=" + QFile::encodeName(socket);
}
