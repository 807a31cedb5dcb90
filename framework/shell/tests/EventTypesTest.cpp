#include "framework/shell/AppEventTypes.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>
#include <vector>

TEST(AppEventTypes, OneStableDistinctNumberPerTypeFromAnyThread)
{
  using TFunction = QEvent::Type (*)();
  const TFunction functions[] = {
      EventTypeAudioFileToDelete,   EventTypeKillAudioQueue,       EventTypeStopAudioQueue,
      EventTypeRearrangeAudioQueue, EventTypeRearrangeAudioQueue2, EventTypeRecordLevelHint,
      EventTypeSplitRecord,         EventTypeSecureLock,           EventTypeRecordError};
  std::vector<std::vector<int>> seen(4);
  std::vector<std::thread> threads;
  for (auto& row : seen) {
    threads.emplace_back([&row, &functions] {
      for (TFunction f : functions)
        row.push_back(f());
    });
  }
  for (auto& thread : threads)
    thread.join();
  for (const auto& row : seen)
    EXPECT_EQ(row, seen[0]);
  QSet<int> distinct(seen[0].begin(), seen[0].end());
  EXPECT_EQ(distinct.size(), int(std::size(functions)));
  for (int type : seen[0])
    EXPECT_GE(type, int(QEvent::User));
  EXPECT_EQ(int(EventTypeSplitRecord()), seen[0][6]);
}
