#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/tests/FakePeakDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using TDoc = TFakePeakDocument;

TViewZoom Spp(qint64 spp, int pps = 0)
{
  TViewZoom zoom;
  zoom.SetSteps(spp, pps);
  return zoom;
}

// The true extremes of a run, the way a lane shows them.
TPeakValue Expected(const TDoc& doc, int mode, int lane, frame_t pos, frame_t count)
{
  if (pos >= doc.GetLength())
    return TPeakValue{}; // past the end: neutral
  float max = -65504, min = 65504;
  for (frame_t i = pos; i < std::min(pos + count, doc.GetLength()); ++i) {
    const int second = std::min(1, doc.GetChannelCount() - 1);
    float v;
    if (mode == TPeakBuffer::kMidSide)
      v = lane == 0 ? (doc.Sample(0, i) + doc.Sample(1, i)) * 0.5f
                    : (doc.Sample(0, i) - doc.Sample(1, i)) * 0.5f;
    else
      v = doc.Sample(lane == 0 ? 0 : second, i);
    max = std::max(max, v * 2048);
    min = std::min(min, v * 2048);
  }
  return TPeakValue{float16(max), float16(min)};
}

struct TFilled
{
  TPeakValue* lanes[2] = {};
  int width = 0;
  int state = -1;
};

TFilled Fill(TPeakBuffer& buffer, TDoc& doc, int mode, const TViewZoom& zoom, frame_t start, frame_t end)
{
  TFilled f;
  f.state = buffer.Fill(doc, mode, zoom, start, end, &f.lanes[0], &f.lanes[1], &f.width);
  return f;
}

void ExpectColumns(const TFilled& f, const TDoc& doc, int mode, qint64 spp, frame_t first, int columns)
{
  for (int lane = 0; lane < (mode == TPeakBuffer::kOneChannel ? 1 : 2); ++lane)
    for (int c = 0; c < columns; ++c) {
      const TPeakValue want = Expected(doc, mode, lane, first + c * spp, spp);
      ASSERT_EQ(f.lanes[lane][c].max.Bits(), want.max.Bits()) << "lane " << lane << " column " << c;
      ASSERT_EQ(f.lanes[lane][c].min.Bits(), want.min.Bits()) << "lane " << lane << " column " << c;
    }
}

} // namespace

TEST(TPeakBuffer, ColumnsEqualTheTrueExtremesAtEveryZoomAndChannelCount)
{
  for (int channels : {1, 2, 6}) {
    TDoc doc;
    std::vector<std::vector<float>> samples;
    for (int c = 0; c < channels; ++c)
      samples.push_back(TDoc::Noise(200000, 11 + c, 0.2f + 0.1f * c));
    doc.UseWhole(doc.AddFile(samples));
    const int mode = channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels;
    for (qint64 spp : {3, 8, 9, 255, 256, 300, 2047, 2048, 5000, 17000}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << spp << " spp");
      TPeakBuffer buffer(-1, false);
      // An unaligned start: columns begin on multiples of spp, so heads
      // inside peak blocks come from finer levels or the samples.
      const frame_t start = 777 - 777 % spp;
      const TFilled f = Fill(buffer, doc, mode, Spp(spp), 777, 777 + 40 * spp);
      EXPECT_EQ(f.state, TPeakBuffer::kReady);
      ExpectColumns(f, doc, mode, spp, start, 40);
    }
  }
}

TEST(TPeakBuffer, LongColumnsUseThePeakLevelsAndShortOnesTheSamples)
{
  TDoc doc;
  doc.UseWhole(doc.AddFile({TDoc::Noise(100000, 3)}));
  TPeakBuffer buffer(-1, false);
  Fill(buffer, doc, 0, Spp(255), 0, 255 * 100 - 1);
  EXPECT_EQ(doc.samplesRead, 255 * 100);
  EXPECT_EQ(doc.peakRequests, 0);
  doc.samplesRead = 0;
  Fill(buffer, doc, 0, Spp(256), 0, 256 * 100 - 1);
  EXPECT_EQ(doc.samplesRead, 0); // aligned columns of whole blocks
  EXPECT_GT(doc.peakRequests, 0);
  // Unaligned columns read at most the head and tail of each.
  doc.samplesRead = 0;
  const TFilled f = Fill(buffer, doc, 0, Spp(3000), 0, 3000 * 20 - 1);
  EXPECT_LT(doc.samplesRead, 20 * 2 * 256);
  ExpectColumns(f, doc, 0, 3000, 0, 20);
}

