/*
 * Checks how a sample collector turns play ranges, markers and loops into the blocks of samples it
 * delivers. A small ramp document serves as the source: its left sample equals its frame number,
 * so what is read shows directly which frames were visited and in which order. Tests fill the
 * collector's range list by hand, through SetPlayRanges or through MeasurePlayLength, and then
 * call Read or compare the list's text. The document counts its lock depth, so a block read while
 * the sample lock is free fails the test.
 */
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TPlaybackPositionMap.h"
#include "model/document/TSampleCollector.h"
#include "model/document/tests/RangeListText.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A two-channel document whose sample at frame p is p on the left and -p on
// the right; it counts how deep its sample lock is held.
class TRampDocument : public ISampleSource
{
public:
  explicit TRampDocument(frame_t length) : m_length(length) {}

  void LockSamples() const override
  {
    m_lock.lock();
    // Raised after locking and lowered before unlocking, so the depth changes only while the lock
    // is held.
    ++m_depth;
  }
  void UnlockSamples() const override
  {
    --m_depth;
    m_lock.unlock();
  }
  quint64 GetSourceChannelMask() const override { return 3; }
  frame_t GetSourceLength() const override { return m_length; }
  const TMarkerSequence* GetSourceMarkers() const override { return &m_markers; }
  TFrameRange GetSourceSelection() const override { return m_selection; }
  std::unique_ptr<TReadAgent> CreateSampleReader(const TChannelSet& channels,
                                                 const TFileAccessOptions& options) override
  {
    if (m_failReader)
      throw std::runtime_error("no reader");
    return std::make_unique<TReadAgent>(channels, options);
  }
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags&, const TFileAccessOptions&, int transform) override
  {
    EXPECT_GT(m_depth, 0) << "block read without the sample lock";
    if (m_failRead)
      throw std::runtime_error("read failed");
    m_lastTransform = transform;
    const int channels = reader.GetChannels().GetChannelCount();
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < count; ++i) {
        const frame_t p = position + i;
        buffers[c][offset + i] = p < m_length ? float(c == 0 ? p : -p) : 0.0f;
      }
    return count;
  }

  void AddMarker(frame_t position, qint32 type)
  {
    m_markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), position, type));
    m_markers.RebuildRanges();
  }

  frame_t m_length;
  TMarkerSequence m_markers;
  TFrameRange m_selection;
  bool m_failReader = false;
  bool m_failRead = false;
  int m_lastTransform = -1;
  mutable QRecursiveMutex m_lock;
  mutable std::atomic<int> m_depth{0};
};

struct TBuffers
{
  // The fill value 7 marks untouched frames and sets them apart from the zeros the collector
  // writes as silence.
  explicit TBuffers(int frames) : left(frames, 7.0f), right(frames, 7.0f) {}
  float** Get()
  {
    channels[0] = left.data();
    channels[1] = right.data();
    return channels;
  }
  std::vector<float> left, right;
  float* channels[2] = {nullptr, nullptr};
};

// The left channel's source positions of everything the collector delivers
// in blocks of the given size, up to limit frames.
std::vector<frame_t> ReadAll(TSampleCollector& collector, int block, int limit)
{
  std::vector<frame_t> positions;
  TBuffers buffers(block);
  // The limit ends the reading of endless loops; it is checked before each block, so the result
  // can exceed it by up to block - 1 frames. A short or failed read also ends the collection: 300
  // frames in blocks of 64 come as four full blocks and one of 44.
  while (int(positions.size()) < limit) {
    const int n = collector.Read(buffers.Get(), 0, block, nullptr, {});
    for (int i = 0; i < n; ++i)
      positions.push_back(frame_t(buffers.left[i]));
    if (n < block)
      break;
  }
  return positions;
}

TFileAccessOptions Options()
{
  return {};
}

} // namespace

