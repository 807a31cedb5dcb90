/*
 * Checks that event types are registered once per name, even when threads compete, and that log
 * lines arrive under the right category. The logging test swaps Qt's message handler for one that
 * collects lines in a list, then compares the list line by line. Since handler and filter rules
 * belong to the whole process, they are put back when the capture ends.
 */
#include "foundation/core/CustomEvents.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TBenchMark.h"
#include "foundation/core/TScopedLoggingInfo.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(CustomEvents, OneStableTypePerNameFromAnyThread)
{
  const char* names[] = {"EvAudioFileToDelete", "EvRecordLevelHint", "TStartRecordEvent", "QEventWAVEHDR"};
  // One list per thread, so the threads share nothing but the registry under test.
  std::vector<std::vector<QEvent::Type>> seen(8);
  std::vector<std::thread> threads;
  for (auto& types : seen)
    threads.emplace_back([&types, &names] {
      for (int round = 0; round < 50; ++round)
        for (const char* name : names)
          types.push_back(RegisterNewCustomEventType(name));
    });
  for (auto& t : threads)
    t.join();
  std::set<QEvent::Type> distinct;
  for (const auto& types : seen) {
    // The threads ask in the same order, so equal lists mean that each name gave the same type in
    // each thread and round.
    EXPECT_EQ(types, seen.front());
    distinct.insert(types.begin(), types.end());
  }
  EXPECT_EQ(distinct.size(), 4u);
  for (QEvent::Type type : distinct)
    EXPECT_GE(int(type), int(QEvent::User));
  // Index 3 is the fourth name in the first round.
  EXPECT_EQ(RegisterNewCustomEventType("QEventWAVEHDR"), seen.front()[3]);
  EXPECT_EQ(EvLoopEntered(), RegisterNewCustomEventType("EvLoopEntered"));
  EXPECT_EQ(distinct.count(EvLoopEntered()), 0u);
}

namespace {

// The message handler is a plain function without an object, so it finds the current capture's
// list through this pointer.
QStringList* s_lines = nullptr;

void Collect(QtMsgType, const QMessageLogContext& context, const QString& message)
{
  if (s_lines)
    s_lines->append(QString::fromLatin1(context.category) + ": " + message);
}

// Captures the log lines of the test's scope, with every category enabled.
class TLogCapture
{
public:
  TLogCapture()
  {
    s_lines = &m_lines;
    m_previous = qInstallMessageHandler(Collect);
    QLoggingCategory::setFilterRules("*.debug=true");
  }
  // The earlier handler returns before the pointer is cleared; the list itself is destroyed after
  // this body.
  ~TLogCapture()
  {
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(m_previous);
    s_lines = nullptr;
  }
  const QStringList& Lines() const { return m_lines; }

private:
  QStringList m_lines;
  QtMessageHandler m_previous;
};

} // namespace

TEST(Logging, TraceAndScopedEntriesReachTheirCategories)
{
  TLogCapture capture;
  Trace(kTraceWarning, "%s (line %d) %s", "Element", 12, "failed");
  // Leaving by an exception must still write the closing line.
  try {
    TScopedLoggingInfo scope(LogQuitting(), "EndFioPlugins");
    throw std::runtime_error("leaves the scope");
  } catch (const std::runtime_error&) {
  }
  TBenchMark bench("Activate");
  const double ms = bench.ShowElapsedTime("step");
  EXPECT_GE(ms, 0.0);

  // One line from Trace, two from the scope and one from the benchmark.
  ASSERT_EQ(capture.Lines().size(), 4) << capture.Lines().join("\n").toStdString();
  EXPECT_EQ(capture.Lines()[0], "Trace: Element (line 12) failed");
  EXPECT_EQ(capture.Lines()[1], "Log.Quitting: > EndFioPlugins");
  EXPECT_TRUE(capture.Lines()[2].startsWith("Log.Quitting: < EndFioPlugins ("))
      << capture.Lines()[2].toStdString();
  EXPECT_TRUE(capture.Lines()[3].startsWith("Bench.DocActivation: Activate step: "))
      << capture.Lines()[3].toStdString();
}
