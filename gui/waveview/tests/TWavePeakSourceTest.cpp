#include "gui/waveview/TWavePeakSource.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMemoryFile.h"
#include "foundation/dsp/VectorUnits.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TPeakReduction.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/tests/FakePeakDocument.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleReadAgent.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"

#include <QDateTime>
#include <QFile>

#include <map>

#include <gtest/gtest.h>

namespace {

// A document over a memory file of the format, its samples noise of a
// different level per channel.
std::unique_ptr<TWave> MakeDocument(int channels, qint32 format, frame_t frames)
{
  std::vector<std::vector<float>> data;
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    data.push_back(TFakePeakDocument::Noise(frames, 40 + c, 0.3f + 0.1f * c));
    pointers.push_back(data.back().data());
  }
  const TSamplePattern pattern(format, channels, true, 44100);
  auto memory = std::make_unique<TMemoryFile>(frames * pattern.GetBytesPerFrame());
  ConvertFromFloat(pointers.data(), channels, frames, memory->GetData(), format);
  return std::make_unique<TWave>(TAudioFile::CreateFromMemoryFile(std::move(memory), pattern), "doc", true);
}

// The extremes of the document's own samples, read one column at a time.
TPeakValue Truth(TWavePeakSource& source, int channel, frame_t pos, frame_t count)
{
  std::vector<float> samples(static_cast<size_t>(count));
  source.ReadSamples(channel, pos, int(count), samples.data());
  float max = -65504, min = 65504;
  for (float s : samples) {
    max = std::max(max, s * 2048);
    min = std::min(min, s * 2048);
  }
  return TPeakValue{float16(max), float16(min)};
}

struct TCleanup
{
  ~TCleanup() { TAudioFile::DeletePendingAudioFiles(); }
};

} // namespace

TEST(TWavePeakSource, PeakColumnsEqualTheSamplesInEveryFormatAndChannelCount)
{
  TCleanup cleanup;
  const qint32 formats[] = {kFormatUnsigned8, kFormatInt16LE,   kFormatInt24LE,
                            kFormatInt32LE,   kFormatFloat32LE, kFormatFloat64LE};
  for (int channels : {1, 2, 6, 8})
    for (qint32 format : formats) {
      SCOPED_TRACE(testing::Message() << channels << " channels, format 0x" << std::hex << format);
      auto wave = MakeDocument(channels, format, 60000);
      TWavePeakSource source(*wave, false);
      EXPECT_EQ(source.GetChannelCount(), channels);
      const int mode = channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels;
      for (qint64 spp : {6, 100, 237, 256, 1000, 4444}) {
        TViewZoom zoom;
        zoom.SetSteps(spp, 0);
        TPeakBuffer buffer(-1, false);
        TPeakValue* lanes[2];
        int width = 0;
        const frame_t start = 300 - 300 % spp;
        EXPECT_EQ(buffer.Fill(source, mode, zoom, 300, 300 + 12 * spp, &lanes[0], &lanes[1], &width),
                  TPeakBuffer::kReady);
        for (int lane = 0; lane < (channels == 1 ? 1 : 2); ++lane)
          for (int c = 0; c < 12; ++c) {
            const TPeakValue want = Truth(source, lane, start + c * spp, spp);
            ASSERT_EQ(lanes[lane][c].max.Bits(), want.max.Bits())
                << spp << " lane " << lane << " column " << c;
            ASSERT_EQ(lanes[lane][c].min.Bits(), want.min.Bits())
                << spp << " lane " << lane << " column " << c;
          }
      }
      // The peaks came from the file's peak slot.
      EXPECT_TRUE(wave->GetMainFile()->GetPeakSlot(0).HasData());
    }
}

TEST(TWavePeakSource, MidSideComesFromTheSamples)
{
  TCleanup cleanup;
  auto wave = MakeDocument(2, kFormatInt16LE, 30000);
  TWavePeakSource source(*wave, false);
  TViewZoom zoom;
  zoom.SetSteps(1000, 0);
  TPeakBuffer buffer(-1, false);
  TPeakValue* lanes[2];
  int width = 0;
  buffer.Fill(source, TPeakBuffer::kMidSide, zoom, 0, 29999, &lanes[0], &lanes[1], &width);
  std::vector<float> l(1000), r(1000);
  source.ReadSamples(0, 5000, 1000, l.data());
  source.ReadSamples(1, 5000, 1000, r.data());
  float mid = -65504, side = -65504;
  for (int i = 0; i < 1000; ++i) {
    mid = std::max(mid, (l[size_t(i)] + r[size_t(i)]) * 0.5f * 2048);
    side = std::max(side, (l[size_t(i)] - r[size_t(i)]) * 0.5f * 2048);
  }
  EXPECT_EQ(lanes[0][5].max.Bits(), float16(mid).Bits());
  EXPECT_EQ(lanes[1][5].max.Bits(), float16(side).Bits());
}

