// The thread-sanitizer run (tools/tsan) only judges our threads if a race
// in our own code still fails it with the project's suppressions in force:
// this test starts a copy of itself that races on purpose, once from a
// std::thread and once from a QThread (whose stack starts inside Qt's
// library, which a suppression on the library's name would hide), and
// expects the sanitizer's report naming our function.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__SANITIZE_THREAD__)
#define SONMIRA_RACES_ARE_REPORTED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SONMIRA_RACES_ARE_REPORTED 1
#endif
#endif

namespace {

const char kRaceVariable[] = "SONMIRA_DELIBERATE_RACE";

// Plain, unguarded: both threads write it with nothing ordering them.
int s_unguardedCounter = 0;

__attribute__((noinline)) void WriteTheUnguardedCounter()
{
  s_unguardedCounter = s_unguardedCounter + 1;
}

void RaceFromStdThread()
{
  std::thread other(&WriteTheUnguardedCounter);
  WriteTheUnguardedCounter();
  other.join();
}

void RaceFromQThread()
{
  QThread* other = QThread::create(&WriteTheUnguardedCounter);
  other->start();
  WriteTheUnguardedCounter();
  other->wait();
  delete other;
}

struct TRaceCase
{
  const char* kind;
  void (*race)();
};

const TRaceCase kRaceCases[] = {
    {"std-thread", &RaceFromStdThread},
    {"qthread", &RaceFromQThread},
};

} // namespace

// Runs only inside the child started below.
TEST(DeliberateRace, WritesOneCounterFromTwoThreads)
{
  const char* wanted = std::getenv(kRaceVariable);
  if (!wanted)
    GTEST_SKIP() << "only run by the race report test";
  for (const TRaceCase& c : kRaceCases)
    if (std::strcmp(c.kind, wanted) == 0)
      c.race();
}

TEST(RaceReport, RaceInOurCodeFailsTheRunWithTheProjectSuppressions)
{
#ifndef SONMIRA_RACES_ARE_REPORTED
  GTEST_SKIP() << "not built with the thread sanitizer";
#else
  ASSERT_NE(std::strstr(std::getenv("TSAN_OPTIONS") ? std::getenv("TSAN_OPTIONS") : "", "suppressions="),
            nullptr)
      << "the child must run with the suppressions of the test run";
  for (const TRaceCase& c : kRaceCases) {
    SCOPED_TRACE(c.kind);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRaceVariable, c.kind);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=DeliberateRace.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_NE(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("WARNING: ThreadSanitizer: data race")) << output.constData();
    EXPECT_TRUE(output.contains("WriteTheUnguardedCounter")) << output.constData();
  }
#endif
}
