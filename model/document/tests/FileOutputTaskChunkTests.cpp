// A file output task of known length gathers its converted blocks into
// chunks before they go to the file; a recording puts every block there at
// once. Whatever the blocks' sizes, the file holds exactly the samples that
// one conversion of the whole signal gives.
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/WaveDataBytes.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TFileOutputTask.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 48000;

struct TLayout
{
  const char* name;
  int channels;
  qint32 format; // of the written file
};

const TLayout kLayouts[] = {
    {"mono 24-bit", 1, kFormatInt24LE},         {"stereo 24-bit", 2, kFormatInt24LE},
    {"six-channel 24-bit", 6, kFormatInt24LE},  {"stereo 16-bit", 2, kFormatInt16LE},
    {"six-channel float", 6, kFormatFloat32LE},
};

// Block sizes in the order they are written: single frames, blocks that
// end inside a chunk and cross its end, and one block longer than a chunk
// and the room beside it.
const std::vector<int> kBlockRuns[] = {
    {1, 1, 1, 2, 3},
    {2048, 2048, 2047, 1, 4093, 5000},
    {300, 40000, 7},
};

// A signal that reaches full scale and beyond, so that clipping and the
// sign of every byte are written too.
std::vector<std::vector<float>> Signal(int channels, int frames)
{
  std::vector<std::vector<float>> signal(size_t(channels), std::vector<float>(size_t(frames), 0.0f));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
      signal[size_t(c)][size_t(i)] = float(1.2 * std::sin(i * 0.013 * (c + 1) + c));
  return signal;
}

std::vector<const float*> PointersAt(const std::vector<std::vector<float>>& signal, int frame)
{
  std::vector<const float*> pointers;
  for (const std::vector<float>& channel : signal)
    pointers.push_back(channel.data() + frame);
  return pointers;
}

QByteArray Converted(const std::vector<std::vector<float>>& signal, const TSamplePattern& file, int frames)
{
  QByteArray bytes(frames * file.GetBytesPerFrame(), '\0');
  ConvertFromFloat(PointersAt(signal, 0).data(), file.GetChannelCount(), frames, bytes.data(),
                   file.GetFormatCode());
  return bytes;
}

// The file's audio data: its last bytes, as many as its data chunk declares.
QByteArray DataOf(const QString& path)
{
  const QByteArray bytes = TTestEnvironment::ReadFile(path);
  const qint64 size = WaveDataBytes(path);
  if (size < 0 || size > bytes.size())
    return {};
  const int data = bytes.indexOf("data", 12) + 8;
  return bytes.mid(data, int(size));
}

} // namespace

TEST(FileOutputTaskChunks, EveryBlockSizeWritesTheSamplesOfOneConversion)
{
  InstallAudioFormats();
  for (const TLayout& layout : kLayouts) {
    for (const std::vector<int>& run : kBlockRuns) {
      SCOPED_TRACE(testing::Message() << layout.name << ", first block " << run.front());
      int frames = 0;
      for (int block : run)
        frames += block;
      const auto signal = Signal(layout.channels, frames);
      const QString path = TTestEnvironment::NewFolder("output-task-chunks") + "/render.wav";
      const TSamplePattern blocks(kFormatFloat32LE, layout.channels, false, kRate);
      const TSamplePattern filePattern(layout.format, layout.channels, true, kRate);
      const TAudioFileFormatConfig preset(filePattern, false);
      TFileOutputTask task(false, blocks, preset, "render", nullptr, 0, frames - 1, frames, TFileName(path),
                           nullptr, 0);
      int done = 0;
      for (int block : run) {
        ASSERT_TRUE(task.Write(PointersAt(signal, done).data(), block));
        done += block;
      }
      EXPECT_EQ(task.GetFirstSubTaskLength(), frames);
      const TStatus finished = task.Finish(true, nullptr, false);
      ASSERT_TRUE(finished) << finished.Error().text.toStdString();
      EXPECT_TRUE(DataOf(path) == Converted(signal, filePattern, frames));
    }
  }
}