namespace {

void FlipByte(const TFileName& name, int64_t fromEnd)
{
  TFile file(name, TFile::kReadWrite);
  const int64_t position = file.GetSize() - fromEnd;
  char value = 0;
  ASSERT_EQ(file.ReadAt(position, &value, 1), 1);
  value = char(~value);
  ASSERT_TRUE(file.WriteAt(position, &value, 1));
}

void ExpectTrueColumns(TWavePeakSource& source, qint64 spp, int columns)
{
  TViewZoom zoom;
  zoom.SetSteps(spp, 0);
  TPeakBuffer buffer(-1, false);
  TPeakValue* lanes[2];
  int width = 0;
  ASSERT_EQ(buffer.Fill(source, TPeakBuffer::kTwoChannels, zoom, 0, columns * spp - 1, &lanes[0], &lanes[1],
                        &width),
            TPeakBuffer::kReady);
  for (int lane = 0; lane < 2; ++lane)
    for (int c = 0; c < columns; ++c) {
      const TPeakValue want = Truth(source, lane, c * spp, spp);
      ASSERT_EQ(lanes[lane][c].max.Bits(), want.max.Bits()) << "lane " << lane << " column " << c;
      ASSERT_EQ(lanes[lane][c].min.Bits(), want.min.Bits()) << "lane " << lane << " column " << c;
    }
}

} // namespace

TEST(TWavePeakSource, PeakFilesOnDiskAreWrittenReadAndRebuiltWhenDamaged)
{
  TCleanup cleanup;
  const frame_t frames = 40000; // long enough for a peak file beside the audio
  std::vector<std::vector<float>> data{TFakePeakDocument::Noise(frames, 71),
                                       TFakePeakDocument::Noise(frames, 72)};
  const float* pointers[2] = {data[0].data(), data[1].data()};
  TAudioFile* file = TAudioFile::CreateFromFloatBuffer(2, frames, pointers,
                                                       TSamplePattern(kFormatFloat32LE, 2, true, 44100));
  ASSERT_NE(file, nullptr);
  file->SetDeleteOnClose(false);
  const TFileName audioName = file->GetFileName();
  const TFileName peakName = GetPeakFileName(EPeakFileKind::kAudioFile, audioName, false);
  {
    TWave wave(file, "disk", true);
    TWavePeakSource source(wave, false);
    ExpectTrueColumns(source, 1000, 40);
    EXPECT_TRUE(TFile::Exist(peakName, TFile::kFileOnly));

    // A damaged trailer is found on the next opening and the peaks are
    // built again: the columns stay right.
    ReleasePeakSlots(*file, false);
    FlipByte(peakName, 10);
    ExpectTrueColumns(source, 3000, 13);
    EXPECT_TRUE(file->GetPeakSlot(0).HasData());
  }
  TAudioFile::DeletePendingAudioFiles();
  TFile::Delete(peakName);
  TFile::Delete(audioName);
}

TEST(TWavePeakSource, ColumnAfterColumnReadsMatchTheDocumentAndFollowEdits)
{
  TCleanup cleanup;
  const frame_t frames = 3 * TWavePeakSource::kRunFrames + 123;
  std::unique_ptr<TWave> wave = MakeDocument(2, kFormatInt16LE, frames);
  TWavePeakSource source(*wave, false);
  auto direct = [&](int channel, frame_t pos, int count) {
    std::vector<float> samples(size_t(count), 9.0f);
    TWavePeakSource fresh(*wave, false);
    fresh.ReadSamples(channel, pos, count, samples.data()); // a first read is never served from a run
    return samples;
  };
  // Columns of 241 samples from the start past the end, lanes interleaved.
  for (frame_t pos = 0; pos < frames + 500; pos += 241)
    for (int channel : {0, 1}) {
      std::vector<float> got(241, 7.0f);
      source.ReadSamples(channel, pos, 241, got.data());
      ASSERT_EQ(got, direct(channel, pos, 241)) << pos << " channel " << channel;
    }
  // An edit between two passes shows in the next pass.
  ASSERT_TRUE(TWaveSegmentEdits::Silence(*wave, 3, 0, frames - 1, false));
  source.BeginPass();
  for (frame_t pos = 0; pos < 2000; pos += 241) {
    std::vector<float> got(241, 7.0f);
    source.ReadSamples(0, pos, 241, got.data());
    EXPECT_EQ(got, std::vector<float>(241, 0.0f)) << pos;
  }
}