// The head or tail of a long column is read only when the peak block around
// it could widen the column: spikes there still show, and quiet edges cost
// no read.
TEST(TPeakBuffer, EdgesOfLongColumnsAreReadOnlyWhereTheirBlockCouldWidenTheColumn)
{
  const qint64 spp = 3000;
  std::vector<float> samples(100000);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = i % 2 ? 0.1f : -0.1f; // every block reaches the same extremes
  samples[3 * spp + 10] = 0.8f;        // in the head of column 3 (block 35 from 8960)
  samples[6 * spp - 5] = -0.7f;        // in the tail of column 5 (block 70 from 17920)
  {
    TDoc doc;
    doc.UseWhole(doc.AddFile({samples}));
    TPeakBuffer buffer(-1, false);
    const TFilled f = Fill(buffer, doc, 0, Spp(spp), 0, 20 * spp - 1);
    ExpectColumns(f, doc, 0, spp, 0, 20);
    EXPECT_EQ(f.lanes[0][3].max.Bits(), float16(0.8f * 2048).Bits());
    EXPECT_EQ(f.lanes[0][5].min.Bits(), float16(-0.7f * 2048).Bits());
    // Only the parts of the two blocks that hold a spike: both columns that
    // meet in each block read their side of it.
    EXPECT_EQ(doc.samplesRead, 2 * 256);
  }
  {
    // After an edit the document starts just past the first spike: its block
    // still holds it, so that edge is read, and the spike does not show.
    TDoc doc;
    TDoc::TFakeFile* file = doc.AddFile({samples});
    doc.Append(0, file, 3 * spp + 11, 60000, 0);
    TPeakBuffer buffer(-1, false);
    const TFilled f = Fill(buffer, doc, 0, Spp(spp), 0, 15 * spp - 1);
    ExpectColumns(f, doc, 0, spp, 0, 15);
    EXPECT_EQ(f.lanes[0][0].max.Bits(), float16(0.1f * 2048).Bits());
    EXPECT_GT(doc.samplesRead, 0);
  }
}

