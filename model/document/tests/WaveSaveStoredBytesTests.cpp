// A save of a Wave document copies the bytes of the frames that still lie
// in a file of the written format as they are stored there, and converts
// only the rest: untouched audio comes out bit for bit (float NaN payloads
// included, which a pass through floating point would change), and audio
// where edited and untouched frames mix decodes, in ffmpeg, as the edit says.
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/audio/TMarker.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/SavedFileReading.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <utility>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kFrames = 40000;

struct TFormatCase
{
  const char* name;
  qint32 code;
  int bits;
};
const TFormatCase kFormats[] = {{"8-bit", kFormatUnsigned8, 8},        {"16-bit", kFormatInt16LE, 16},
                                {"24-bit", kFormatInt24LE, 24},        {"32-bit", kFormatInt32LE, 32},
                                {"32-bit float", kFormatFloat32LE, 0}, {"64-bit float", kFormatFloat64LE, 0}};
const int kChannelCounts[] = {1, 2, 6, 8};

float Wave(int channel, frame_t frame)
{
  return float(0.8 * std::sin(double(frame) * (0.01 + 0.003 * channel)));
}

// Where the data chunk's payload lies in the Wave file, and its size.
std::pair<int, int> DataChunk(const QByteArray& file)
{
  for (int at = 12; at + 8 <= file.size();) {
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
    if (file.mid(at, 4) == "data")
      return {at + 8, int(size)};
    at += 8 + int(size) + int(size & 1);
  }
  ADD_FAILURE() << "no data chunk";
  return {0, 0};
}

QByteArray DataOf(const QString& path)
{
  return savedfiles::WaveChunks(TTestEnvironment::ReadFile(path)).value("data");
}

// Fills the data chunk of the file with bytes of no pattern: every bit of
// every sample counts, and float samples take every value, NaNs too.
void ScrambleData(const QString& path)
{
  QByteArray file = TTestEnvironment::ReadFile(path);
  const auto [offset, size] = DataChunk(file);
  uint32_t state = 12345;
  for (int i = offset; i < offset + size; ++i) {
    state = state * 1664525u + 1013904223u;
    file[i] = char(state >> 24);
  }
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_EQ(out.write(file), file.size());
}

bool Save(TWave& wave, const QString& path, int kind)
{
  TSaveMode mode(kind);
  return wave.SaveToFile(nullptr, TFileName(path), mode, 0).IsOk();
}

class WaveSaveStoredBytes : public ::testing::Test
{
protected:
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }

  QTemporaryDir m_folder;
  TScopedScriptedMessages m_messages;
};

// A Save As to the same format, then a save under the new name of nothing
// but a marker: the data chunk holds the source's bytes both times.
TEST_F(WaveSaveStoredBytes, UntouchedAudioKeepsEveryStoredByte)
{
  for (const TFormatCase& format : kFormats)
    for (const int channels : kChannelCounts) {
      SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels");
      const QString source = m_folder.filePath("source.wav");
      const QString other = m_folder.filePath("other.wav");
      QFile::remove(other);
      ASSERT_TRUE(WriteGeneratedWave(source, channels, format.code, kFrames, Wave));
      ScrambleData(source);
      const QByteArray stored = DataOf(source);
      ASSERT_EQ(stored.size(),
                kFrames * TSamplePattern(format.code, channels, true, 44100).GetBytesPerFrame());
      {
        std::unique_ptr<TWave> wave = OpenWaveDocument(source);
        ASSERT_TRUE(wave);
        // All of it is one run of stored frames: the save copies it whole.
        const TStoredFrameRuns runs =
            wave->SampleSource().GetStoredFrameRuns(wave->GetChannelMask(), kFrames, *wave);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].length, kFrames);
        ASSERT_TRUE(Save(*wave, other, TSaveMode::kSaveAs));
        EXPECT_TRUE(DataOf(other) == stored) << "Save As";

        wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", 1234));
        wave->SetChangedStatus(true);
        ASSERT_TRUE(Save(*wave, other, TSaveMode::kSave));
        EXPECT_TRUE(DataOf(other) == stored) << "save under its own name";
        EXPECT_TRUE(DataOf(source) == stored) << "the first file is left alone";
      }
      TAudioFile::DeletePendingAudioFiles();
      EXPECT_TRUE(m_messages->Unexpected().isEmpty()) << m_messages->Unexpected().join("; ").toStdString();
    }
}

// Interleaved samples as ffmpeg decodes them, per channel.
using TDecoded = std::vector<std::vector<double>>;

TDecoded Decode(const QString& path, int channels)
{
  const std::vector<double> samples = savedfiles::FfmpegSamples(path);
  TDecoded decoded(static_cast<size_t>(channels));
  for (size_t i = 0; i < samples.size(); ++i)
    decoded[i % size_t(channels)].push_back(samples[i]);
  return decoded;
}

void Remove(std::vector<double>& channel, frame_t first, frame_t last)
{
  channel.erase(channel.begin() + first, channel.begin() + last + 1);
}

// An edit of the document, with what it makes of the decoded source
// (`first`) and of the second file.
struct TEditCase
{
  const char* what;
  bool otherFormat; // the second file's sample format differs from the document's
  int minimumChannels;
  std::function<void(TWave& wave, TWave& second)> edit;
  std::function<void(TDecoded& expected, const TDecoded& second)> expect;
};

