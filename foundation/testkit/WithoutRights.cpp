/*
 * Runs a step in a forked child without the super-user's rights and brings its bytes back over a
 * pipe. The child drops to ChildUser() and ChildGroup(), checks that it worked, runs the step and
 * writes the answer; the parent reads to the end and then judges the exit status. MakeReachable()
 * lets that other user pass through the folders of the test root. An ordinary user has nothing to
 * drop and stays the same in the child.
 */
#include "foundation/testkit/WithoutRights.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exit status of a child that kept rights it should have given up.
constexpr int kStillPrivileged = 111;

bool IsSuperUser()
{
  return ::geteuid() == 0;
}

// Whether the calling process has any effective capability left.
bool HasEffectiveCapabilities()
{
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  // Failing to ask counts as still privileged.
  if (::syscall(SYS_capget, &header, data) != 0)
    return true;
  return data[0].effective != 0 || data[1].effective != 0;
}

bool GiveUpRights()
{
  if (!IsSuperUser())
    return true;
  const gid_t group = WithoutRights::ChildGroup();
  const uid_t user = WithoutRights::ChildUser();
  // The group first: once the user is another, nothing may change it.
  if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
      ::setresuid(user, user, user) != 0)
    return false;
  // Leaving user 0 normally clears the effective capabilities; the check catches a process where
  // they stayed.
  return ::geteuid() != 0 && !HasEffectiveCapabilities();
}

void WriteAll(int descriptor, const QByteArray& bytes)
{
  // One write may take only part of the bytes, so the loop goes on from `done`.
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    done += n;
  }
}

} // namespace

uid_t WithoutRights::ChildUser()
{
  if (!IsSuperUser())
    return ::geteuid();
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? nobody->pw_uid : 65534;
}

gid_t WithoutRights::ChildGroup()
{
  if (!IsSuperUser())
    return ::getegid();
  const group* nogroup = ::getgrnam("nogroup");
  return nogroup ? nogroup->gr_gid : 65534;
}

void WithoutRights::MakeReachable(const QString& path)
{
  const QString root = QDir(TTestEnvironment::Root()).canonicalPath();
  QString folder =
      QFileInfo(path).isDir() ? QFileInfo(path).absoluteFilePath() : QFileInfo(path).absolutePath();
  folder = QDir(folder).canonicalPath();
  // The added slash keeps /a/root2 from passing as inside /a/root; a path outside the root is left
  // alone.
  if (root.isEmpty() || !(folder == root || folder.startsWith(root + QLatin1Char('/'))))
    return;
  for (;;) {
    struct stat info;
    const QByteArray native = QFile::encodeName(folder);
    // Adds only passage for others: 0700 becomes 0701, which lets them through but not list.
    if (::stat(native.constData(), &info) == 0)
      ::chmod(native.constData(), (info.st_mode & 07777) | S_IXOTH);
    if (folder == root)
      return;
    folder = QFileInfo(folder).absolutePath();
  }
}

std::optional<QByteArray> WithoutRights::Run(const std::function<QByteArray()>& step)
{
  int channel[2];
  // Close-on-exec keeps a program started by the step from holding the pipe open, which would
  // delay the end of the reading.
  if (::pipe2(channel, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe to the child: " << std::strerror(errno);
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "no child process: " << std::strerror(errno);
    ::close(channel[0]);
    ::close(channel[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(channel[0]);
    if (!GiveUpRights())
      _exit(kStillPrivileged);
    QByteArray answer;
    // An exception must not unwind into the child's copy of the test runner.
    try {
      answer = step();
    } catch (...) {
      _exit(2);
    }
    WriteAll(channel[1], answer);
    ::close(channel[1]);
    _exit(0); // no test failure, no atexit handler of the parent's runs here
  }
  ::close(channel[1]);
  QByteArray answer;
  char buffer[4096];
  // Reading comes before waitpid: otherwise an answer larger than the pipe's buffer would block
  // the child's write for ever. The end shows once no write end is open, so the parent closed its
  // own first.
  for (;;) {
    const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    answer.append(buffer, int(n));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kStillPrivileged) {
    ADD_FAILURE() << "the child could not give up the super-user's rights";
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the child ended with status " << status;
    return std::nullopt;
  }
  return answer;
}
