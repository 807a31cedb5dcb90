/*
 * Eight threads wait at a latch, then read the same tag and use the lookup tables together; the
 * results are checked after all have been joined.
 */
#include "model/metadata/tags/Id3FrameTables.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

// Run on its own (a CTest entry of its own filters it), so that these
// threads are the tables' first users, all at the same moment.
TEST(Id3TablesFirstUse, SeveralThreadsAtOnce)
{
  const QByteArray bytes = Tag(2, Frame22("TT2", Hex("00 41")) + Frame22("TP1", Hex("00 42")));
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  // Each thread writes only the array elements at its own index, so the results need no lock.
  QStringList titles[kThreads];
  int listed[kThreads] = {};
  QByteArray atoms[kThreads];
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      // Without this wait the first thread could finish with the tables before the last one
      // exists.
      start.arrive_and_wait();
      const TId3Tag tag(bytes);
      titles[i] = QStringList{DecodeId3FrameText("TIT2", tag.knownFrames.value("TIT2"), nullptr),
                              DecodeId3FrameText("TPE1", tag.knownFrames.value("TPE1"), nullptr)};
      // The sum is compared as one number, 48 + 50 + 20 = 118.
      listed[i] = Id3FrameDisplayNames().size() + Id3HandledFrameIds().size() + Id3FrameOrder().size();
      atoms[i] = Mp4AtomForId3Frame("TIT2") + Mp4ToId3FrameIds().value("covr");
    });
  for (std::thread& thread : threads)
    thread.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(titles[i], (QStringList{"A", "B"}));
    EXPECT_EQ(listed[i], 48 + 50 + 20);
    EXPECT_EQ(atoms[i], "\xA9namAPIC");
  }
}
