#include "foundation/core/TFile.h"
#include "foundation/core/float16.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/SampleConversionKernels.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakSampleScan.h"
#include "model/file/TPeakFileBuilder.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {
// Deterministic test signal: a different shape in every channel.
float Sample(int channel, int64_t frame)
{
  switch (channel % 3) {
  case 0:
    return 0.5f * float(std::sin(double(frame) * 0.001));
  case 1:
    return float(frame % 1000) / 1000.0f - 0.5f;
  default:
    return frame % 7 == 0 ? -0.25f : 0.125f;
  }
}

struct TSignal
{
  std::vector<std::vector<float>> channels;
  TSignal(int count, int64_t frames) : channels(size_t(count))
  {
    for (int c = 0; c < count; ++c) {
      channels[size_t(c)].resize(size_t(frames));
      for (int64_t i = 0; i < frames; ++i)
        channels[size_t(c)][size_t(i)] = Sample(c, i);
    }
  }
  // Feeds the builder in uneven pieces, so that pieces straddle records.
  void Feed(TPeakFileBuilder& builder, int64_t piece = 1000) const
  {
    std::vector<const float*> buffers;
    for (const auto& c : channels)
      buffers.push_back(c.data());
    const int64_t frames = int64_t(channels[0].size());
    for (int64_t first = 0; first < frames; first += piece)
      builder.AddSamples(buffers.data(), first, std::min(piece, frames - first));
  }
};

float HalfAt(const char* bytes)
{
  return float16::ToFloat(qFromLittleEndian<uint16_t>(bytes));
}

// Checks every record of a level against the samples it covers.
void ExpectLevelMatchesSignal(const TPeakLevel& level, const TSignal& signal)
{
  const int channels = int(signal.channels.size());
  const int64_t frames = int64_t(signal.channels[0].size());
  ASSERT_EQ(level.recordCount, (frames + level.framesPerRecord - 1) / level.framesPerRecord);
  for (int64_t r = 0; r < level.recordCount; ++r)
    for (int c = 0; c < channels; ++c) {
      const auto& s = signal.channels[size_t(c)];
      const auto first = s.begin() + r * level.framesPerRecord;
      const auto last = s.begin() + std::min(frames, (r + 1) * level.framesPerRecord);
      const auto [lo, hi] = std::minmax_element(first, last);
      const char* record = level.records + (r * channels + c) * 4;
      ASSERT_EQ(HalfAt(record), float(float16(*hi * kPeakScale))) << "record " << r << " channel " << c;
      ASSERT_EQ(HalfAt(record + 2), float(float16(*lo * kPeakScale))) << "record " << r << " channel " << c;
    }
}

const QDateTime kTime = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
} // namespace

TEST(PeakFile, MillionFrameStereoFileHasTheDocumentedLayout)
{
  const TSignal signal(2, 1000000);
  const TFileName name(TTestEnvironment::NewFolder("peaks") + "/million.gpk");
  {
    TFile file(name, TFile::kCreate);
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(2);
    builder.SetOutputFile(&file);
    signal.Feed(builder, 999);
    ASSERT_TRUE(builder.Finish(kTime, 1000000));
    EXPECT_FALSE(builder.IsTooShort());
  }
  const QByteArray bytes = TFile::LoadFileBA(name);
  ASSERT_EQ(bytes.size(), 35728 + 16 + 280);
  const char* trailerBytes = bytes.constData() + bytes.size() - kPeakTrailerSize;
  EXPECT_EQ(QByteArray(trailerBytes + 272, 8), "WAVEPEAK");
  EXPECT_TRUE(TPeakFileTrailer::IsValidFor(trailerBytes, 1000000, 2, kTime));

  const TPeakFileTrailer t = TPeakFileTrailer::Parse(trailerBytes);
  EXPECT_EQ(t.modificationTime, 1700000000u);
  EXPECT_EQ(t.value, -1);
  EXPECT_EQ(t.channels, 2);
  EXPECT_EQ(t.frames, 1000000);
  EXPECT_EQ(t.levelCount, 4);
  const int64_t offsets[] = {0, 31256, 35168, 35664, 0};
  const int64_t records[] = {3907, 489, 62, 8, 0};
  const int32_t perRecord[] = {256, 2048, 16384, 131072, 0};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(t.levelOffsets[k], offsets[k]) << k;
    EXPECT_EQ(t.recordCounts[k], records[k]) << k;
    EXPECT_EQ(t.framesPerRecord[k], perRecord[k]) << k;
  }
  EXPECT_EQ(t.maximaOffset, 35728);
  EXPECT_EQ(qFromLittleEndian<int64_t>(trailerBytes + 244), -1);
  EXPECT_EQ(qFromLittleEndian<int32_t>(trailerBytes + 260), 280);
  EXPECT_EQ(qFromLittleEndian<int32_t>(trailerBytes + 264), 200);

  QVector<TPeakLevel> levels;
  QVector<float> maxima;
  ASSERT_TRUE(ParsePeakFileLevels(t, bytes.constData(), bytes.size() - kPeakTrailerSize, levels, maxima));
  ASSERT_EQ(levels.size(), 4);
  for (const TPeakLevel& level : levels)
    ExpectLevelMatchesSignal(level, signal);
  ASSERT_EQ(maxima.size(), 2);
  EXPECT_FLOAT_EQ(maxima[0], 0.5f);
  EXPECT_FLOAT_EQ(maxima[1], 0.5f);
}

