#include "gui/waveview/TPeakReduction.h"
#include "gui/waveview/tests/FakePeakDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using TDoc = TFakePeakDocument;

// A document laid out over its files; `columns` whole columns of spp frames
// from `start` on lie inside it.
struct TLayout
{
  std::string name;
  int channels;
  frame_t fileFrames;
  // Segments of every channel: offset into the file and length; a negative
  // offset is silence. Channel 1 of "shifted" reads its file 1000 frames on.
  std::vector<std::pair<frame_t, frame_t>> segments;
  bool shiftSecond = false;
};

std::vector<TLayout> Layouts()
{
  return {
      {"one whole mono file of a partial last block", 1, 1500037, {{0, 1500037}}},
      {"stereo edited: offsets, silence, a repeat",
       2,
       700001,
       {{1234, 300000}, {-1, 5000}, {0, 200000}, {650001, 50000}}},
      {"stereo channels at different offsets", 2, 400000, {{0, 399000}}, true},
      {"three channels", 3, 300017, {{17, 300000}}},
      {"four channels, the widest records taken by vectors", 4, 260003, {{3, 130000}, {140000, 120003}}},
  };
}

void Build(TDoc& doc, const TLayout& layout)
{
  std::vector<std::vector<float>> samples;
  for (int c = 0; c < layout.channels; ++c)
    samples.push_back(TDoc::Noise(layout.fileFrames, 40 + unsigned(c), 0.3f + 0.2f * float(c)));
  // Sparse spikes, so that edges of columns are sometimes widened by the
  // samples of a head or tail and sometimes skipped.
  for (int c = 0; c < layout.channels; ++c)
    for (frame_t i = 997 * (c + 1); i < layout.fileFrames; i += 7919)
      samples[size_t(c)][size_t(i)] = (i / 7919) % 2 ? 0.99f : -0.98f;
  // Quiet stretches of +0 and -0, and of -0 alone: of equal zeros the
  // first in order gives the extreme its sign.
  for (int c = 0; c < layout.channels; ++c)
    for (frame_t i = 100000; i < 170000; ++i)
      samples[size_t(c)][size_t(i)] = i < 140000 && (i / 300) % 3 ? 0.0f : -0.0f;
  // Stretches below zero alone and above it alone, where every record's
  // maximum is negative or every minimum positive.
  for (int c = 0; c < layout.channels; ++c)
    for (frame_t i = 200000; i < std::min<frame_t>(230000, layout.fileFrames); ++i) {
      float& sample = samples[size_t(c)][size_t(i)];
      sample = (i < 215000 ? -0.05f : 0.05f) * (1.0f + std::abs(sample));
    }
  TDoc::TFakeFile* file = doc.AddFile(samples);
  for (int c = 0; c < layout.channels; ++c)
    for (auto [offset, length] : layout.segments) {
      const frame_t shifted = layout.shiftSecond && c == 1 ? offset + 1000 : offset;
      doc.Append(c, offset < 0 ? nullptr : file, shifted, length, c);
    }
}

std::vector<int> KindsOf(int channels)
{
  if (channels == 1)
    return {TPeakReduction::kFirst};
  std::vector<int> kinds = {TPeakReduction::kFirst, TPeakReduction::kSecond, TPeakReduction::kMid,
                            TPeakReduction::kSide};
  for (int c = 0; c < channels; ++c)
    kinds.push_back(TPeakReduction::kChannel + c);
  return kinds;
}

// Each layout is a case of its own, so that the program's parts share them.
class TPeakReductionOfALayout : public testing::TestWithParam<TLayout>
{
};

} // namespace

