// Chunks through the stages of a pipeline, threaded and on the reader's
// thread: every stage sees every chunk in order, a stage that waits for
// another sees its work, no slot is reused while a stage still reads it, and
// a stage that throws stops the pass with its error.
#include "engine/analysis/TChunkPipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kSlots = 3;
constexpr int kChunks = 200;

TEST(ChunkPipeline, EveryStageSeesEveryChunkInOrderAndItsPredecessorsWork)
{
  // One slot: the reader waits for the stages after every chunk, so it must
  // tell them of each one before it sleeps. A large ring wakes the workers,
  // and the reader, several chunks at a time, also where few workers share
  // many slots. Fewer workers than stages share them, and the reader takes
  // on the chunks that hold its slot back.
  struct TCase
  {
    bool threaded;
    int ringSize;
    int workers; // 0: as many as the stages
  };
  for (const auto& [threaded, ringSize, workers] :
       {TCase{false, kSlots, 0}, TCase{true, kSlots, 0}, TCase{true, 1, 0}, TCase{true, 2, 0},
        TCase{true, 16, 0}, TCase{true, 16, 1}, TCase{true, 1, 1}, TCase{true, 4, 2}, TCase{true, 16, 2},
        TCase{true, 32, 3}}) {
    SCOPED_TRACE(threaded ? "threaded" : "on the reader's thread");
    SCOPED_TRACE(ringSize);
    SCOPED_TRACE(workers);
    std::vector<int> read(static_cast<size_t>(ringSize)), doubled(static_cast<size_t>(ringSize)),
        tripled(static_cast<size_t>(ringSize));
    std::vector<int> seenByFirst, seenBySecond, seenBySlow, seenByBoth;
    TChunkPipeline pipeline(ringSize, threaded, workers);
    const int first = pipeline.AddStage([&](int slot) {
      seenByFirst.push_back(read[size_t(slot)]);
      doubled[size_t(slot)] = 2 * read[size_t(slot)];
    });
    pipeline.AddStage([&](int slot) { seenBySecond.push_back(doubled[size_t(slot)]); }, first);
    const int third = pipeline.AddStage([&](int slot) {
      if (threaded && read[size_t(slot)] % 13 == 0)
        for (int i = 0; i < 100; ++i)
          std::this_thread::yield();
      tripled[size_t(slot)] = 3 * read[size_t(slot)];
    });
    // Waits for two stages: it must see the work of both.
    pipeline.AddStage([&](int slot) { seenByBoth.push_back(doubled[size_t(slot)] + tripled[size_t(slot)]); },
                      {first, third});
    // Now and then far slower than the reader: the ring must hold it back.
    pipeline.AddStage([&](int slot) {
      const int chunk = read[size_t(slot)];
      if (threaded && chunk % 17 == 0)
        for (int i = 0; i < 200; ++i)
          std::this_thread::yield();
      seenBySlow.push_back(read[size_t(slot)]);
      EXPECT_EQ(read[size_t(slot)], chunk) << "the slot was refilled under the stage";
    });
    for (int chunk = 0; chunk < kChunks; ++chunk) {
      const int slot = pipeline.AcquireSlot();
      ASSERT_GE(slot, 0);
      read[size_t(slot)] = chunk;
      pipeline.Publish();
    }
    ASSERT_TRUE(pipeline.Finish().IsOk());
    ASSERT_EQ(seenByFirst.size(), size_t(kChunks));
    ASSERT_EQ(seenBySecond.size(), size_t(kChunks));
    ASSERT_EQ(seenBySlow.size(), size_t(kChunks));
    ASSERT_EQ(seenByBoth.size(), size_t(kChunks));
    for (int chunk = 0; chunk < kChunks; ++chunk) {
      EXPECT_EQ(seenByFirst[size_t(chunk)], chunk);
      EXPECT_EQ(seenBySecond[size_t(chunk)], 2 * chunk);
      EXPECT_EQ(seenBySlow[size_t(chunk)], chunk);
      EXPECT_EQ(seenByBoth[size_t(chunk)], 5 * chunk);
    }
  }
}

