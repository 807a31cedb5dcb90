// The reading rules on a simulated drive: requests of at most 27 sectors
// with the read mode set once, four attempts, the unreadable tail of the
// last track, silence trimming, cancelling, the pause before track one and
// the Ultra-Safe passes with their bound.
#include "engine/cd/import/tests/TSimulatedSectorReader.h"

#include <gtest/gtest.h>

using namespace CdReadTest;

namespace {

TCdReadEntry Entry(int32_t first, int32_t count, int32_t track, bool lastTrack = false)
{
  TCdReadEntry entry;
  entry.firstSector = first;
  entry.count = count;
  entry.trackIndex = track;
  entry.lastTrack = lastTrack;
  return entry;
}

// Everything one reading needs, wired together for a test to adjust before Read. Nothing is reset
// between two calls of Read on the same run: the request log, planned failures and counters carry
// on.
struct TRun
{
  TCdReadList list;
  TCdReadOptions options;
  TSimulatedSectorReader reader;
  TRecordingSink sink;
  TCountingObserver observer;

  TCdReadOutcome Read() { return ReadCdTracks(list, options, reader, sink, observer); }
};

TEST(CdTrackReading, AnEmptyListReadsNothing)
{
  TRun run;
  EXPECT_TRUE(run.Read().Succeeded());
  EXPECT_TRUE(run.reader.requests.empty());
  // The drive is opened even when no entry is to be read, so one that does not open is reported
  // for an empty list too.
  run.reader.opens = false;
  EXPECT_EQ(run.Read().error, ECdReadError::kCannotOpen);
}

TEST(CdTrackReading, RequestsOfAtMost27SectorsSetTheReadModeOnce)
{
  TRun run;
  // The two entries touch, 100 to 159 and 160 to 189, so they form one run and the read mode is
  // not set again at the border. Together they make the 90 sectors that lastDone must reach.
  run.list.entries = {Entry(100, 60, 0), Entry(160, 30, 1)};
  run.reader.failuresLeft[130] = 1; // one retry: it keeps the mode
  const TCdReadOutcome outcome = run.Read();
  ASSERT_TRUE(outcome.Succeeded());
  // An assertion that stops the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(run.reader.requests.empty());
  EXPECT_TRUE(run.reader.requests.front().firstOfRun);
  for (size_t i = 1; i < run.reader.requests.size(); ++i)
    EXPECT_FALSE(run.reader.requests[i].firstOfRun) << "request " << i;
  for (const TRequest& request : run.reader.requests)
    EXPECT_LE(request.count, kCdSectorsPerRequest);
  EXPECT_TRUE(run.sink.records[0].bytes == SectorsOf(100, 60));
  EXPECT_TRUE(run.sink.records[1].bytes == SectorsOf(160, 30));
  EXPECT_TRUE(run.sink.records[1].last && !run.sink.records[0].last);
  // A sector holds 588 stereo frames, so 60 sectors give 35280.
  EXPECT_EQ(outcome.entries[0].framesWritten, 60 * 588);
  EXPECT_EQ(run.observer.lastDone, 90);
}

TEST(CdTrackReading, FourAttemptsThenTheLastTracksShortTailIsDroppedAndAnythingElseFails)
{
  // Requests start every 27 sectors: 0, 27, ..., 135, 162, 189.
  struct TCase
  {
    const char* name;
    bool lastTrack;
    int count;
    int failingSector; // of the entry
    int failures;
    ECdReadError error;
    int64_t sectorsKept; // -1: the entry is not kept
  };
  // What counts is the start of the failing request, not the bad sector. Sector 140 lies in the
  // request from 135: an entry of 199 has 64 sectors left there and may drop them, one of 200 has
  // 65 and may not. Sector 170 lies in the request from 162, which leaves 38, but that entry is
  // not the last track. Sector 50 is hit by the request from 27.
  const TCase cases[] = {
      {"three failures are retried", false, 200, 50, 3, ECdReadError::kNone, 200},
      {"four failures fail the reading", false, 200, 50, 4, ECdReadError::kReadFailed, -1},
      {"last track, 64 sectors left", true, 199, 140, 4, ECdReadError::kNone, 135},
      {"last track, 65 sectors left", true, 200, 140, 4, ECdReadError::kReadFailed, -1},
      {"not the last track, 38 sectors left", false, 200, 170, 4, ECdReadError::kReadFailed, -1},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    TRun run;
    run.list.entries = {Entry(1000, test.count, 0, test.lastTrack)};
    // The table counts sectors from the start of the entry, the reader by disc address, hence the
    // 1000. Each attempt that reaches the sector uses up one planned failure, so with three the
    // fourth attempt succeeds.
    run.reader.failuresLeft[1000 + test.failingSector] = test.failures;
    const TCdReadOutcome outcome = run.Read();
    EXPECT_EQ(outcome.error, test.error);
    ASSERT_TRUE(run.sink.records[0].ended) << "the entry always ends";
    EXPECT_EQ(run.sink.records[0].kept, test.sectorsKept >= 0);
    if (test.sectorsKept >= 0) {
      // The count shows the dropped tail: 135 sectors kept are 79380 frames, although the entry
      // asked for 199.
      EXPECT_EQ(outcome.entries[0].framesWritten, test.sectorsKept * 588);
    }
    if (test.error == ECdReadError::kReadFailed) {
      EXPECT_EQ(outcome.driverText, QByteArray("simulated read error"));
    }
  }
}

TEST(CdTrackReading, TrimmingCutsSilenceAtTheEndsOnly)
{
  TRun run;
  run.options.trimSilence = true;
  // Track one: 30 silent, 40 sound, 30 silent, 40 sound, 50 silent.
  // Track two: silent throughout.
  run.list.entries = {Entry(0, 190, 0), Entry(190, 60, 1)};
  // The last condition has no upper bound, so it covers both the end of track one, 140 to 189, and
  // all of track two, 190 to 249.
  run.reader.silent = [](int64_t s) { return s < 30 || (s >= 70 && s < 100) || s >= 140; };
  const TCdReadOutcome outcome = run.Read();
  ASSERT_TRUE(outcome.Succeeded());
  // Sectors 30 to 69, then 30 sectors of zeros for the silence in the middle, then 100 to 139: 110
  // of the 190 sectors remain. Growing the vector with resize appends the zeros.
  std::vector<uint8_t> expected = SectorsOf(30, 40);
  expected.resize(expected.size() + size_t(30) * kCdSectorBytes, 0);
  const std::vector<uint8_t> second = SectorsOf(100, 40);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_TRUE(run.sink.records[0].bytes == expected);
  EXPECT_EQ(outcome.entries[0].leadingSilent, 30);
  EXPECT_EQ(outcome.entries[0].trailingSilent, 50);
  EXPECT_TRUE(run.sink.records[1].bytes.empty());
  EXPECT_EQ(outcome.entries[1].framesWritten, 0);
}

TEST(CdTrackReading, CancellingEndsTheEntryUnkeptAndKeepsThoseBefore)
{
  TRun run;
  run.list.entries = {Entry(0, 27, 0), Entry(27, 100, 1), Entry(127, 27, 2)};
  // The observer asks to cancel once it has counted two reports of read or completed chunks. The
  // first entry fits in one request and must be finished by then, while the second needs several
  // and is caught part way.
  run.observer.cancelAfterChunks = 2;
  EXPECT_EQ(run.Read().error, ECdReadError::kCancelled);
  EXPECT_TRUE(run.sink.records[0].kept);
  EXPECT_TRUE(run.sink.records[1].ended && !run.sink.records[1].kept);
  // Looked up with count, because the map's index operator would create the record whose absence
  // is being checked.
  EXPECT_EQ(run.sink.records.count(2), 0u);
}

TEST(CdTrackReading, SinkFailuresFailTheReading)
{
  TRun opening;
  opening.list.entries = {Entry(0, 10, 0)};
  opening.sink.failOpen = true;
  EXPECT_EQ(opening.Read().error, ECdReadError::kSinkFailed);
  // The sink counts calls of End whatever their arguments, so zero proves that none came after the
  // failed Open.
  EXPECT_EQ(opening.sink.ends, 0) << "an entry that did not open does not end";

  TRun writing;
  writing.list.entries = {Entry(0, 10, 0)};
  writing.sink.failWrite = true;
  EXPECT_EQ(writing.Read().error, ECdReadError::kSinkFailed);
  // Once Open has succeeded, End must follow even after a failed write, with keep false so that
  // the partial entry is not taken for a whole one.
  EXPECT_TRUE(writing.sink.records[0].ended && !writing.sink.records[0].kept);
}

TEST(CdTrackReading, ThePauseBeforeTrackOneIsARunOfItsOwn)
{
  TRun run;
  run.list.entries = {Entry(0, 100, 0)};
  run.list.extraLeading = 40;
  ASSERT_TRUE(run.Read().Succeeded());
  // No request may cross sector 40. One of 27 sectors from 27 would reach 53 and fail the check,
  // while one that ends exactly at 40 passes. The sink still receives a single entry of 100
  // sectors.
  for (const TRequest& request : run.reader.requests)
    EXPECT_FALSE(request.address < 40 && request.address + request.count > 40) << "at " << request.address;
  EXPECT_TRUE(run.sink.records[0].bytes == SectorsOf(0, 100));
}

TEST(CdTrackReading, UltraSafeChecksThenWritesAndRepeatsAMismatchingWrite)
{
  // Readings of the entry in order: each entry of `flips` says whether
  // that reading differs from the true audio.
  struct TCase
  {
    const char* name;
    std::vector<bool> flips;
    ECdReadError error;
    int readings;
  };
  // With two passes asked for, the first two readings are checks and the third is the write. In
  // the second case readings 0 and 1 disagree, 2 and 3 agree and 4 writes, which makes five. In
  // the last case two checks are followed by three writes that all mismatch.
  const TCase cases[] = {
      {"two agreeing checks and a write", {false, false, false}, ECdReadError::kNone, 3},
      // The reading after a disagreement starts a new count of its own.
      {"a disagreement restarts the count", {true, false, false, false, false}, ECdReadError::kNone, 5},
      {"a mismatching write is repeated", {false, false, true, false}, ECdReadError::kNone, 4},
      {"a third mismatching write fails",
       {false, false, true, true, true},
       ECdReadError::kUltraSafeFailed,
       5},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    TRun run;
    run.options.ultraSafe = true;
    run.options.ultraPasses = 2;
    run.list.entries = {Entry(0, 30, 0)};
    int reading = -1;
    run.reader.vary = [&](int64_t address, uint8_t* sector) {
      // Sector 0 is read once per pass, in its first request, so it marks the start of a new
      // reading. This holds because no read failures are planned here: a retried request that
      // succeeds would not count twice, but a repeated successful one would.
      if (address == 0)
        ++reading;
      if (reading < int(test.flips.size()) && test.flips[size_t(reading)])
        sector[0] ^= 0xff;
    };
    const TCdReadOutcome outcome = run.Read();
    EXPECT_EQ(outcome.error, test.error);
    EXPECT_EQ(reading + 1, test.readings);
    if (test.error == ECdReadError::kNone) {
      EXPECT_TRUE(run.sink.records[0].kept);
      // The sink empties the record at each Open, so these bytes come from the last write alone
      // and not from a rejected one before it.
      EXPECT_TRUE(run.sink.records[0].bytes == SectorsOf(0, 30));
      EXPECT_EQ(run.sink.kept, 1);
    } else {
      EXPECT_EQ(run.sink.kept, 0);
    }
  }
}

TEST(CdTrackReading, UltraSafeReadingsThatNeverAgreeEndWithAnError)
{
  TRun run;
  run.options.ultraSafe = true;
  run.options.ultraPasses = 3;
  run.list.entries = {Entry(0, 5, 0)};
  int reading = 0;
  run.reader.vary = [&](int64_t address, uint8_t* sector) {
    if (address == 0)
      ++reading;
    // Each reading stamps its own number into every sector, so neighbouring readings differ and no
    // agreement can build up. The number wraps at 256, which still leaves neighbours different.
    sector[1] = uint8_t(reading);
  };
  EXPECT_EQ(run.Read().error, ECdReadError::kUltraSafeFailed);
  // The bound grows with the passes asked for: three passes allow three times the readings per
  // pass before the reading gives up.
  EXPECT_EQ(reading, 3 * kUltraSafeReadingsPerPass);
  EXPECT_EQ(run.sink.opens, 0) << "no checking pass writes a file";
}

} // namespace