namespace {

// The document read plainly: every read goes to the document as asked,
// nothing kept or read ahead; segments and peaks as the source under test
// answers them.
class TPlainReads : public IPeakSource
{
public:
  TPlainReads(TWave& wave, TWavePeakSource& peaks) : m_wave(wave), m_peaks(peaks) {}
  frame_t GetLength() const override { return m_peaks.GetLength(); }
  int GetChannelCount() const override { return m_peaks.GetChannelCount(); }
  void ReadSamples(int channel, frame_t pos, int count, float* out) override
  {
    std::unique_ptr<TWaveSampleReadAgent>& reader = m_readers[channel];
    if (!reader)
      reader = m_wave.CreateReadAgent(TChannelSet(-1, quint64(1) << channel), TFileAccessOptions());
    float* buffers[1] = {out};
    const int done = m_wave.ReadBlock(*reader, buffers, 0, pos, count, false, nullptr, 0, false);
    std::fill(out + std::max(0, done), out + count, 0.0f);
  }
  bool GetSegment(int channel, frame_t pos, TPeakSourceSegment& segment) const override
  {
    return m_peaks.GetSegment(channel, pos, segment);
  }
  int PreparePeaks(const void* file, int kind) override { return m_peaks.PreparePeaks(file, kind); }
  const QVector<TPeakLevel>* GetPeakLevels(const void* file, int kind) const override
  {
    return m_peaks.GetPeakLevels(file, kind);
  }

private:
  TWave& m_wave;
  TWavePeakSource& m_peaks;
  std::map<int, std::unique_ptr<TWaveSampleReadAgent>> m_readers; // one per channel
};

} // namespace

// The kept and read-ahead samples change no column of any pass: overview
// zooms (unaligned heads and tails around peak blocks), main-pane zooms
// below a peak block, and Mid/Side, over a file on disk.
TEST(TWavePeakSource, KeptReadsDrawTheSameColumnsAsPlainReads)
{
  TCleanup cleanup;
  const frame_t frames = 300007;
  for (int channels : {1, 2, 6})
    for (qint32 format : {kFormatInt16LE, kFormatInt24LE, kFormatFloat32LE}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, format 0x" << std::hex << format);
      std::vector<std::vector<float>> data;
      for (int c = 0; c < channels; ++c)
        data.push_back(TFakePeakDocument::Noise(frames, 90 + c, 0.2f + 0.1f * c));
      const QString path = WaveTestAudio::NewGeneratedWavePath();
      const TFileName audioName(path);
      const TFileName peakName = GetPeakFileName(EPeakFileKind::kAudioFile, audioName, false);
      {
        std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
            path, channels, format, frames, [&](int c, frame_t i) { return data[size_t(c)][size_t(i)]; });
        ASSERT_NE(document, nullptr);
        TWave& wave = *document;
        TWavePeakSource kept(wave, false);
        TPlainReads plain(wave, kept);
        std::vector<int> modes{channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels};
        if (channels > 1)
          modes.push_back(TPeakBuffer::kMidSide);
        for (int mode : modes)
          for (qint64 spp : {3, 236, 257, 1000, 4444, 156253})
            for (frame_t from : {frame_t(0), frame_t(777), frames / 3}) {
              TViewZoom zoom;
              zoom.SetSteps(spp, 0);
              const frame_t to = std::min(frames - 1, from + 1920 * spp);
              TPeakBuffer a(-1, false), b(-1, false);
              TPeakValue *keptLanes[2], *plainLanes[2];
              int keptWidth = 0, plainWidth = 0;
              kept.BeginPass();
              ASSERT_EQ(a.Fill(kept, mode, zoom, from, to, &keptLanes[0], &keptLanes[1], &keptWidth),
                        TPeakBuffer::kReady);
              ASSERT_EQ(b.Fill(plain, mode, zoom, from, to, &plainLanes[0], &plainLanes[1], &plainWidth),
                        TPeakBuffer::kReady);
              ASSERT_EQ(keptWidth, plainWidth);
              for (int lane = 0; lane < (mode == TPeakBuffer::kOneChannel ? 1 : 2); ++lane)
                for (int c = 0; c < keptWidth; ++c) {
                  ASSERT_EQ(keptLanes[lane][c].max.Bits(), plainLanes[lane][c].max.Bits())
                      << "mode " << mode << " spp " << spp << " from " << from << " lane " << lane
                      << " column " << c;
                  ASSERT_EQ(keptLanes[lane][c].min.Bits(), plainLanes[lane][c].min.Bits())
                      << "mode " << mode << " spp " << spp << " from " << from << " lane " << lane
                      << " column " << c;
                }
            }
      }
      TAudioFile::DeletePendingAudioFiles();
      TFile::Delete(peakName);
      TFile::Delete(audioName);
    }
}

