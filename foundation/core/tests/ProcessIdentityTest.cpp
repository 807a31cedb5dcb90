#include "foundation/core/TProcessIdentity.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

// A record of a process holds only while that very process runs: not once
// it has ended (reaped or not), and not for a later process that got its id
// or for a process of another boot.
TEST(ProcessIdentity, OnlyTheVeryProcessThatRunsIsAlive)
{
  const TProcessIdentity self = TProcessIdentity::Current();
  ASSERT_TRUE(self.IsKnown());
  EXPECT_EQ(self.pid, ::getpid());
  EXPECT_FALSE(self.bootId.isEmpty());
  EXPECT_TRUE(self.IsAlive());

  // A forked child is a process of its own, which tells its start time.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const TProcessIdentity own = TProcessIdentity::Current();
    char line[32] = {};
    const int length =
        std::snprintf(line, sizeof line, "%llu", static_cast<unsigned long long>(own.startTime));
    if (own.pid != ::getpid() || ::write(pipe[1], line, size_t(length)) != length)
      _exit(1);
    for (;;)
      ::pause();
  }
  char line[32] = {};
  ASSERT_GT(::read(pipe[0], line, sizeof line - 1), 0);
  ::close(pipe[0]);
  ::close(pipe[1]);
  const TProcessIdentity running{child, std::strtoull(line, nullptr, 10), self.bootId};
  EXPECT_NE(running, self);

  struct
  {
    const char* what;
    TProcessIdentity identity;
    bool alive;
  } cases[] = {
      {"the child", running, true},
      {"nobody", TProcessIdentity{}, false},
      {"the child's id, another start", TProcessIdentity{child, running.startTime + 1, self.bootId}, false},
      {"the child in another boot", TProcessIdentity{child, running.startTime, "another-boot"}, false},
      {"an id no process has", TProcessIdentity{0x3FFFFFFF, self.startTime, self.bootId}, false},
  };
  for (const auto& one : cases)
    EXPECT_EQ(one.identity.IsAlive(), one.alive) << one.what;

  ::kill(child, SIGKILL);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(running.IsAlive()) << "ended, its exit status not taken yet";
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(running.IsAlive()) << "ended and gone";
}
