/*
 * Checks how a reader and a producer are coordinated through three events (space, data, empty)
 * plus an end state. The fill level drives the events while work goes on; an end code, a cancel or
 * a natural end must wake whichever side is waiting. The threaded tests wait in bounded steps and
 * look at the end state after each wait, since an event being set does not tell why.
 */
#include "foundation/core/TReadWriteSynchronizer.h"
#include "foundation/core/TCriticalSection.h"

#include <gtest/gtest.h>

#include <thread>

TEST(TReadWriteSynchronizer, EventsFollowTheFillLevel)
{
  TReadWriteSynchronizer synchronizer(false, true);
  EXPECT_TRUE(synchronizer.SpaceAvailable().IsSet());
  EXPECT_FALSE(synchronizer.DataAvailable().IsSet());
  EXPECT_TRUE(synchronizer.Empty().IsSet());
  struct TCase
  {
    int m_fill;
    bool m_space, m_data, m_empty;
  };
  // At 0 of 10 there is nothing to read, at 5 both sides can go on, and at 10 there is no space
  // left.
  for (const TCase& c :
       {TCase{0, true, false, true}, TCase{5, true, true, false}, TCase{10, false, true, false}}) {
    SCOPED_TRACE(c.m_fill);
    synchronizer.UpdateFromFill(c.m_fill, 10);
    EXPECT_EQ(synchronizer.SpaceAvailable().IsSet(), c.m_space);
    EXPECT_EQ(synchronizer.DataAvailable().IsSet(), c.m_data);
    EXPECT_EQ(synchronizer.Empty().IsSet(), c.m_empty);
  }
  EXPECT_FALSE(synchronizer.IsFinished());
}

TEST(TReadWriteSynchronizer, ReaderEndWakesAProducerWaitingForSpace)
{
  TCriticalSection ringLock;
  TReadWriteSynchronizer synchronizer(false, true);
  synchronizer.UpdateFromFill(10, 10); // the ring is full
  int producerResult = 0;
  std::thread producer([&] {
    // As a producer does it: bounded waits that re-check the end state.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      const bool space = synchronizer.SpaceAvailable().Wait(100);
      // Tested before the space flag: the reader's end is what wakes the producer here, so a
      // successful wait alone would be taken for free space and give 1.
      if (synchronizer.HasEnded(TThreadSynchronizer::kReadingSide) || synchronizer.IsCancelled()) {
        producerResult = -1;
        return;
      }
      if (space) {
        producerResult = 1;
        return;
      }
    }
  });
  // This may come before or after the producer starts waiting; the result must be -1 either way.
  synchronizer.SetThreadEndCode(TThreadSynchronizer::kReadingSide, 1, &ringLock);
  producer.join();
  EXPECT_EQ(producerResult, -1);
  EXPECT_EQ(synchronizer.GetThreadEndCode(TThreadSynchronizer::kReadingSide), 1);
  EXPECT_FALSE(synchronizer.HasEnded(TThreadSynchronizer::kProducingSide));
}

TEST(TReadWriteSynchronizer, CancelAndNaturalEndWakeAWaitingReader)
{
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "natural end");
    TReadWriteSynchronizer synchronizer(false, true);
    int readerResult = 1;
    std::thread reader([&] {
      // Leaves only when data is signalled and the process is finished, so a timed-out wait just
      // goes round again.
      while (!synchronizer.DataAvailable().Wait(100) || !synchronizer.IsFinished()) {
      }
      readerResult = synchronizer.IsCancelled() ? -1 : 0;
    });
    if (cancel)
      synchronizer.NotifyCancelledProcess();
    else
      synchronizer.NotifyNaturalEnd();
    reader.join();
    // The plain int is read only after the join, which orders it after the reader's write.
    EXPECT_EQ(readerResult, cancel ? -1 : 0);
    // A fill of 0 cleared the data event in the fill level test; after an end it must not, or a
    // late reader would block.
    synchronizer.UpdateFromFill(0, 10);
    EXPECT_TRUE(synchronizer.DataAvailable().IsSet()) << "after the end the events stay set";
  }
}