namespace {

// Samples that reach both ends of every integer range (clipped where they
// are written), digital silence and single full-scale samples.
std::vector<std::vector<float>> EdgeSamples(int channels, frame_t frames)
{
  std::vector<std::vector<float>> data;
  for (int c = 0; c < channels; ++c) {
    std::vector<float> samples = TFakePeakDocument::Noise(frames, 70 + c, 0.2f + 0.2f * c);
    std::fill(samples.begin() + 1000, samples.begin() + 1700, 0.0f);
    for (frame_t i = 2000; i < frames; i += 3331)
      samples[size_t(i)] = (i / 3331) % 2 ? -1.0f : 1.0f;
    data.push_back(std::move(samples));
  }
  return data;
}

// Every lane mode over the document, below a peak block and at the first
// block: the columns of the source under test against the plain float reads.
void ExpectTheColumnsOfThePlainReads(TWave& wave, TWavePeakSource& source, int channels, frame_t frames)
{
  TPlainReads plain(wave, source);
  std::vector<int> modes{channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels};
  if (channels > 1)
    modes.push_back(TPeakBuffer::kMidSide);
  if (channels > 2)
    modes.push_back(TPeakBuffer::kEveryChannel);
  for (int mode : modes)
    for (qint64 spp : {1, 3, 7, 64, 237, 255})
      for (frame_t from : {frame_t(0), frame_t(777), frames - 300}) {
        TViewZoom zoom;
        zoom.SetSteps(spp, 0);
        const frame_t to = std::min(frames - 1, from + 1920 * spp);
        TPeakBuffer a(-1, false), b(-1, false);
        TPeakValue *got[8] = {}, *want[8] = {};
        int gotWidth = 0, wantWidth = 0, lanes = 2;
        source.BeginPass();
        if (mode == TPeakBuffer::kEveryChannel) {
          lanes = channels;
          ASSERT_EQ(a.FillChannels(source, channels, zoom, from, to, got, &gotWidth), TPeakBuffer::kReady);
          ASSERT_EQ(b.FillChannels(plain, channels, zoom, from, to, want, &wantWidth), TPeakBuffer::kReady);
        } else {
          lanes = mode == TPeakBuffer::kOneChannel ? 1 : 2;
          ASSERT_EQ(a.Fill(source, mode, zoom, from, to, &got[0], &got[1], &gotWidth), TPeakBuffer::kReady);
          ASSERT_EQ(b.Fill(plain, mode, zoom, from, to, &want[0], &want[1], &wantWidth), TPeakBuffer::kReady);
        }
        ASSERT_EQ(gotWidth, wantWidth);
        const int columns = int((to - from) / spp) + 2;
        for (int lane = 0; lane < lanes; ++lane)
          for (int c = 0; c < std::min(columns, gotWidth); ++c) {
            ASSERT_EQ(got[lane][c].max.Bits(), want[lane][c].max.Bits())
                << "mode " << mode << " spp " << spp << " from " << from << " lane " << lane << " column "
                << c;
            ASSERT_EQ(got[lane][c].min.Bits(), want[lane][c].min.Bits())
                << "mode " << mode << " spp " << spp << " from " << from << " lane " << lane << " column "
                << c;
          }
      }
}

// Whether the source took columns of the document's start from the stored
// integers.
bool TakesStoredColumns(TWavePeakSource& source)
{
  const int channels[1] = {0};
  std::vector<float> extremes(8);
  float* const out[1] = {extremes.data()};
  return source.StoredColumnExtremes(channels, 1, 0, 16, 4, out);
}

// Runs the body with AVX2 allowed and, where the processor has it, without.
template <typename TBody> void WithAndWithoutAvx2(const TBody& body)
{
  const bool avx2 = UseAvx2();
  for (bool allowed : {true, false}) {
    if (!allowed && !avx2)
      break;
    SCOPED_TRACE(allowed && avx2 ? "AVX2" : "SSE2");
    AllowAvx2(allowed);
    body();
    AllowAvx2(true);
    if (testing::Test::HasFatalFailure())
      return;
  }
}

// The channel counts of the long cases, each a case of its own, so that the
// program's parts share them: one, two, and more than a vector register
// holds whole or not.
class TWavePeakSourceOfChannels : public testing::TestWithParam<int>
{
};

} // namespace