// The whole second file inserted at a frame.
TEditCase InsertingTheSecondFile(const char* what, bool otherFormat, frame_t at)
{
  return {what, otherFormat, 1,
          [at](TWave& wave, TWave& second) {
            for (size_t c = 0; c < wave.GetChannels().size(); ++c)
              wave.GetChannels()[c].InsertCopy(&second.GetChannels()[c], at);
          },
          [at](TDecoded& expected, const TDecoded& second) {
            for (size_t c = 0; c < expected.size(); ++c)
              expected[c].insert(expected[c].begin() + at, second[c].begin(), second[c].end());
          }};
}

const TEditCase kEdits[] = {
    {"a cut inside a run of copied frames", false, 1,
     [](TWave& wave, TWave&) {
       for (TVirtualWave& channel : wave.GetChannels())
         channel.RemoveRange(12345, 23456);
     },
     [](TDecoded& expected, const TDecoded&) {
       for (auto& channel : expected)
         Remove(channel, 12345, 23456);
     }},
    {"silence inside", false, 1,
     [](TWave& wave, TWave&) {
       for (TVirtualWave& channel : wave.GetChannels())
         channel.ReplaceWithSilence(777, 4321);
     },
     [](TDecoded& expected, const TDecoded&) {
       for (auto& channel : expected)
         std::fill(channel.begin() + 777, channel.begin() + 4322, 0.0);
     }},
    InsertingTheSecondFile("frames of a second file in the same format", false, 10001),
    InsertingTheSecondFile("frames of a second file in another format", true, 3),
    {"the first two channels swapped", false, 2,
     [](TWave& wave, TWave&) {
       std::vector<TVirtualWave>& channels = wave.GetChannels();
       const TVirtualWave first = channels[0];
       channels[0] = channels[1];
       channels[1] = first;
     },
     [](TDecoded& expected, const TDecoded&) { std::swap(expected[0], expected[1]); }},
    {"a cut in the second channel alone", false, 2,
     [](TWave& wave, TWave&) { wave.GetChannels()[1].RemoveRange(5000, 5999); },
     [](TDecoded& expected, const TDecoded&) {
       Remove(expected[1], 5000, 5999);
       expected[1].resize(expected[0].size(), 0.0); // the shorter channel ends in silence
     }},
};

// Saved under its own name, the document's file is the source of the copied
// frames while the new file is written.
TEST_F(WaveSaveStoredBytes, EditedAndUntouchedFramesMixAsTheEditSays)
{
  const std::pair<const TFormatCase*, int> documents[] = {
      {&kFormats[1], 2}, {&kFormats[2], 6}, {&kFormats[4], 1}, {&kFormats[0], 8}, {&kFormats[5], 2}};
  for (const auto& [format, channels] : documents)
    for (const TEditCase& edit : kEdits) {
      if (channels < edit.minimumChannels)
        continue;
      SCOPED_TRACE(testing::Message() << format->name << ", " << channels << " channels: " << edit.what);
      const QString own = m_folder.filePath("take.wav");
      const QString secondPath = m_folder.filePath("second.wav");
      const qint32 secondCode = !edit.otherFormat                ? format->code
                                : format->code == kFormatInt16LE ? kFormatInt24LE
                                                                 : kFormatInt16LE;
      ASSERT_TRUE(WriteGeneratedWave(own, channels, format->code, kFrames, Wave));
      ASSERT_TRUE(WriteGeneratedWave(secondPath, channels, secondCode, 3000,
                                     [](int c, frame_t i) { return Wave(c + 3, i) * 0.5f; }));
      TDecoded expected = Decode(own, channels);
      const TDecoded second = Decode(secondPath, channels);
      ASSERT_EQ(expected[0].size(), size_t(kFrames));
      edit.expect(expected, second);
      {
        std::unique_ptr<TWave> wave = OpenWaveDocument(own);
        std::unique_ptr<TWave> secondWave = OpenWaveDocument(secondPath);
        ASSERT_TRUE(wave && secondWave);
        {
          QMutexLocker lock(wave->GetMutex());
          edit.edit(*wave, *secondWave);
        }
        wave->SetChangedStatus(true);
        ASSERT_TRUE(Save(*wave, own, TSaveMode::kSave));
      }
      TAudioFile::DeletePendingAudioFiles();
      const TDecoded saved = Decode(own, channels);
      // Samples of another format are rounded to the document's.
      const double tolerance = edit.otherFormat && format->bits ? 1.0 / (1 << (format->bits - 1)) : 0.0;
      for (int c = 0; c < channels; ++c) {
        ASSERT_EQ(saved[size_t(c)].size(), expected[size_t(c)].size()) << "channel " << c;
        frame_t wrong = 0, firstWrong = -1;
        for (size_t i = 0; i < saved[size_t(c)].size(); ++i)
          if (std::abs(saved[size_t(c)][i] - expected[size_t(c)][i]) > tolerance && wrong++ == 0)
            firstWrong = frame_t(i);
        EXPECT_EQ(wrong, 0) << "channel " << c << ", first at frame " << firstWrong;
      }
      EXPECT_TRUE(m_messages->Unexpected().isEmpty()) << m_messages->Unexpected().join("; ").toStdString();
    }
}

} // namespace