TEST(PeakFile, TrailerValidityFollowsTheStoredState)
{
  TPeakFileTrailer trailer;
  trailer.channels = 2;
  trailer.frames = 5000;
  trailer.levelCount = 1;
  trailer.framesPerRecord[0] = 256;
  trailer.recordCounts[0] = 20;
  trailer.modificationTime = uint64_t(kTime.toSecsSinceEpoch());
  const auto good = trailer.Serialize();
  EXPECT_TRUE(TPeakFileTrailer::IsValidFor(good.data(), 5000, 2, kTime));

  struct TCase
  {
    const char* what;
    int offset;
    char value;
  };
  for (const TCase& c : {TCase{"crc", TPeakFileTrailer::kCrcOffset, 1}, TCase{"version", 264, 1},
                         TCase{"magic", 279, 'X'}, TCase{"frames unsealed", 24, 7}}) {
    auto bytes = good;
    bytes[size_t(c.offset)] ^= c.value;
    EXPECT_FALSE(TPeakFileTrailer::IsValidFor(bytes.data(), 5000, 2, kTime)) << c.what;
  }
  EXPECT_FALSE(TPeakFileTrailer::IsValidFor(good.data(), 5001, 2, kTime));
  EXPECT_FALSE(TPeakFileTrailer::IsValidFor(good.data(), 5000, 1, kTime));
  EXPECT_FALSE(TPeakFileTrailer::IsValidFor(good.data(), 5000, 2, kTime.addSecs(1)));
  // The CRC is zlib's over bytes 0 to 267.
  auto version = good;
  qToLittleEndian<int32_t>(201, version.data() + 264);
  SealPeakFileTrailer(version.data());
  EXPECT_FALSE(TPeakFileTrailer::IsValidFor(version.data(), 5000, 2, kTime));
}

TEST(PeakFile, RestampMakesAStalePeakFileValidAgain)
{
  const QString folder = TTestEnvironment::NewFolder("restamp");
  const TFileName audio(folder + "/a.wav");
  TFile::SaveFile(audio, QByteArray("audio"));
  const QDateTime audioTime = TFile::GetModifDateTime(audio);
  const TFileName peak = GetPeakFileName(EPeakFileKind::kAudioFile, audio, false);
  const TSignal signal(1, 20000);
  {
    TFile file(peak, TFile::kCreate);
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(1);
    builder.SetOutputFile(&file);
    signal.Feed(builder);
    ASSERT_TRUE(builder.Finish(audioTime.addSecs(-100), 20000));
  }
  auto trailerOf = [&] {
    TFile file(peak, TFile::kRead);
    TPeakFileTrailer::TBytes bytes;
    EXPECT_TRUE(ReadPeakFileTrailer(file, bytes));
    return bytes;
  };
  EXPECT_FALSE(TPeakFileTrailer::IsValidFor(trailerOf().data(), 20000, 1, audioTime));
  RestampPeakFile(peak, audio, QDateTime());
  EXPECT_TRUE(TPeakFileTrailer::IsValidFor(trailerOf().data(), 20000, 1, audioTime));

  // A damaged trailer is left alone.
  const QByteArray before = TFile::LoadFileBA(peak);
  {
    TFile file(peak, TFile::kReadWrite);
    const char junk = 'Z';
    file.WriteAt(file.GetSize() - 1, &junk, 1);
  }
  RestampPeakFile(peak, audio, audioTime.addSecs(50));
  EXPECT_FALSE(TPeakFileTrailer::IsIntact(trailerOf().data()));
  EXPECT_EQ(TFile::LoadFileBA(peak).left(before.size() - 1), before.left(before.size() - 1));
}