TEST(ChunkPipeline, AStageThatThrowsStopsThePassWithItsError)
{
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "threaded" : "on the reader's thread");
    int after = 0;
    TChunkPipeline pipeline(kSlots, threaded);
    const int failing = pipeline.AddStage([&](int slot) {
      if (slot == 2)
        throw std::runtime_error("the measure broke");
    });
    pipeline.AddStage([&](int) { ++after; }, failing);
    int published = 0;
    while (published < kChunks && pipeline.AcquireSlot() >= 0) {
      pipeline.Publish();
      ++published;
    }
    EXPECT_LT(published, kChunks) << "the reader goes on after the failure";
    const TStatus status = pipeline.Finish();
    ASSERT_FALSE(status.IsOk());
    EXPECT_TRUE(status.Error().text.contains("the measure broke")) << status.Error().text.toStdString();
    // Threaded, the stages stop at once, perhaps before the one after it
    // caught up; it never sees a chunk the failed stage did not finish.
    if (threaded)
      EXPECT_LE(after, 2);
    else
      EXPECT_EQ(after, 2);
  }
}

double ProcessorSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

TEST(ChunkPipeline, WorkersSleepWhileTheReaderIsHeldUp)
{
  // A reader held up by a slow disk: the workers watch for the next chunk
  // only for a moment, then sleep, rather than keep their processors busy.
  constexpr int kWorkers = 4;
  constexpr int kSlowChunks = 5;
  constexpr auto kReadingTime = std::chrono::milliseconds(60);
  int seen = 0;
  TChunkPipeline pipeline(16, true, kWorkers);
  const int first = pipeline.AddStage([](int) {});
  pipeline.AddStage([](int) {}, first);
  pipeline.AddStage([](int) {});
  pipeline.AddStage([&](int) { ++seen; }, first);
  const double start = ProcessorSeconds();
  for (int chunk = 0; chunk < kSlowChunks; ++chunk) {
    ASSERT_GE(pipeline.AcquireSlot(), 0);
    std::this_thread::sleep_for(kReadingTime);
    pipeline.Publish();
  }
  ASSERT_TRUE(pipeline.Finish().IsOk());
  EXPECT_EQ(seen, kSlowChunks);
  // Busy all along, the workers would take more than a second in all.
  const double busy = kWorkers * kSlowChunks * std::chrono::duration<double>(kReadingTime).count();
  EXPECT_LT(ProcessorSeconds() - start, busy / 4);
}

TEST(ChunkPipeline, TheReaderRunsOtherStagesWhileAWorkerHoldsTheOneItWaitsFor)
{
  // One worker holds the stage whose chunk keeps the reader's slot back.
  // The reader, rather than sleep until it is done, runs the chunks of the
  // other stage: the held stage goes on only once that one has run ahead.
  constexpr int kRing = 4;
  constexpr int kAhead = 3;
  constexpr auto kPatience = std::chrono::seconds(10);
  const std::thread::id reader = std::this_thread::get_id();
  std::atomic<bool> entered{false};
  std::atomic<int> othersDone{0};
  bool ranAhead = false;
  TChunkPipeline pipeline(kRing, true, 1);
  pipeline.AddStage([&](int) {
    if (std::this_thread::get_id() == reader || entered.exchange(true))
      return;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (othersDone.load() < kAhead && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ranAhead = othersDone.load() >= kAhead;
  });
  pipeline.AddStage([&](int) { ++othersDone; });
  // Two chunks wake the worker, which takes the first stage.
  for (int chunk = 0; chunk < 2; ++chunk) {
    ASSERT_GE(pipeline.AcquireSlot(), 0);
    pipeline.Publish();
  }
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!entered.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(entered.load());
  for (int chunk = 2; chunk < kRing + 2; ++chunk) {
    ASSERT_GE(pipeline.AcquireSlot(), 0);
    pipeline.Publish();
  }
  ASSERT_TRUE(pipeline.Finish().IsOk());
  EXPECT_TRUE(ranAhead);
  EXPECT_EQ(othersDone.load(), kRing + 2);
}

TEST(ChunkPipeline, StoppedBeforeAnyChunkOrWithoutFinishing)
{
  TChunkPipeline empty(kSlots, true);
  empty.AddStage([](int) {});
  EXPECT_TRUE(empty.Finish().IsOk());
  // Destroyed while chunks are still in flight: the stages finish them first.
  int seen = 0;
  {
    TChunkPipeline pipeline(kSlots, true);
    pipeline.AddStage([&](int) { ++seen; });
    for (int chunk = 0; chunk < 5; ++chunk) {
      ASSERT_GE(pipeline.AcquireSlot(), 0);
      pipeline.Publish();
    }
  }
  EXPECT_EQ(seen, 5);
}

} // namespace
