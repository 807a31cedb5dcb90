#include "app/shell/TSingleInstance.h"

#include "app/shell/tests/AppTestSupport.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a crashed instance leaves behind: a socket file nobody listens on.
void LeaveStaleSocket(const QString& path)
{
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), name.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(path));
}

// The files that reach the instance when a second start in this process
// forwards them (empty when the forward failed). The forwarding side
// blocks, so it runs on a worker while this thread serves.
QStringList ForwardedTo(TSingleInstance& instance, const QStringList& files)
{
  QStringList received;
  QObject::connect(&instance, &TSingleInstance::SignalFilesReceived,
                   [&](const QStringList& got) { received = got; });
  bool forwarded = false;
  std::thread second([&] { forwarded = TSingleInstance::Forward(instance.SocketPath(), files); });
  WaitFor([&] { return !received.isEmpty(); });
  second.join();
  return forwarded ? received : QStringList();
}

} // namespace

TEST_F(TAppFixture, SocketLiesInThePrivateRuntimeFolder)
{
  TSingleInstance instance("SonmiraQuenby-9");
  const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  EXPECT_EQ(instance.SocketPath(), runtime + "/SonmiraQuenby-9");

  // A runtime folder open to others is not used; the fallback is a private folder of our own.
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  const QString open = TTestEnvironment::NewFolder("open-runtime"); // mode 0755
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
  const QString fallback = TSingleInstance::PrivateRuntimeFolder();
  qputenv("XDG_RUNTIME_DIR", saved);
  EXPECT_NE(fallback, open);
  EXPECT_TRUE(fallback.contains("/vantorell-"));
  EXPECT_EQ(QFileInfo(fallback).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(TAppFixture, StaleSocketOfACrashedInstanceDoesNotBlockStartUp)
{
  TSingleInstance probe("SonmiraStaleTest");
  LeaveStaleSocket(probe.SocketPath());
  TSingleInstance instance("SonmiraStaleTest");
  EXPECT_EQ(instance.Start({}), TSingleInstance::kPrimary);

  // A second one in the same process is a second start: it forwards.
  EXPECT_EQ(ForwardedTo(instance, {"/a.wav"}), QStringList{"/a.wav"});
}

// The socket admits only its owner, and a lock file a crashed start left
// (whatever it holds) does not keep the next start from listening; the
// start leaves none behind.
TEST_F(TAppFixture, SocketIsTheOwnersAndALeftLockFileDoesNotBlock)
{
  TSingleInstance probe("SonmiraLockTest");
  {
    QFile left(probe.SocketPath() + ".lock");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("4242\nsonmira\nsomewhere\n");
  }
  TSingleInstance instance("SonmiraLockTest");
  ASSERT_EQ(instance.Start({}), TSingleInstance::kPrimary);
  EXPECT_FALSE(QFileInfo::exists(instance.SocketPath() + ".lock")) << "the start takes its lock file away";
  EXPECT_EQ(QFileInfo(instance.SocketPath()).permissions() &
                (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            0);
  EXPECT_EQ(ForwardedTo(instance, {"/b.wav"}), QStringList{"/b.wav"}) << "still reachable by its owner";
}

TEST_F(TAppFixture, SecondProcessForwardsItsFilesAndExitsWithZero)
{
  TSingleInstance first("SonmiraQuenby-9");
  ASSERT_EQ(first.Start({}), TSingleInstance::kPrimary);
  QStringList received;
  QObject::connect(&first, &TSingleInstance::SignalFilesReceived,
                   [&](const QStringList& files) { received = files; });

  const QString work = TTestEnvironment::NewFolder("second-start");
  QProcess second;
  second.setWorkingDirectory(work);
  second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  second.start(TTestEnvironment::ExecutableFolder() + "/sonmira",
               {"take.wav", "line\nbreak.wav", "sxex", "/abs/other.wav"});
  ASSERT_TRUE(second.waitForStarted(10000));
  // This thread must keep serving the socket while the second process waits for its answer.
  EXPECT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(received, QStringList({work + "/take.wav", work + "/line\nbreak.wav", "/abs/other.wav"}));
}