// The pass over all columns at once gives, bit for bit, the pair the
// column-by-column reduction gives each column: at widths on and off every
// level's block, from starts on and off block boundaries and up to the
// document's end, over edits, silence, channels of different offsets and
// the file's partial last block, for records of one to four channels (the
// vector kernel's) and of three; over stretches where every maximum is
// below zero or every minimum above it.
TEST_P(TPeakReductionOfALayout, ColumnsInOnePassEqualTheColumnByColumnReduction)
{
  const TLayout& layout = GetParam();
  TDoc doc;
  Build(doc, layout);
  const frame_t length = doc.GetLength();
  // Below 256 frames a column comes from its samples alone.
  for (frame_t spp : {64, 237, 256, 257, 2047, 2048, 3001, 4096, 8449, 16384, 16385, 82687, 131072, 300000})
    // -1: the last column ends at the document's end, in the file's last
    // block where the layout ends there.
    for (frame_t from : {frame_t(0), frame_t(255), frame_t(2048 * 3 + 1), spp / 2, frame_t(-1)})
      for (int kind : KindsOf(layout.channels)) {
        // Narrow columns run past the stretches the pass takes at once.
        const frame_t most = spp <= 2048 ? 600 : 400;
        const frame_t start = from >= 0 ? from : length - std::min<frame_t>(most, length / spp) * spp;
        const int columns = int(std::min<frame_t>(most, (length - start) / spp));
        if (columns <= 0)
          continue;
        SCOPED_TRACE(testing::Message() << layout.name << ", " << spp << " frames a column from " << start
                                        << ", lane kind " << kind);
        // One lane alone, and two lanes taking turns (the first lane
        // paired with each other kind).
        const int kinds[2] = {kind, KindsOf(layout.channels).back()};
        for (int lanes : {1, 2}) {
          TPeakReduction oneByOne(doc, spp);
          TPeakReduction onePass(doc, spp);
          std::vector<TPeakValue> values[2] = {std::vector<TPeakValue>(static_cast<size_t>(columns)),
                                               std::vector<TPeakValue>(static_cast<size_t>(columns))};
          TPeakValue* const out[2] = {values[0].data(), values[1].data()};
          if (lanes == 1)
            onePass.ReduceColumns(kind, start, columns, out[0]);
          else
            onePass.ReduceColumns(kinds, 2, start, columns, out);
          for (int lane = 0; lane < lanes; ++lane)
            for (int c = 0; c < columns; ++c) {
              const TPeakValue want = oneByOne.Reduce(kinds[lane], start + c * spp, spp);
              ASSERT_EQ(out[lane][c].max.Bits(), want.max.Bits()) << lanes << " lanes, column " << c;
              ASSERT_EQ(out[lane][c].min.Bits(), want.min.Bits()) << lanes << " lanes, column " << c;
            }
        }
      }
}

INSTANTIATE_TEST_SUITE_P(TPeakReduction, TPeakReductionOfALayout, testing::ValuesIn(Layouts()),
                         [](const testing::TestParamInfo<TLayout>& info) {
                           return std::to_string(info.index);
                         });

// A file whose peaks are being built or cannot be made gives neutral
// columns and the state, as column by column.
TEST(TPeakReduction, ColumnsInOnePassOfAFileWithoutPeaksAreNeutral)
{
  for (int state : {TPeakBuffer::kBuilding, TPeakBuffer::kFailed}) {
    TDoc doc;
    TDoc::TFakeFile* file = doc.AddFile({TDoc::Noise(100000, 5)});
    file->state = state;
    doc.UseWhole(file);
    TPeakReduction reduction(doc, 3000);
    std::vector<TPeakValue> values(30, TPeakValue{float16(1.0f), float16(1.0f)});
    reduction.ReduceColumns(TPeakReduction::kFirst, 0, 30, values.data());
    EXPECT_EQ(reduction.GetState(), state);
    for (const TPeakValue& v : values) {
      EXPECT_EQ(v.max.Bits(), TPeakValue{}.max.Bits());
      EXPECT_EQ(v.min.Bits(), TPeakValue{}.min.Bits());
    }
  }
}