TEST(SampleCollector, ReadsFollowRangesAndZeroFillPastTheEnd)
{
  TRampDocument document(100);
  TSampleCollector collector(false, document, TSampleCollector::kFloatFormat, 3, Options());
  EXPECT_EQ(collector.GetChannelSet().GetMask(), 3u);
  {
    // Direct changes to the list, the seek included, are made under its mutex, so that no read can
    // meet a half-built list.
    QMutexLocker lock(collector.GetRangeList().GetMutex());
    collector.GetRangeList().AddRange(10, 20);
    collector.GetRangeList().AddRange(50, 55);
    collector.GetRangeList().Seek(10, false, true);
  }
  TBuffers buffers(24);
  frame_t first = -1;
  // Offset 2: the first two frames stay untouched.
  EXPECT_EQ(collector.Read(buffers.Get(), 2, 20, nullptr, {}, 0, &first), 15);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(buffers.left[0], 7.0f);
  EXPECT_EQ(buffers.left[2], 10.0f);
  EXPECT_EQ(buffers.left[11], 19.0f);
  EXPECT_EQ(buffers.left[12], 50.0f);
  EXPECT_EQ(buffers.right[16], -54.0f);
  // 10 frames of the first range and 5 of the second fill indices 2 to 16. The other 5 of the 20
  // requested, 17 to 21, must be zeroed; index 22 lies behind the request and keeps its 7.
  for (int i = 17; i < 22; ++i) {
    EXPECT_EQ(buffers.left[i], 0.0f) << i;
    EXPECT_EQ(buffers.right[i], 0.0f) << i;
  }
  EXPECT_EQ(buffers.left[22], 7.0f);

  // Past the last range: nothing read, every requested frame silent.
  TBuffers after(8);
  EXPECT_EQ(collector.Read(after.Get(), 0, 8, nullptr, {}), 0);
  EXPECT_EQ(after.left, std::vector<float>(8, 0.0f));
  EXPECT_EQ(after.right, std::vector<float>(8, 0.0f));
  EXPECT_EQ(collector.Read(after.Get(), 0, 0, nullptr, {}), 0);
  EXPECT_EQ(document.m_depth, 0);
}

TEST(SampleCollector, ChannelsTransformsAndFailures)
{
  TRampDocument document(100);
  // Channels beyond the document's are dropped.
  TSampleCollector mono(true, document, TSampleCollector::kFloatFormat, 0x5, Options());
  // The requested mask 5 names channels 0 and 2; the document has 0 and 1, so only bit 0 remains.
  EXPECT_EQ(mono.GetChannelSet().GetMask(), 1u);
  EXPECT_TRUE(mono.GetSourceFlag());

  TSampleCollector collector(false, document, TSampleCollector::kFloatFormat, 3, Options());
  collector.SetDefaultTransform(4);
  // Called for its side effect: it leaves the range from 0 to 100 in the list, ready to be read.
  collector.MeasurePlayLength(0, 100, false, false, 1000);
  TBuffers buffers(4);
  collector.Read(buffers.Get(), 0, 4, nullptr, {});
  EXPECT_EQ(document.m_lastTransform, 4);
  collector.Read(buffers.Get(), 0, 4, nullptr, {}, 2);
  EXPECT_EQ(document.m_lastTransform, 2);

  document.m_failRead = true;
  // The document's exception must not leave Read; it comes back as -1.
  EXPECT_EQ(collector.Read(buffers.Get(), 0, 4, nullptr, {}), -1);
  EXPECT_EQ(document.m_depth, 0) << "the sample lock is released after a failed read";

  // The reader is created in the collector's constructor, so this failure surfaces there as an
  // exception.
  document.m_failReader = true;
  EXPECT_THROW(TSampleCollector(false, document, TSampleCollector::kFloatFormat, 3, Options()),
               std::runtime_error);
}