TEST(PeakFile, ShortFilesAndMemoryBuilds)
{
  struct TCase
  {
    int64_t frames;
    bool toFile;
    bool produced;
    int64_t level0Records;
  };
  for (const TCase& c :
       {TCase{256, false, true, 1}, TCase{12799, false, true, 50}, TCase{12799, true, false, 0},
        TCase{12800, true, true, 50}, TCase{300, false, true, 2}}) {
    const TSignal signal(2, c.frames);
    const TFileName name(TTestEnvironment::NewFolder("short") + "/s.gpk");
    TFile file(name, TFile::kCreate);
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(2);
    if (c.toFile)
      builder.SetOutputFile(&file);
    else
      builder.SetMemoryMode(c.frames);
    signal.Feed(builder, 77);
    ASSERT_EQ(builder.Finish(kTime, c.frames), c.produced) << c.frames;
    EXPECT_EQ(builder.IsTooShort(), c.toFile && !c.produced);
    if (!c.produced) {
      EXPECT_EQ(file.GetSize(), 0);
      continue;
    }
    const TPeakFileTrailer t = TPeakFileTrailer::Parse(builder.GetTrailerImage().data());
    EXPECT_EQ(t.recordCounts[0], c.level0Records) << c.frames;
    const std::vector<char> memory = builder.TakeMemoryData();
    const int64_t dataSize = t.maximaOffset + 16;
    EXPECT_EQ(c.toFile ? file.GetSize() : int64_t(memory.size()), c.toFile ? dataSize + 280 : dataSize);
    if (!c.toFile) {
      QVector<TPeakLevel> levels;
      QVector<float> maxima;
      ASSERT_TRUE(ParsePeakFileLevels(t, memory.data(), int64_t(memory.size()), levels, maxima));
      for (const TPeakLevel& level : levels)
        ExpectLevelMatchesSignal(level, signal);
    }
  }
}