// A minimum of +0 that the records show can still be -0 column by column:
// a record keeps the first of its block's zeros, so a -0 after a +0 hides
// in it, and the column's head reads that -0 from the samples before its
// tail's +0 record. The pass gives the column-by-column pair; so does a
// maximum of -0 with a +0 hidden the same way.
TEST(TPeakReduction, ColumnsInOnePassKeepTheSignOfAZeroHiddenInARecord)
{
  for (const float sign : {1.0f, -1.0f}) {
    SCOPED_TRACE(testing::Message() << "values of sign " << sign);
    std::vector<float> samples(40000, 0.5f * sign);
    // Block 0 of 256 frames: the zero of the values' own sign first, before
    // the column, then the other one inside its head; the tail holds the
    // first zero again in a whole record.
    samples[50] = sign * 0.0f;
    samples[150] = -sign * 0.0f;
    samples[2100] = sign * 0.0f;
    TDoc doc;
    doc.UseWhole(doc.AddFile({samples}));
    const frame_t width = 2560;
    TPeakReduction oneByOne(doc, width);
    TPeakReduction onePass(doc, width);
    TPeakValue out[4];
    onePass.ReduceColumns(TPeakReduction::kFirst, 100, 4, out);
    for (int c = 0; c < 4; ++c) {
      const TPeakValue want = oneByOne.Reduce(TPeakReduction::kFirst, 100 + c * width, width);
      EXPECT_EQ(out[c].max.Bits(), want.max.Bits()) << "column " << c;
      EXPECT_EQ(out[c].min.Bits(), want.min.Bits()) << "column " << c;
    }
    // The case is the one meant: the column's extreme on the zero side is
    // the hidden zero of the other sign.
    const TPeakValue first = oneByOne.Reduce(TPeakReduction::kFirst, 100, width);
    EXPECT_EQ((sign > 0 ? first.min : first.max).Bits(), sign > 0 ? 0x8000 : 0x0000);
  }
}

// Of equal zeros the column-by-column reduction keeps the first it takes,
// and it takes a column's whole records of the coarsest level before its
// head and tail: the pass must give the sign of the first of those records
// that holds a zero, and the sign of the head's zero where none does. Both
// sides (a zero maximum of values below zero, a zero minimum of values
// above it), in two lanes of one file's records taken at once.
TEST(TPeakReduction, ColumnsInOnePassTakeTheSignOfTheFirstZeroInTheirOrder)
{
  // Columns of 10240 frames from frame 100 on: column c holds the whole
  // records of 2048 frames from 2048 * (5c + 1) on, four of them, and an
  // unaligned head and tail.
  const frame_t width = 10240, start = 100;
  const struct
  {
    const char* what;
    frame_t minusZero, plusZero;
    uint16_t bits;
  } cases[] = {
      {"-0 in the first whole record, +0 in a later one", 3000, 7000, 0x8000},
      {"+0 in the first whole record, -0 in a later one", 17000, 13000, 0x0000},
      {"-0 in the head, +0 in a whole record", 21000, 25000, 0x0000},
      {"-0 in the head, +0 in the tail, no zero in a whole record", 31000, 40990, 0x8000},
  };
  for (const float sign : {1.0f, -1.0f}) {
    std::vector<float> samples(60000, 0.5f * sign), mirrored(60000, -0.5f * sign);
    for (const auto& c : cases) {
      samples[size_t(c.minusZero)] = mirrored[size_t(c.minusZero)] = -0.0f;
      samples[size_t(c.plusZero)] = mirrored[size_t(c.plusZero)] = 0.0f;
    }
    TDoc doc;
    doc.UseWhole(doc.AddFile({samples, mirrored}));
    const int kinds[2] = {TPeakReduction::kFirst, TPeakReduction::kSecond};
    TPeakReduction oneByOne(doc, width);
    TPeakReduction onePass(doc, width);
    TPeakValue values[2][4];
    TPeakValue* const out[2] = {values[0], values[1]};
    onePass.ReduceColumns(kinds, 2, start, 4, out);
    for (int lane = 0; lane < 2; ++lane)
      for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(testing::Message() << cases[c].what << ", values of sign " << sign << ", lane " << lane);
        const TPeakValue want = oneByOne.Reduce(kinds[lane], start + c * width, width);
        EXPECT_EQ(out[lane][c].max.Bits(), want.max.Bits());
        EXPECT_EQ(out[lane][c].min.Bits(), want.min.Bits());
        // The case is the one meant: the zero side's sign is that of the
        // first zero in the reduction's order.
        const bool zeroMaximum = (lane == 0) == (sign < 0);
        EXPECT_EQ((zeroMaximum ? want.max : want.min).Bits(), cases[c].bits);
      }
  }
}