TEST(SampleCollector, LoopsRepeatAndRecordJumpsInThePositionMap)
{
  TRampDocument document(10);
  TSampleCollector collector(true, document, TSampleCollector::kFloatFormat, 3, Options());
  {
    QMutexLocker lock(collector.GetRangeList().GetMutex());
    collector.GetRangeList().AddRange(0, 6);
    collector.GetRangeList().InsertLoop(2, 4, 2);
    collector.GetRangeList().Seek(0, true, true);
  }
  TPlaybackPositionMap map;
  std::vector<frame_t> positions;
  TBuffers buffers(3);
  // Blocks of 3 over 10 frames come as 3, 3, 3 and 1. Only the first n are kept, because the rest
  // of the last block is silence.
  for (int n; (n = collector.Read(buffers.Get(), 0, 3, &map, {})) > 0;)
    positions.insert(positions.end(), buffers.left.begin(), buffers.left.begin() + n);
  // Two repetitions: the loop span is heard three times, then the rest.
  EXPECT_EQ(positions, (std::vector<frame_t>{0, 1, 2, 3, 2, 3, 2, 3, 4, 5}));
  // Records at the start and at each of the two jumps back.
  EXPECT_EQ(map.m_count, 3);
  // The first jump comes after frames 0 to 3, so 4 frames were delivered when the source went back
  // to 2.
  EXPECT_EQ(map.m_entries[1].sourcePosition, 2);
  EXPECT_EQ(map.m_entries[1].deliveredTotal, 4);

  // Endless loops never reach what follows them.
  TPlayRange range;
  range.startMode = 2;
  range.endMode = 5;
  collector.SetPlayRanges(range, 0, -1, 0, false, 0, true, true);
  const std::vector<frame_t> endless = ReadAll(collector, 7, 70);
  // Blocks of 7 over a loop of 10 frames start at 0, 7, 4, 1 and so on, so the ten blocks begin
  // once at each frame of the loop.
  ASSERT_EQ(endless.size(), 70u);
  for (size_t i = 0; i < endless.size(); ++i)
    ASSERT_EQ(endless[i], frame_t(i % 10));
}

namespace {
// One row of the table below: ranges is the list as Describe writes it, and sought the position
// SetPlayRanges returns. With seekRule 0 the position follows from the start mode; with 1 it is
// sought from seekPosition.
struct TPlayRangeCase
{
  const char* name;
  TPlayRange range;
  frame_t reference;
  bool forPlayback;
  std::string ranges;
  frame_t sought;
  int seekRule = 0;
  frame_t seekPosition = 0;
};

// The defaults leave out rolls, skipping and an explicit span, so a row names only what it varies.
// Loops are endless unless a count is given.
TPlayRange Range(qint32 startMode, qint32 endMode, qint32 skipMode = 0, frame_t start = 0, frame_t end = 0,
                 frame_t preRoll = 0, frame_t postRoll = 0, qint32 loops = TPlayRange::kEndlessLoops)
{
  TPlayRange r;
  r.startMode = startMode;
  r.endMode = endMode;
  r.skipMode = skipMode;
  r.start = start;
  r.end = end;
  r.preRoll = preRoll;
  r.postRoll = postRoll;
  r.loopCount = loops;
  return r;
}
} // namespace

