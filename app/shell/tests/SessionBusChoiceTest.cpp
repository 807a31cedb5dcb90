/*
 * Checks, under five sets of environment variables, when UnreachableSessionBusAddress names a
 * missing socket and when it answers empty. One way to a bus is enough for the empty answer: an
 * address in the environment, a socket named bus in the runtime folder, or an executable
 * dbus-launch along PATH. The test builds folders with and without these, and TEnvironmentCase
 * points the process at them for one turn of the loop.
 */
#include "app/shell/SessionBusChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sets the variables for one case and gives the old values back after it.
class TEnvironmentCase
{
public:
  // A null value removes the variable, while an empty one sets it to nothing. The table needs the
  // difference: {} means that no address was given, "" that an empty one was.
  explicit TEnvironmentCase(std::initializer_list<std::pair<const char*, QByteArray>> values)
  {
    for (const auto& [name, value] : values) {
      // The old state is saved before the change. Whether the variable was set is kept apart from
      // its value, since an empty value alone would not tell the two cases apart on the way back.
      m_old.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
  }
  ~TEnvironmentCase()
  {
    for (const TOld& old : m_old) {
      if (old.wasSet)
        qputenv(old.name, old.value);
      else
        qunsetenv(old.name);
    }
  }
  // A copy would put the old values back a second time, perhaps in the middle of a later case.
  TEnvironmentCase(const TEnvironmentCase&) = delete;
  TEnvironmentCase& operator=(const TEnvironmentCase&) = delete;

private:
  struct TOld
  {
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  std::vector<TOld> m_old;
};

// A listening socket where a user's session bus would be.
bool MakeBusSocket(const QString& path)
{
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  // The comparison is >= so that one byte of sun_path is left for the closing zero, which the
  // zeroed structure already holds. A longer path is refused rather than cut.
  if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
    return false;
  std::copy(name.begin(), name.end(), address.sun_path);
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd); // the socket file stays, which is all that is looked for
  return bound;
}

} // namespace

TEST(SessionBusChoice, NamesTheMissingSocketOnlyWhenNoBusCanBeReached)
{
  if (QFileInfo("/usr/bin/dbus-launch").isExecutable())
    GTEST_SKIP() << "dbus-launch is installed here: every case could start a bus";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString runtime = folder.filePath("run"), withBus = folder.filePath("bus-run");
  const QString emptyPath = folder.filePath("bin"), launcherPath = folder.filePath("launcher-bin");
  for (const QString& dir : {runtime, withBus, emptyPath, launcherPath})
    ASSERT_TRUE(QDir().mkpath(dir));
  ASSERT_TRUE(MakeBusSocket(withBus + "/bus"));
  QFile launcher(launcherPath + "/dbus-launch");
  ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
  launcher.close();
  ASSERT_TRUE(launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

  struct TCase
  {
    const char* what;
    QByteArray address, runtimeDir, path;
    QByteArray expected;
  };
  // The folder run exists but never gets a socket. With a runtime folder of /tmp/t/run, the
  // expected answer is unix:path=/tmp/t/run/bus.
  const QByteArray missing = "unix:path=" + QFile::encodeName(runtime) + "/bus";
  // The first row offers no way to a bus, and each later row adds a single one to it. An address
  // the user gave counts as it stands: nothing is listening at /elsewhere, and the answer is still
  // empty.
  const TCase cases[] = {
      {"nothing to reach a bus with", {}, runtime.toUtf8(), emptyPath.toUtf8(), missing},
      {"an address the user gave", "unix:path=/elsewhere", runtime.toUtf8(), emptyPath.toUtf8(), {}},
      {"an empty address the user gave", "", runtime.toUtf8(), emptyPath.toUtf8(), {}},
      {"the user's bus socket", {}, withBus.toUtf8(), emptyPath.toUtf8(), {}},
      {"a dbus-launch along the path", {}, runtime.toUtf8(), launcherPath.toUtf8(), {}},
  };
  for (const TCase& c : cases) {
    TEnvironmentCase environment(
        {{"DBUS_SESSION_BUS_ADDRESS", c.address}, {"XDG_RUNTIME_DIR", c.runtimeDir}, {"PATH", c.path}});
    EXPECT_EQ(UnreachableSessionBusAddress(), c.expected) << c.what;
  }
}