TEST(PeakFile, EveryChannelCountAndBothSampleForms)
{
  for (int channels : {1, 3, 6, 8}) {
    const int64_t frames = 70000;
    const TSignal signal(channels, frames);
    TPeakFileBuilder fromFloat(nullptr);
    fromFloat.SetChannelCount(channels);
    fromFloat.SetMemoryMode(frames);
    signal.Feed(fromFloat, 4097);
    ASSERT_TRUE(fromFloat.Finish(kTime, frames));
    const std::vector<char> data = fromFloat.TakeMemoryData();
    const TPeakFileTrailer t = TPeakFileTrailer::Parse(fromFloat.GetTrailerImage().data());
    EXPECT_EQ(t.channels, channels);
    EXPECT_EQ(t.levelCount, 3); // 256, 2048, 16384 frames per record
    QVector<TPeakLevel> levels;
    QVector<float> maxima;
    ASSERT_TRUE(ParsePeakFileLevels(t, data.data(), int64_t(data.size()), levels, maxima));
    for (const TPeakLevel& level : levels)
      ExpectLevelMatchesSignal(level, signal);
    ASSERT_EQ(maxima.size(), channels);
    for (int c = 0; c < channels; ++c)
      EXPECT_FLOAT_EQ(maxima[c], c % 3 == 2 ? 0.25f : 0.5f) << c;

    // Interleaved 16-bit samples of values that 16 bits hold exactly give
    // the same peaks.
    std::vector<int16_t> interleaved(size_t(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        interleaved[size_t(i * channels + c)] = int16_t(std::lround(Sample(c, i) * 32768.0f));
    TPeakFileBuilder fromInt(nullptr);
    fromInt.SetChannelCount(channels);
    fromInt.SetMemoryMode(frames);
    for (int64_t first = 0; first < frames; first += 1500)
      fromInt.AddInterleavedSamples(interleaved.data() + first * channels,
                                    std::min<int64_t>(1500, frames - first), 0x8105);
    ASSERT_TRUE(fromInt.Finish(kTime, frames));
    const std::vector<char> intData = fromInt.TakeMemoryData();
    ASSERT_EQ(intData.size(), data.size());
    // Level records agree to within one step of the half values.
    for (int64_t i = 0; i < t.maximaOffset; i += 2) {
      const float expected = HalfAt(data.data() + i);
      ASSERT_NEAR(HalfAt(intData.data() + i), expected, std::max(0.25f, std::fabs(expected) / 1024))
          << channels << " at " << i;
    }
  }
}

namespace {
// The peak data of interleaved stored samples fed in uneven pieces (some of
// a few frames), through the conversion kernels up to `kernels`.
std::vector<char> PeaksOfStored(const std::vector<uint8_t>& stored, int channels, int64_t frames, qint32 code,
                                ESampleConversionKernels kernels)
{
  LimitSampleConversionKernels(kernels);
  TPeakFileBuilder builder(nullptr);
  builder.SetChannelCount(channels);
  builder.SetMemoryMode(frames);
  const int64_t frameBytes = int64_t(SampleBytesOfCode(code)) * channels;
  const int64_t pieces[] = {1500, 7, 256, 3001, 1};
  for (int64_t first = 0, k = 0; first < frames; ++k) {
    const int64_t n = std::min(pieces[k % 5], frames - first);
    builder.AddInterleavedSamples(stored.data() + first * frameBytes, n, code);
    first += n;
  }
  LimitSampleConversionKernels(ESampleConversionKernels::kBest);
  EXPECT_TRUE(builder.Finish(kTime, frames));
  return builder.TakeMemoryData();
}

// Interleaved stored samples of the format: channel c of frame i holds
// valueOf(c, i).
template <class ValueOf>
std::vector<uint8_t> StoredSamples(qint32 code, int channels, int64_t frames, const ValueOf& valueOf)
{
  std::vector<uint8_t> stored(size_t(frames * channels * SampleBytesOfCode(code)));
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      WriteSampleFromDouble(stored.data(), i * channels + c, 1, code, valueOf(c, i));
  return stored;
}

// The same with the extremes of whole records found ahead, as the threads
// that read a disk file find them, in pieces of whole records and a rest.
std::vector<char> PeaksOfRecordsFoundAhead(const std::vector<uint8_t>& stored, int channels, int64_t frames,
                                           qint32 code, int64_t pieceRecords = 16)
{
  TPeakFileBuilder builder(nullptr);
  builder.SetChannelCount(channels);
  builder.SetMemoryMode(frames);
  const int64_t frameBytes = int64_t(SampleBytesOfCode(code)) * channels;
  std::vector<float> extremes;
  for (int64_t first = 0; first < frames;) {
    const int64_t n = std::min<int64_t>(pieceRecords * kPeakMinFrames, frames - first);
    const int64_t records = n / kPeakMinFrames;
    TPeakFileBuilder::FindRecordExtremes(stored.data() + first * frameBytes, channels, records, code,
                                         extremes);
    builder.AddRecordExtremes(extremes);
    builder.AddInterleavedSamples(stored.data() + (first + records * kPeakMinFrames) * frameBytes,
                                  n - records * kPeakMinFrames, code);
    first += n;
  }
  EXPECT_TRUE(builder.Finish(kTime, frames));
  return builder.TakeMemoryData();
}
} // namespace

// The peaks of stored samples of every format are those of the samples'
// values, bit for bit, with every conversion kernel and with the extremes
// of records found ahead (with the widest and the narrowest scan kernels): a signal with its extremes at
// record edges and at the very first and last frame, an odd length that leaves the last record partial, and
// for floats NaN, a record of nothing but NaN and runs of both zeros (of equal values the later one is taken,
// as always; a NaN never is).
TEST(PeakFile, StoredSamplesOfEveryFormatGiveThePeaksOfTheirValues)
{
  const qint32 codes[] = {kFormatUnsigned8, kFormatSigned8,   kFormatInt16LE,   kFormatInt16BE,
                          kFormatInt24LE,   kFormatInt24BE,   kFormatInt32LE,   kFormatInt32BE,
                          kFormatFloat32LE, kFormatFloat32BE, kFormatFloat64LE, kFormatFloat64BE};
  const int64_t frames = 3 * 16384 + 2048 + 257;
  for (const qint32 code : codes)
    for (int channels : {1, 2, 3, 4, 8, 16}) {
      SCOPED_TRACE(testing::Message()
                   << std::hex << "code 0x" << code << std::dec << " channels " << channels);
      const bool isFloat = code & kSampleFloat;
      const std::vector<uint8_t> stored = StoredSamples(code, channels, frames, [&](int c, int64_t i) {
        double v = Sample(c, i);
        if (i % 256 == 255 || i == 0)
          v = c % 2 ? -1.0 : 0.99;
        if (isFloat && i / 256 % 9 == 4) // a record of both zeros
          v = (i * 5 + c) % 3 ? -0.0 : 0.0;
        if (isFloat && i / 256 % 9 == 6) // zeros and negatives: a zero is the maximum
          v = i % 4 ? -0.5 : ((i / 4 + c) % 2 ? -0.0 : 0.0);
        if (isFloat && (i % 1001 == 500 || (i / 256 == 7 && c == 0)))
          v = std::nan("");
        if (i == frames - 1)
          v = c % 2 ? 0.75 : -0.75;
        return v;
      });
      const std::vector<char> data =
          PeaksOfStored(stored, channels, frames, code, ESampleConversionKernels::kBest);
      EXPECT_EQ(PeaksOfStored(stored, channels, frames, code, ESampleConversionKernels::kScalar), data);
      EXPECT_EQ(PeaksOfRecordsFoundAhead(stored, channels, frames, code), data);
      LimitPeakScanToSse2(true); // the narrowest vectors, halves one by one
      EXPECT_EQ(PeaksOfRecordsFoundAhead(stored, channels, frames, code), data);
      LimitPeakScanToSse2(false);
      // Level 0, record by record, from the values.
      for (int64_t r = 0; r * 256 < frames; ++r)
        for (int c = 0; c < channels; ++c) {
          float hi = -std::numeric_limits<float>::max(), lo = std::numeric_limits<float>::max();
          for (int64_t i = r * 256; i < std::min(frames, (r + 1) * 256); ++i) {
            const float v = float(ReadSampleAsDouble(stored.data(), i * channels + c, 1, code));
            if (std::isnan(v))
              continue;
            hi = v >= hi ? v : hi;
            lo = v <= lo ? v : lo;
          }
          const uint16_t want[2] = {float16::FromFloat(hi * kPeakScale), float16::FromFloat(lo * kPeakScale)};
          uint16_t got[2];
          std::memcpy(got, data.data() + (r * channels + c) * 4, 4);
          ASSERT_EQ(qFromLittleEndian(got[0]), want[0]) << "record " << r << " channel " << c;
          ASSERT_EQ(qFromLittleEndian(got[1]), want[1]) << "record " << r << " channel " << c;
        }
    }
}

// Long pieces of records found ahead, as the reading of a disk file hands
// them (a batch of the widest scans takes up to 64 records, so does a merge
// into an upper level), with every width of the scans and merges, give the
// peaks of the samples fed a few frames at a time with no vectors at all:
// pieces that end in the middle of batches and of upper records, records
// and upper records of silence, full scale, NaN, infinities and zeros of
// both signs.
TEST(PeakFile, LongPiecesOfRecordsFoundAheadGiveThePeaksOfEveryWidth)
{
  const qint32 codes[] = {kFormatUnsigned8, kFormatInt16LE,   kFormatInt24LE,
                          kFormatInt32LE,   kFormatFloat32LE, kFormatFloat64LE};
  const int64_t frames = 8 * 65536 + 3 * 2048 + 300 + 17;
  for (const qint32 code : codes)
    for (int channels : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message()
                   << std::hex << "code 0x" << code << std::dec << " channels " << channels);
      const bool isFloat = code & kSampleFloat;
      const std::vector<uint8_t> stored = StoredSamples(code, channels, frames, [&](int c, int64_t i) {
        double v = Sample(c, i) * (0.2 + 0.07 * double((i / 9000 + c) % 11));
        if (i / 256 % 13 == 5 || i / 2048 % 7 == 3 || (i >= 3 * 16384 && i < 4 * 16384))
          v = 0.0; // records, level-1 records and a level-2 record of silence
        if (i / 256 % 13 == 7)
          v = (i + c) % 2 ? -1.0 : 1.0;
        if (isFloat && i / 256 % 13 == 9)
          v = (i * 5 + c) % 3 ? -0.0 : 0.0;
        if (isFloat && i / 2048 % 11 == 4)
          v = -std::fabs(v) - 0.0; // negative level-1 records with zeros of both signs
        if (isFloat && (i % 4001 == 77 || (i / 256 == 20 && c == 0)))
          v = std::nan("");
        if (isFloat && i % 3001 == 5)
          v = c % 2 ? -HUGE_VAL : HUGE_VAL;
        if (isFloat && i / 256 == 30) // a record whose maximum stays the running value
          v = -HUGE_VAL;
        return v;
      });
      const std::vector<char> expected =
          PeaksOfStored(stored, channels, frames, code, ESampleConversionKernels::kScalar);
      const struct
      {
        bool avx2Only, sse2Only;
        ESampleConversionKernels kernels;
      } widths[] = {{false, false, ESampleConversionKernels::kBest},
                    {true, false, ESampleConversionKernels::kAvx2},
                    {false, true, ESampleConversionKernels::kScalar}};
      for (const auto& width : widths) {
        LimitPeakScanToAvx2(width.avx2Only);
        LimitPeakScanToSse2(width.sse2Only);
        LimitSampleConversionKernels(width.kernels);
        for (const int64_t pieceRecords : {int64_t(1000), int64_t(4101)})
          EXPECT_EQ(PeaksOfRecordsFoundAhead(stored, channels, frames, code, pieceRecords), expected)
              << "pieces of " << pieceRecords << " records, " << int(width.kernels);
      }
      LimitPeakScanToAvx2(false);
      LimitPeakScanToSse2(false);
      LimitSampleConversionKernels(ESampleConversionKernels::kBest);
    }
}

// Records found ahead are merged into the upper levels a piece at a time:
// pieces that end inside records of every level, over a file long enough
// for five levels whose loudness changes along it, give what the records
// closed one by one give.
TEST(PeakFile, RecordsFoundAheadGiveEveryLevelAsRecordByRecord)
{
  const int64_t frames = 1048576 + 3 * 131072 + 16384 + 5000;
  for (const qint32 code : {kFormatUnsigned8, kFormatFloat32LE})
    for (int channels : {1, 3}) {
      SCOPED_TRACE(testing::Message()
                   << std::hex << "code 0x" << code << std::dec << " channels " << channels);
      // An envelope that changes every few level-2 records, so that the
      // records of every level differ.
      const std::vector<uint8_t> stored = StoredSamples(code, channels, frames, [](int c, int64_t i) {
        return Sample(c, i) * (0.1 + 0.09 * double((i / 40000 * 7 + c) % 11));
      });
      const std::vector<char> data =
          PeaksOfStored(stored, channels, frames, code, ESampleConversionKernels::kBest);
      int64_t levelsBytes = 8 * channels; // the maxima
      for (int k = 0; k < 5; ++k)
        levelsBytes += (frames + PeakFramesPerRecord(k) - 1) / PeakFramesPerRecord(k) * 4 * channels;
      EXPECT_EQ(int64_t(data.size()), levelsBytes);
      EXPECT_EQ(PeaksOfRecordsFoundAhead(stored, channels, frames, code, 13), data);
    }
}

// A short peak file's level 0 is held and written at the end, a long one's
// streamed, and one that grows past the bound of the held while it is
// built (its audio file grew) streamed from there on: either way the file
// holds what a memory build gives, and only a file held whole hands its
// data on.
TEST(PeakFile, APeakFileHeldWholeOrStreamedHoldsTheSameBytes)
{
  const int channels = 2;
  const int64_t recordBytes = 4 * channels;
  const int64_t heldRecords = TPeakFileBuilder::kHeldLevel0Bytes / recordBytes;
  struct TCase
  {
    int64_t records;
    int64_t expectedRecords; // -1: none expected
    bool held;
  };
  for (const TCase& c :
       {TCase{100, 100, true}, TCase{heldRecords - 1, heldRecords - 1, true},
        TCase{heldRecords, heldRecords, false}, TCase{heldRecords + 3000, heldRecords + 3000, false},
        TCase{heldRecords + 3000, 100, false}, TCase{100, -1, false}}) {
    const int64_t records = c.records;
    SCOPED_TRACE(testing::Message() << records << " records, " << c.expectedRecords << " expected");
    std::vector<float> extremes(size_t(records * 2 * channels));
    for (int64_t r = 0; r < records; ++r)
      for (int c = 0; c < channels; ++c) {
        const float peak = float((r * 37 + c * 11) % 1000) / 1000.0f;
        extremes[size_t((r * 2) * channels + c)] = peak;
        extremes[size_t((r * 2 + 1) * channels + c)] = -peak / 2;
      }
    // In uneven pieces, so that blocks fill in the middle of a piece.
    const auto feed = [&](TPeakFileBuilder& builder) {
      for (int64_t first = 0; first < records; first += 333) {
        const int64_t n = std::min<int64_t>(333, records - first);
        builder.AddRecordExtremes(std::vector<float>(extremes.begin() + first * 2 * channels,
                                                     extremes.begin() + (first + n) * 2 * channels));
      }
      EXPECT_TRUE(builder.Finish(kTime, records * kPeakMinFrames));
    };
    TPeakFileBuilder inMemory(nullptr);
    inMemory.SetChannelCount(channels);
    inMemory.SetMemoryMode(records * kPeakMinFrames);
    feed(inMemory);
    const std::vector<char> expected = inMemory.TakeMemoryData();

    const TFileName name(TTestEnvironment::NewFolder("held") + "/h.gpk");
    TFile file(name, TFile::kCreate);
    TPeakFileBuilder toFile(nullptr);
    toFile.SetChannelCount(channels);
    toFile.SetOutputFile(&file, c.expectedRecords < 0 ? -1 : c.expectedRecords * kPeakMinFrames);
    feed(toFile);
    const QByteArray written = TFile::LoadFileBA(name);
    ASSERT_EQ(int64_t(written.size()), int64_t(expected.size()) + kPeakTrailerSize);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.constData()));
    EXPECT_EQ(toFile.GetTrailerImage(), inMemory.GetTrailerImage());
    const std::vector<char> heldData = toFile.TakeHeldFileData();
    EXPECT_EQ(heldData, c.held ? expected : std::vector<char>());
    EXPECT_TRUE(toFile.TakeHeldFileData().empty()); // taken once
  }
}