// Columns below a peak block take their extremes from the integers the file
// stores, straight from its mapped pages or through a buffer, and they are
// the columns of the samples read as floats, bit for bit: every stored
// format and byte order, channel counts a vector register does and does not
// hold whole, widths that do and do not divide the file, its first and last
// columns, every lane mode.
TEST_P(TWavePeakSourceOfChannels, ColumnsFromStoredIntegersEqualThoseOfTheReadFloats)
{
  TCleanup cleanup;
  const int channels = GetParam();
  const frame_t frames = 20011;
  const struct
  {
    qint32 format;
    bool stored;
  } memoryFormats[] = {{kFormatUnsigned8, true}, {kFormatSigned8, true},  {kFormatInt16LE, true},
                       {kFormatInt16BE, false},  {kFormatInt24LE, true},  {kFormatInt24BE, false},
                       {kFormatInt32LE, true},   {kFormatInt32BE, false}, {kFormatFloat32LE, false}};
  const std::vector<std::vector<float>> data = EdgeSamples(channels, frames);
  std::vector<const float*> pointers;
  for (const std::vector<float>& channel : data)
    pointers.push_back(channel.data());
  for (const auto& [format, stored] : memoryFormats) {
    SCOPED_TRACE(testing::Message() << channels << " channels in memory, format 0x" << std::hex << format);
    const TSamplePattern pattern(format, channels, true, 44100);
    auto memory = std::make_unique<TMemoryFile>(frames * pattern.GetBytesPerFrame());
    ConvertFromFloat(pointers.data(), channels, frames, memory->GetData(), format);
    TWave wave(TAudioFile::CreateFromMemoryFile(std::move(memory), pattern), "doc", true);
    TWavePeakSource source(wave, false);
    EXPECT_EQ(TakesStoredColumns(source), stored);
    WithAndWithoutAvx2([&] { ExpectTheColumnsOfThePlainReads(wave, source, channels, frames); });
  }
  for (qint32 format : {kFormatUnsigned8, kFormatInt16LE, kFormatInt24LE, kFormatInt32LE}) {
    SCOPED_TRACE(testing::Message() << channels << " channels on disk, format 0x" << std::hex << format);
    const QString path = WaveTestAudio::NewGeneratedWavePath();
    const TFileName audioName(path);
    {
      std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
          path, channels, format, frames, [&](int c, frame_t i) { return data[size_t(c)][size_t(i)]; });
      ASSERT_NE(document, nullptr);
      TWavePeakSource source(*document, false);
      EXPECT_TRUE(TakesStoredColumns(source));
      WithAndWithoutAvx2([&] { ExpectTheColumnsOfThePlainReads(*document, source, channels, frames); });
    }
    TAudioFile::DeletePendingAudioFiles();
    TFile::Delete(GetPeakFileName(EPeakFileKind::kAudioFile, audioName, false));
    TFile::Delete(audioName);
  }
}

namespace {

// The bytes this process has read from files so far.
int64_t BytesReadByProcess()
{
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:"))
      return line.mid(6).trimmed().toLongLong();
  return -1;
}

} // namespace