TEST(SampleCollector, PlayRangesBuildTheRangeList)
{
  // A document of 1000 frames selected from 200 to 299, with a Playback
  // Start at 300, a CD Track Start at 400, a generic marker at 700, a loop
  // from 100 to 200 (the loop ends at its end marker) and an exclusion from
  // 500 to 599 (the end marker's frame is excluded too).
  TRampDocument document(1000);
  document.m_selection = {200, 299};
  document.AddMarker(300, kMarkerPlaybackStart);
  document.AddMarker(400, kMarkerCdTrackStart);
  document.AddMarker(700, kMarkerGeneric);
  document.AddMarker(100, kMarkerLoopStart);
  document.AddMarker(200, kMarkerLoopEnd);
  document.AddMarker(500, kMarkerExclusionStart);
  document.AddMarker(599, kMarkerExclusionEnd);

  // In the playback rows the list begins at 0 and a later start shows only in the returned
  // position; an F, where there is one, marks the range that ends playback. The render rows have
  // no F and are cut to their span. Skipping between 100 and 400 with rolls of 10 and 20 plays 90
  // to 100 and then 400 to 420; with a pre-roll of 0 nothing is skipped and playback runs from 100
  // to 450. The selection loop jumps back at 299, so frame 299 is not repeated.
  const TPlayRangeCase cases[] = {
      {"whole file from the reference", Range(1, 1), 150, true, "[0,1000)F", 150},
      {"skipping the selection continues after it", Range(1, 1, 1), 250, true, "[0,200) [300,1000)F", 300, 1,
       250},
      {"a skipped selection beyond the end shortens the range", Range(0, 0, 1, 100, 250), 0, true, "[0,200)F",
       100},
      {"skipping exclusions", Range(2, 1, 2), 0, true, "[0,500) [600,1000)F", 0},
      {"skip between needs both rolls", Range(0, 0, 3, 100, 400, 0, 50), 0, true, "[0,450)F", 100},
      {"skip between with both rolls", Range(0, 0, 3, 100, 400, 10, 20), 0, true, "[0,100) [400,420)F", 90},
      {"a seek past the end lands on the start of the range before", Range(1, 1), 0, true, "[0,1000)F", 0, 1,
       5000},
      {"selection through its last sample", Range(3, 3), 0, true, "[0,300)F [300,1000)", 200},
      {"selection loop up to the selection end", Range(3, 6, 0, 0, 0, 0, 0, 2), 0, true,
       "[0,299) L299>200x2 [299,1000)", 200},
      {"loop markers", Range(2, 7, 0, 0, 0, 0, 0, 1), 0, true, "[0,200) L200>100x1 [200,1000)", 0},
      {"up to the next visible marker", Range(1, 4), 620, true, "[0,700)F [700,1000)", 620},
      {"start at the last Playback Start", Range(5, 1), 650, true, "[0,1000)F", 300},
      {"start at the last marker at or before", Range(6, 1), 650, true, "[0,1000)F", 599},
      {"start at the next marker", Range(7, 1), 650, true, "[0,1000)F", 700},
      {"start at the CD track before", Range(8, 1), 650, true, "[0,1000)F", 400},
      {"start after the selection", Range(4, 1), 0, true, "[0,1000)F", 300},
      {"a render trims to start and end", Range(0, 0, 0, 100, 300), 0, false, "[100,300)", 100},
      {"a render of a start beyond the end trims to nothing", Range(2, 3, 0), 0, false, "[0,300)", 0},
  };
  for (const TPlayRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSampleCollector collector(true, document, TSampleCollector::kFloatFormat, 3, Options());
    const frame_t sought = collector.SetPlayRanges(c.range, c.reference, -1, c.seekPosition, false,
                                                   c.seekRule, true, c.forPlayback);
    EXPECT_EQ(Describe(collector.GetRangeList()), c.ranges);
    EXPECT_EQ(sought, c.sought);
  }
}

TEST(SampleCollector, PlayRangesKeepOrEmptyTheList)
{
  TRampDocument document(1000);
  TSampleCollector collector(true, document, TSampleCollector::kFloatFormat, 3, Options());
  // Rebuilding with seek rule 2 keeps the position the list had.
  collector.SetPlayRanges(Range(0, 1, 0, 640), 0, -1, 0, false, 0, true, true);
  // Start mode 2 by itself would return 0, as in the table above; the kept position 640 wins.
  EXPECT_EQ(collector.SetPlayRanges(Range(2, 1), 0, -1, 0, false, TSampleCollector::kSeekKeep, true, true),
            640);
  // An alternative position is used as given, without pre-roll.
  EXPECT_EQ(collector.SetPlayRanges(Range(1, 1, 0, 0, 0, 100), 900, 300, 0, true, 0, true, true), 300);

  // Excluding everything leaves nothing to read.
  document.AddMarker(0, kMarkerExclusionStart);
  // The end marker's frame is excluded too, so 999 covers the last of the 1000 frames.
  document.AddMarker(999, kMarkerExclusionEnd);
  EXPECT_EQ(collector.SetPlayRanges(Range(2, 1, 2), 0, -1, 0, false, 0, true, true), 0);
  EXPECT_EQ(collector.GetRangeList().Count(), 0);
  TBuffers buffers(4);
  EXPECT_EQ(collector.Read(buffers.Get(), 0, 4, nullptr, {}), 0);
  EXPECT_EQ(buffers.left, std::vector<float>(4, 0.0f));
}