TEST(PeakFile, LivePeaksOnlyWhileABuildRuns)
{
  int framesPerRecord = 0, channels = 0;
  char destination[4096];
  const auto* key = reinterpret_cast<const TAudioFile*>(&framesPerRecord);
  EXPECT_EQ(
      TPeakFileBuilder::ReadLivePeaks(key, destination, sizeof destination, 100, &framesPerRecord, &channels),
      -1);
  const TSignal signal(2, 5000);
  TPeakFileBuilder builder(key);
  builder.SetChannelCount(2);
  builder.SetMemoryMode(5000);
  signal.Feed(builder);
  const int n =
      TPeakFileBuilder::ReadLivePeaks(key, destination, sizeof destination, 3, &framesPerRecord, &channels);
  EXPECT_EQ(channels, 2);
  EXPECT_GE(framesPerRecord, 256);
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 3);
  builder.Finish(kTime, 5000);
  EXPECT_EQ(
      TPeakFileBuilder::ReadLivePeaks(key, destination, sizeof destination, 3, &framesPerRecord, &channels),
      -1);
}

TEST(PeakFile, PeakFileNames)
{
  EXPECT_EQ(GetPeakFileName(EPeakFileKind::kAudioFile, TFileName("/a/x.wav"), false).qString(), "/a/x.gpk");
  EXPECT_EQ(GetPeakFileName(EPeakFileKind::kMontage, TFileName("/a/x.wav"), false).qString(), "/a/x.mpk");
  const TFileName central = GetPeakFileName(EPeakFileKind::kAudioFile, TFileName("/a/x.wav"), true);
  EXPECT_EQ(central.GetTitleQ(true), "x.gpk");
  EXPECT_EQ(central.GetPath(), GetPeakMementoFolder("/a/"));
  EXPECT_NE(GetPeakMementoFolder("/a/"), GetPeakMementoFolder("/b/"));
}