// Filling a main pane below one peak block per column reads each byte of
// the shown frames from the file once (positioning a read and converting
// it used blocks of two sizes, and each size read the same bytes), or no
// byte through a read where the file's pages are mapped.
TEST(TWavePeakSource, ColumnsFromTheSamplesReadTheFileOnce)
{
  TCleanup cleanup;
  if (BytesReadByProcess() < 0)
    GTEST_SKIP() << "no read counters here";
  const frame_t frames = 200000;
  for (int channels : {1, 2, 6})
    for (qint32 format : {kFormatSigned8, kFormatInt16LE, kFormatInt24LE, kFormatFloat32LE}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, format 0x" << std::hex << format);
      std::vector<std::vector<float>> data;
      for (int c = 0; c < channels; ++c)
        data.push_back(TFakePeakDocument::Noise(frames, 70 + c, 0.25f));
      const QString path = WaveTestAudio::NewGeneratedWavePath();
      {
        std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
            path, channels, format, frames, [&](int c, frame_t i) { return data[size_t(c)][size_t(i)]; });
        ASSERT_NE(document, nullptr);
        TWave& wave = *document;
        const int64_t shown =
            int64_t(frames) * TSamplePattern(format, channels, true, 44100).GetBytesPerFrame();
        TWavePeakSource source(wave, false);
        const int mode = channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels;
        TViewZoom zoom;
        zoom.SetSteps(237, 0);
        TPeakBuffer buffer(-1, false);
        TPeakValue* lanes[2];
        int width = 0;
        source.BeginPass();
        const int64_t before = BytesReadByProcess();
        ASSERT_EQ(buffer.Fill(source, mode, zoom, 0, frames - 1, &lanes[0], &lanes[1], &width),
                  TPeakBuffer::kReady);
        const int64_t read = BytesReadByProcess() - before;
        // The frames of a file that is mapped come straight from its pages,
        // which no read counts: what holds for every file is that nothing is
        // read twice.
        EXPECT_LE(read, shown + shown / 8 + 256 * 1024);
        // The columns are those of the samples.
        for (int c = 0; c <= buffer.GetLastColumn(); c += 97) {
          const frame_t pos = frame_t(c) * 237;
          const frame_t count = std::min<frame_t>(237, frames - pos);
          TWavePeakSource fresh(wave, false);
          const TPeakValue truth = Truth(fresh, 0, pos, count);
          EXPECT_EQ(lanes[0][c].max.Bits(), truth.max.Bits()) << c;
          EXPECT_EQ(lanes[0][c].min.Bits(), truth.min.Bits()) << c;
        }
      }
      TAudioFile::DeletePendingAudioFiles();
      TFile::Delete(TFileName(path));
    }
}

// A file cut short by another program while its pages are mapped: the
// columns that reach past the new end give the mapping up, and from then on
// the stored frames of columns come through a buffer, read from the file,
// one array of them serving every source in turn. They are still the
// columns of the samples read as floats, for every stored integer format and
// channel count, and a second document of another format read in between
// takes nothing from the first one's frames.
TEST_P(TWavePeakSourceOfChannels, ColumnsOfAFileCutWhileMappedComeThroughABuffer)
{
  TCleanup cleanup;
  if (BytesReadByProcess() < 0)
    GTEST_SKIP() << "no read counters here";
  const frame_t frames = 60000, kept = 41000;
  const int channels = GetParam();
  for (qint32 format : {kFormatUnsigned8, kFormatInt16LE, kFormatInt24LE, kFormatInt32LE}) {
    SCOPED_TRACE(testing::Message() << channels << " channels, format 0x" << std::hex << format);
    const std::vector<std::vector<float>> data = EdgeSamples(channels, frames);
    const QString path = WaveTestAudio::NewGeneratedWavePath();
    const QString otherPath = WaveTestAudio::NewGeneratedWavePath();
    {
      std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
          path, channels, format, frames, [&](int c, frame_t i) { return data[size_t(c)][size_t(i)]; });
      const qint32 otherFormat = format == kFormatInt16LE ? kFormatInt32LE : kFormatInt16LE;
      std::unique_ptr<TWave> other =
          WaveTestAudio::OpenGeneratedWave(otherPath, 2, otherFormat, frames, [&](int c, frame_t i) {
            return data[0][size_t(i)] * (c ? -1 : 1);
          });
      ASSERT_NE(document, nullptr);
      ASSERT_NE(other, nullptr);
      TWavePeakSource source(*document, false);
      TWavePeakSource otherSource(*other, false);
      const int bytesPerFrame = TSamplePattern(format, channels, true, 44100).GetBytesPerFrame();
      const int64_t dataOffset = QFile(path).size() - int64_t(frames) * bytesPerFrame;
      ASSERT_TRUE(QFile::resize(path, dataOffset + int64_t(kept) * bytesPerFrame));
      // Columns up to the old end touch the pages past the new one.
      TViewZoom zoom;
      zoom.SetSteps(237, 0);
      TPeakBuffer tail(-1, false);
      TPeakValue* lanes[2];
      int width = 0;
      source.BeginPass();
      ASSERT_EQ(tail.Fill(source, channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels, zoom,
                          kept - 1000, frames - 1, &lanes[0], &lanes[1], &width),
                TPeakBuffer::kReady);
      // The case is the one meant: the columns now read the file.
      const int64_t before = BytesReadByProcess();
      WithAndWithoutAvx2([&] {
        ExpectTheColumnsOfThePlainReads(*document, source, channels, kept);
        ExpectTheColumnsOfThePlainReads(*other, otherSource, 2, frames);
      });
      EXPECT_GT(BytesReadByProcess() - before, int64_t(kept) * bytesPerFrame / 2);
    }
    TAudioFile::DeletePendingAudioFiles();
    for (const QString& name : {path, otherPath}) {
      TFile::Delete(GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(name), false));
      TFile::Delete(TFileName(name));
    }
  }
}