TEST(SampleCollector, MeasuresPlayLengths)
{
  TRampDocument document(1000);
  TSampleCollector collector(false, document, TSampleCollector::kFloatFormat, 3, Options());
  // With loops and exclusions both off, the limit of 10 does not matter: 400 - 100 gives 300.
  EXPECT_EQ(collector.MeasurePlayLength(100, 400, false, false, 10), 300);
  EXPECT_EQ(ReadAll(collector, 64, 1000).size(), 300u);

  document.AddMarker(200, kMarkerExclusionStart);
  document.AddMarker(249, kMarkerExclusionEnd);
  EXPECT_EQ(collector.MeasurePlayLength(100, 400, false, true, 1000), 250);
  // The 250 frames exceed the limit of 249, which gives -1. The list is filled all the same, as
  // the read below shows.
  EXPECT_EQ(collector.MeasurePlayLength(100, 400, false, true, 249), -1);
  // The list is ready to read the measured ranges from the start.
  const std::vector<frame_t> read = ReadAll(collector, 64, 1000);
  ASSERT_EQ(read.size(), 250u);
  EXPECT_EQ(read.front(), 100);
  // Frames 100 to 199 fill the first 100 entries, so entry 100 is the first frame after the
  // exclusion.
  EXPECT_EQ(read[100], 250);

  // A loop inside the span loops endlessly.
  document.AddMarker(300, kMarkerLoopStart);
  document.AddMarker(309, kMarkerLoopEnd);
  EXPECT_EQ(collector.MeasurePlayLength(100, 400, true, false, 1000000), -1);
  // Outside the span it does not count.
  EXPECT_EQ(collector.MeasurePlayLength(0, 150, true, false, 1000000), 150);
}

TEST(SampleCollector, ReadersOnOtherThreadsWhileRangesAreRebuilt)
{
  TRampDocument document(5000);
  TSampleCollector collector(true, document, TSampleCollector::kFloatFormat, 3, Options());
  collector.SetPlayRanges(Range(2, 5), 0, -1, 0, false, 0, true, true);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::thread reader([&] {
    TBuffers buffers(256);
    while (!stop) {
      // Whatever ranges are in force, each delivered frame must come from the document: the right
      // is the negated left, and the left lies from 0 to 4999.
      const int n = collector.Read(buffers.Get(), 0, 256, nullptr, {});
      for (int i = 0; i < n; ++i)
        if (buffers.left[i] != -buffers.right[i] || buffers.left[i] < 0 || buffers.left[i] >= 5000)
          ++bad;
    }
  });
  // The rebuilds run without the list's mutex being taken here. They move the start from 100 to
  // 299, go through the seek rules 0 to 3 and use skip mode 3 in every third round.
  for (int i = 0; i < 200; ++i)
    collector.SetPlayRanges(Range(0, 8, i % 3 == 0 ? 3 : 0, 100 + i, 2000 + i, 5, 5), 0, -1, 0, false, i % 4,
                            i % 2 == 0, true);
  // Must come before join, as the reader leaves its loop only on this flag. bad is read after
  // join, when no more counts can arrive.
  stop = true;
  reader.join();
  EXPECT_EQ(bad, 0);
}
