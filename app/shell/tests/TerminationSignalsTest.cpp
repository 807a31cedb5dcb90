#include "app/shell/TTerminationSignals.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

// A peer that is gone makes a write fail instead of ending the program:
// the display's socket, closed by a server that went away, is the case that
// matters; a socket pair shows it without one.
TEST(TerminationSignals, AWriteToAPeerThatIsGoneFailsInsteadOfEndingTheProgram)
{
  TTerminationSignals termination;
  int pair[2] = {-1, -1};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ::close(pair[1]);
  const char byte = 1;
  errno = 0;
  EXPECT_EQ(::write(pair[0], &byte, 1), -1);
  EXPECT_EQ(errno, EPIPE);
  ::close(pair[0]);
}

// The programs it starts get SIGPIPE as they expect it: a tool at the end of
// a pipe stops when its reader goes, as it does from a shell.
TEST(TerminationSignals, ProgramsStartedMeanwhileKeepTheDefaultBrokenPipe)
{
  TTerminationSignals termination;
  QProcess child;
  child.start("sh", {"-c", "grep '^SigIgn:' /proc/self/status"});
  ASSERT_TRUE(child.waitForFinished(10000));
  const QByteArray line = child.readAllStandardOutput().trimmed();
  ASSERT_TRUE(line.startsWith("SigIgn:")) << line.toStdString();
  bool ok = false;
  const qulonglong ignored = line.mid(7).trimmed().toULongLong(&ok, 16);
  ASSERT_TRUE(ok) << line.toStdString();
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << "SIGPIPE is ignored in a started program";
}