// The columns a view's first paint takes from the stored integers can be
// read ahead on a pool thread: the fill takes them from there, and they
// are the columns it reads itself, for one and two lanes, every stored
// integer format, from the file's start and from inside it. A prefetch
// serves the next pass only, and not once the file on disk has changed.
TEST_P(TWavePeakSourceOfChannels, PrefetchedColumnsAreTheColumnsTheFillReads)
{
  TCleanup cleanup;
  const frame_t frames = 120000;
  const int channels = GetParam();
  if (channels > 2)
    GTEST_SKIP() << "lanes of more channels are not prefetched";
  const std::vector<std::vector<float>> data = EdgeSamples(channels, frames);
  for (qint32 format : {kFormatUnsigned8, kFormatInt16LE, kFormatInt24LE, kFormatInt32LE}) {
    SCOPED_TRACE(testing::Message() << channels << " channels, format 0x" << std::hex << format);
    const QString path = WaveTestAudio::NewGeneratedWavePath();
    {
      std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
          path, channels, format, frames, [&](int c, frame_t i) { return data[size_t(c)][size_t(i)]; });
      ASSERT_NE(document, nullptr);
      const int mode = channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels;
      const int lanes = channels == 1 ? 1 : 2;
      const int laneChannels[2] = {0, 1};
      for (qint64 spp : {9, 100, 237, 255})
        for (frame_t from : {frame_t(0), frame_t(spp * 333)}) {
          SCOPED_TRACE(testing::Message() << "spp " << spp << " from " << from);
          TViewZoom zoom;
          zoom.SetSteps(spp, 0);
          const frame_t to = std::min(frames - 1, from + 400 * spp);
          auto fill = [&](TWavePeakSource& source, TPeakBuffer& buffer, TPeakValue** values) {
            source.BeginPass();
            int width = 0;
            ASSERT_EQ(buffer.Fill(source, mode, zoom, from, to, &values[0], &values[1], &width),
                      TPeakBuffer::kReady);
          };
          TWavePeakSource plain(*document, false), ahead(*document, false);
          TPeakBuffer plainBuffer(-1, false), aheadBuffer(-1, false);
          TPeakValue *want[2] = {}, *got[2] = {};
          fill(plain, plainBuffer, want);
          const int columns = int((frames - from) / spp);
          ahead.PrefetchStoredColumns(laneChannels, lanes, from, int(spp), std::min(columns, 402));
          ASSERT_TRUE(ahead.AwaitPrefetch());
          fill(ahead, aheadBuffer, got);
          EXPECT_GT(ahead.GetPrefetchedColumns(), 0);
          ASSERT_EQ(aheadBuffer.GetLastColumn(), plainBuffer.GetLastColumn());
          for (int lane = 0; lane < lanes; ++lane)
            for (int c = 0; c <= plainBuffer.GetLastColumn(); ++c) {
              ASSERT_EQ(got[lane][c].max.Bits(), want[lane][c].max.Bits())
                  << "lane " << lane << " column " << c;
              ASSERT_EQ(got[lane][c].min.Bits(), want[lane][c].min.Bits())
                  << "lane " << lane << " column " << c;
            }
          // The pass after takes nothing from it.
          const int taken = ahead.GetPrefetchedColumns();
          TPeakBuffer again(-1, false);
          fill(ahead, again, got);
          EXPECT_EQ(ahead.GetPrefetchedColumns(), taken);
        }
      // A file changed on disk after the prefetch is read again.
      TWavePeakSource ahead(*document, false);
      ahead.PrefetchStoredColumns(laneChannels, lanes, 0, 100, 300);
      ASSERT_TRUE(ahead.AwaitPrefetch());
      const QDateTime touched = QDateTime::currentDateTime().addSecs(5);
      {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(touched, QFileDevice::FileModificationTime));
      }
      TViewZoom zoom;
      zoom.SetSteps(100, 0);
      TPeakBuffer buffer(-1, false);
      TPeakValue* values[2] = {};
      ahead.BeginPass();
      ASSERT_EQ(buffer.Fill(ahead, mode, zoom, 0, 100 * 300 - 1, &values[0], &values[1], nullptr),
                TPeakBuffer::kReady);
      EXPECT_EQ(ahead.GetPrefetchedColumns(), 0);
    }
    TAudioFile::DeletePendingAudioFiles();
    TFile::Delete(GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), false));
    TFile::Delete(TFileName(path));
  }
}