// Stored frames handed over as they are take the same way into the file,
// between converted blocks.
TEST(FileOutputTaskChunks, StoredFramesAndConvertedBlocksKeepTheirOrder)
{
  InstallAudioFormats();
  constexpr int kChannels = 2;
  const int runs[] = {1000, 30000, 1, 20000};
  int frames = 0;
  for (int run : runs)
    frames += run;
  const auto signal = Signal(kChannels, frames);
  const TSamplePattern filePattern(kFormatInt24LE, kChannels, true, kRate);
  const QByteArray expected = Converted(signal, filePattern, frames);
  const QString path = TTestEnvironment::NewFolder("output-task-stored") + "/render.wav";
  TFileOutputTask task(false, TSamplePattern(kFormatFloat32LE, kChannels, false, kRate),
                       TAudioFileFormatConfig(filePattern, false), "render", nullptr, 0, frames - 1, frames,
                       TFileName(path), nullptr, 0);
  int done = 0;
  bool stored = false;
  for (int run : runs) {
    if (stored)
      ASSERT_TRUE(task.WriteDirect(expected.constData() + done * filePattern.GetBytesPerFrame(), run,
                                   filePattern.GetFormatCode()));
    else
      ASSERT_TRUE(task.Write(PointersAt(signal, done).data(), run));
    stored = !stored;
    done += run;
  }
  ASSERT_TRUE(task.Finish(true, nullptr, false));
  EXPECT_TRUE(DataOf(path) == expected);
}

// A recording does not know its length: what it has taken is in its file
// before the next block comes, so that a crash loses none of it.
TEST(FileOutputTaskChunks, ARecordingsBlocksAreInItsFileAtOnce)
{
  InstallAudioFormats();
  constexpr int kChannels = 2;
  constexpr int kBlock = 512;
  const auto signal = Signal(kChannels, 3 * kBlock);
  const TSamplePattern filePattern(kFormatInt24LE, kChannels, true, kRate);
  const QString path = TTestEnvironment::NewFolder("output-task-recording") + "/take.wav";
  TFileOutputTask task(false, TSamplePattern(kFormatFloat32LE, kChannels, false, kRate),
                       TAudioFileFormatConfig(filePattern, false), "take", nullptr, 0, -1, 0, TFileName(path),
                       nullptr, 0);
  const qint64 empty = QFile(task.WrittenName().qString()).size();
  for (int b = 0; b < 3; ++b) {
    ASSERT_TRUE(task.Write(PointersAt(signal, b * kBlock).data(), kBlock));
    EXPECT_GE(QFile(task.WrittenName().qString()).size(), empty + (b + 1) * kBlock * 6) << "block " << b;
  }
  ASSERT_TRUE(task.Finish(true, nullptr, false));
  EXPECT_TRUE(DataOf(path) == Converted(signal, filePattern, 3 * kBlock));
}

// A disk that fills while the last chunk is still pending: every block was
// taken, and Finish tells of the full disk instead of completing a file that
// lacks its end; the name keeps what it held.
TEST(FileOutputTaskChunks, AFullDiskUnderThePendingChunkIsAnsweredByFinish)
{
  InstallAudioFormats();
  constexpr int kChannels = 2;
  constexpr int kFrames = 4000; // 24,000 bytes, less than a chunk
  const auto signal = Signal(kChannels, kFrames);
  const QString folder = TTestEnvironment::NewFolder("output-task-full-at-finish");
  const QString path = folder + "/render.wav";
  ASSERT_TRUE(TTestEnvironment::WriteFile(path, "the old file"));
  const TSamplePattern filePattern(kFormatInt24LE, kChannels, true, kRate);
  TFileOutputTask task(false, TSamplePattern(kFormatFloat32LE, kChannels, false, kRate),
                       TAudioFileFormatConfig(filePattern, false), "render", nullptr, 0, kFrames - 1, kFrames,
                       TFileName(path), nullptr, 0);
  TStatus finished;
  {
    TFileSizeLimit limit(16 * 1024);
    ASSERT_TRUE(limit.IsApplied());
    for (int done = 0; done < kFrames; done += 1000)
      ASSERT_TRUE(task.Write(PointersAt(signal, done).data(), 1000));
    finished = task.Finish(true, nullptr, false);
  }
  ASSERT_FALSE(finished);
  EXPECT_TRUE(finished.Error().IsDiskFull()) << finished.Error().text.toStdString();
  EXPECT_TRUE(finished.Error().text.contains("\"" + path + "\"")) << finished.Error().text.toStdString();
  EXPECT_EQ(TTestEnvironment::ReadFile(path), "the old file");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"render.wav"})
      << "nothing is left beside it";
}