// Columns read from the samples take many values at a time; they must equal
// the values taken one by one: NaNs never count, and of two zeros the first
// in order gives the extreme its sign; infinities and subnormal values come
// out as one by one.
TEST(TPeakBuffer, ColumnsFromTheSamplesSkipNaNsAndKeepTheFirstZero)
{
  const qint64 spp = 100;
  std::vector<float> samples = TDoc::Noise(20 * spp, 21, 0.5f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (size_t i = 0; i < samples.size(); i += 7)
    samples[i] = nan;
  // Column 3: nothing above zero, +0 comes before -0 (but in a later one of
  // the values taken together). Column 4 the same for the minimum.
  for (qint64 i = 3 * spp; i < 4 * spp; ++i)
    samples[size_t(i)] = -std::abs(samples[size_t(i)]);
  samples[3 * spp + 1] = 0.0f;
  samples[3 * spp + 8] = -0.0f;
  for (qint64 i = 4 * spp; i < 5 * spp; ++i)
    samples[size_t(i)] = std::abs(samples[size_t(i)]);
  samples[4 * spp + 1] = -0.0f;
  samples[4 * spp + 8] = 0.0f;
  // Columns 5 and 6 hold an infinity, column 7 only subnormal values (the
  // scale must not lose their bits), column 8 nothing but NaNs.
  samples[5 * spp + 40] = std::numeric_limits<float>::infinity();
  samples[6 * spp + 41] = -std::numeric_limits<float>::infinity();
  for (qint64 i = 7 * spp; i < 8 * spp; ++i)
    samples[size_t(i)] = float(i % 5 - 2) * std::numeric_limits<float>::denorm_min() * float(i % 13 + 1);
  for (qint64 i = 8 * spp; i < 9 * spp; ++i)
    samples[size_t(i)] = nan;
  TDoc doc;
  doc.UseWhole(doc.AddFile({samples}));
  TPeakBuffer buffer(-1, false);
  const TFilled f = Fill(buffer, doc, 0, Spp(spp), 0, 20 * spp - 1);
  ExpectColumns(f, doc, 0, spp, 0, 20);
  EXPECT_EQ(f.lanes[0][3].max.Bits(), float16(0.0f).Bits());
  EXPECT_EQ(f.lanes[0][4].min.Bits(), float16(-0.0f).Bits());
}

TEST(TPeakBuffer, RangeStartIsAlignedToTheSamplesPerPixel)
{
  TDoc doc;
  doc.UseWhole(doc.AddFile({TDoc::Noise(20000, 5)}));
  TPeakBuffer buffer(-1, false);
  const TFilled f = Fill(buffer, doc, 0, Spp(300), 1000, 4000);
  ExpectColumns(f, doc, 0, 300, 900, 10);
}

TEST(TPeakBuffer, ScrollingComputesOnlyTheNewColumns)
{
  TDoc doc;
  doc.UseWhole(doc.AddFile({TDoc::Noise(400000, 7), TDoc::Noise(400000, 8)}));
  TPeakBuffer buffer(-1, false);
  const qint64 spp = 500;
  Fill(buffer, doc, 1, Spp(spp), 0, 100 * spp - 1);
  EXPECT_EQ(buffer.GetComputedColumns(), 100);
  const TFilled f = Fill(buffer, doc, 1, Spp(spp), 10 * spp, 110 * spp - 1);
  EXPECT_EQ(buffer.GetComputedColumns(), 10);
  ExpectColumns(f, doc, 1, spp, 10 * spp, 100);
  // A scroll by more than the spare width still computes only the new
  // columns (the buffer holds just the 100 columns and its guard here).
  TPeakBuffer narrow(0, false);
  Fill(narrow, doc, 1, Spp(spp), 0, 100 * spp - 1);
  const TFilled far = Fill(narrow, doc, 1, Spp(spp), 60 * spp, 160 * spp - 1);
  EXPECT_EQ(narrow.GetComputedColumns(), 60);
  ExpectColumns(far, doc, 1, spp, 60 * spp, 100);
  // A range inside the cache computes nothing.
  Fill(buffer, doc, 1, Spp(spp), 20 * spp, 30 * spp);
  EXPECT_EQ(buffer.GetComputedColumns(), 0);
  // A zoom change or a switch to Mid/Side recomputes every column.
  Fill(buffer, doc, 1, Spp(600), 0, 100 * 600 - 1);
  EXPECT_EQ(buffer.GetComputedColumns(), 100);
  const TFilled ms = Fill(buffer, doc, 2, Spp(600), 0, 100 * 600 - 1);
  EXPECT_EQ(buffer.GetComputedColumns(), 100);
  ExpectColumns(ms, doc, 2, 600, 0, 100);
}

TEST(TPeakBuffer, SilenceInsideAColumnIncludesZero)
{
  TDoc doc;
  std::vector<float> loud(50000, 0.5f); // all positive: the minimum is not 0
  TDoc::TFakeFile* file = doc.AddFile({loud});
  doc.Append(0, file, 0, 10000, 0);
  doc.Append(0, nullptr, 0, 1000, 0);
  doc.Append(0, file, 10000, 20000, 0);
  TPeakBuffer buffer(-1, false);
  const TFilled f = Fill(buffer, doc, 0, Spp(4096), 0, 4096 * 7);
  EXPECT_EQ(float(f.lanes[0][2].min), 0.0f); // [8192, 12288) holds the silence
  EXPECT_EQ(float(f.lanes[0][2].max), 1024.0f);
  EXPECT_EQ(float(f.lanes[0][0].min), 1024.0f);
}

TEST(TPeakBuffer, MidSideOfChannelsFromDifferentFilesComesFromTheSamples)
{
  TDoc doc;
  TDoc::TFakeFile* a = doc.AddFile({TDoc::Noise(60000, 1), TDoc::Noise(60000, 2)});
  TDoc::TFakeFile* b = doc.AddFile({TDoc::Noise(60000, 9)});
  doc.Append(0, a, 0, 60000, 0);
  doc.Append(1, b, 0, 60000, 0);
  TPeakBuffer buffer(-1, false);
  const TFilled f = Fill(buffer, doc, 2, Spp(1000), 0, 1000 * 50 - 1);
  ExpectColumns(f, doc, 2, 1000, 0, 50);
  EXPECT_EQ(doc.samplesRead, 2 * 2 * 50000); // both lanes read both channels
}

TEST(TPeakBuffer, ZoomedInEachSampleFillsItsColumns)
{
  TDoc doc;
  doc.UseWhole(doc.AddFile({TDoc::Noise(1000, 4), TDoc::Noise(1000, 5)}));
  TPeakBuffer buffer(-1, false);
  const TFilled f = Fill(buffer, doc, 1, Spp(0, 4), 10, 19);
  for (int c = 0; c < 40; ++c)
    for (int lane = 0; lane < 2; ++lane) {
      EXPECT_EQ(f.lanes[lane][c].max.Bits(), float16(doc.Sample(lane, 10 + c / 4) * 2048).Bits());
      EXPECT_EQ(float(f.lanes[lane][c].min), 0.0f);
    }
}

TEST(TPeakBuffer, ColumnsPastTheEndAreNeutralAndShortDocumentsNeedNoPeaks)
{
  TDoc doc;
  doc.UseWhole(doc.AddFile({TDoc::Noise(200, 6)}));
  TPeakBuffer buffer(-1, false);
  const TFilled f = Fill(buffer, doc, 0, Spp(20), 0, 399);
  EXPECT_EQ(doc.peakRequests, 0);
  ExpectColumns(f, doc, 0, 20, 0, 10);
  for (int c = 10; c < 20; ++c) {
    EXPECT_EQ(f.lanes[0][c].max.Bits(), 0);
    EXPECT_EQ(f.lanes[0][c].min.Bits(), 0);
  }
}

TEST(TPeakBuffer, PeakStatesOfBuildingFailingAndUnreadableFiles)
{
  TDoc doc;
  TDoc::TFakeFile* file = doc.AddFile({TDoc::Noise(100000, 6)});
  doc.UseWhole(file);
  TPeakBuffer buffer(-1, false);
  file->state = TPeakBuffer::kBuilding;
  TFilled f = Fill(buffer, doc, 0, Spp(1000), 0, 99999);
  EXPECT_EQ(f.state, TPeakBuffer::kBuilding);
  EXPECT_EQ(f.lanes[0][3].max.Bits(), 0);
  // Once built, every column is computed again (none of the blank ones stays).
  file->state = TPeakBuffer::kReady;
  f = Fill(buffer, doc, 0, Spp(1000), 0, 99999);
  EXPECT_EQ(f.state, TPeakBuffer::kReady);
  EXPECT_EQ(buffer.GetComputedColumns(), 100);
  ExpectColumns(f, doc, 0, 1000, 0, 100);

  TPeakBuffer failed(-1, false);
  file->state = TPeakBuffer::kFailed;
  EXPECT_EQ(Fill(failed, doc, 0, Spp(1000), 0, 99999).state, TPeakBuffer::kFailed);

  TPeakBuffer unreadable(0, true);
  doc.failReads = true;
  EXPECT_EQ(Fill(unreadable, doc, 0, Spp(4), 0, 999).state, TPeakBuffer::kFailed);
}

TEST(TPeakBuffer, BuffersWithoutScreenWidthGrowOnDemand)
{
  TDoc doc;
  doc.UseWhole(doc.AddFile({TDoc::Noise(30000, 2)}));
  TPeakBuffer buffer(0, true);
  EXPECT_EQ(buffer.GetWidth(), 0);
  const TFilled f = Fill(buffer, doc, 0, Spp(10), 0, 9999);
  EXPECT_GE(f.width, 1000);
  ExpectColumns(f, doc, 0, 10, 0, 1000);
  TPeakBuffer::DeleteScratchPeakBuffers();
}