// The column keys of an overview's first paint can be taken ahead on a pool
// thread over the peak file's pages, which it pins: the fill takes them
// from there, and its columns are the ones it finds itself.
TEST_P(TWavePeakSourceOfChannels, PrefetchedColumnKeysGiveTheColumnsTheFillFinds)
{
  TCleanup cleanup;
  const frame_t frames = 700000;
  const int channels = GetParam();
  if (channels > 2)
    GTEST_SKIP() << "lanes of more channels are not prefetched";
  const std::vector<std::vector<float>> data = EdgeSamples(channels, frames);
  const QString path = WaveTestAudio::NewGeneratedWavePath();
  {
    std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
        path, channels, kFormatInt16LE, frames, [&](int c, frame_t i) { return data[size_t(c)][size_t(i)]; });
    ASSERT_NE(document, nullptr);
    const int mode = channels == 1 ? TPeakBuffer::kOneChannel : TPeakBuffer::kTwoChannels;
    const int kinds[2] = {TPeakReduction::kFirst, TPeakReduction::kSecond};
    for (qint64 spp : {300, 1000, 4099})
      for (frame_t from : {frame_t(0), frame_t(spp * 7)}) {
        SCOPED_TRACE(testing::Message() << "spp " << spp << " from " << from);
        TViewZoom zoom;
        zoom.SetSteps(spp, 0);
        const frame_t to = frames - 1 + frames / 20;
        auto fill = [&](TWavePeakSource& source, TPeakBuffer& buffer, TPeakValue** values) {
          source.BeginPass();
          ASSERT_EQ(buffer.Fill(source, mode, zoom, from, to, &values[0], &values[1], nullptr),
                    TPeakBuffer::kReady);
        };
        TWavePeakSource plain(*document, false), ahead(*document, false);
        TPeakBuffer plainBuffer(-1, false), aheadBuffer(-1, false);
        TPeakValue *want[2] = {}, *got[2] = {};
        fill(plain, plainBuffer, want);
        ahead.PrefetchColumnKeys(kinds, channels, from, int(spp), int((frames - from) / spp));
        ASSERT_TRUE(ahead.AwaitPrefetch());
        fill(ahead, aheadBuffer, got);
        EXPECT_GT(ahead.GetPrefetchedKeyRequests(), 0);
        ASSERT_EQ(aheadBuffer.GetLastColumn(), plainBuffer.GetLastColumn());
        for (int lane = 0; lane < channels; ++lane)
          for (int c = 0; c <= plainBuffer.GetLastColumn(); ++c) {
            ASSERT_EQ(got[lane][c].max.Bits(), want[lane][c].max.Bits())
                << "lane " << lane << " column " << c;
            ASSERT_EQ(got[lane][c].min.Bits(), want[lane][c].min.Bits())
                << "lane " << lane << " column " << c;
          }
      }
    // A prefetch the pass never takes lets the slot go with the source.
    {
      TWavePeakSource ahead(*document, false);
      ahead.PrefetchColumnKeys(kinds, channels, 0, 1000, 500);
    }
  }
  TAudioFile::DeletePendingAudioFiles();
  TFile::Delete(GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), false));
  TFile::Delete(TFileName(path));
}

INSTANTIATE_TEST_SUITE_P(TWavePeakSource, TWavePeakSourceOfChannels, testing::Values(1, 2, 6, 8));
