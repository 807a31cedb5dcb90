// The loudness of the audio a named output is written with: measured while
// it is written when its metadata asks for it, and put into the "bext"
// record of a Wave file and into the ReplayGain values of an MP3 file's
// front tag. The loudness processors are a layer above: a meter that counts
// what it was given and answers fixed values stands in for them.
#include "foundation/base/THook.h"
#include "model/codecs/Mp3Format.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/WrittenLoudnessMeter.h"
#include "model/document/tests/OutsideToolTags.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/BextChunk.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/TId3Tag.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 30000;
const TWrittenLoudness kMeasured{-20.0f, 4.0f, -23.0f, -18.0f, -19.0f, -6.0206f};

class TCountingMeter : public IWrittenLoudnessMeter
{
public:
  explicit TCountingMeter(qint64& frames) : m_frames(frames) {}
  void Process(const float* const*, int frames) override { m_frames += frames; }
  TWrittenLoudness Finish() override { return kMeasured; }

private:
  qint64& m_frames;
};

class TCountingMeters : public IWrittenLoudnessMeterHook
{
public:
  std::unique_ptr<IWrittenLoudnessMeter> CreateMeter(double sampleRate, int channels) const override
  {
    ++made;
    madeChannels = channels;
    madeRate = sampleRate;
    return std::make_unique<TCountingMeter>(frames);
  }
  mutable int made = 0;
  mutable int madeChannels = 0;
  mutable double madeRate = 0;
  mutable qint64 frames = 0;
};

TMetaDataProcessOptions OptionsWith(EMetaDataOption option)
{
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  MetaDataProcess::Option(options, option) = 1;
  return options;
}

class WrittenLoudness : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(RegisterMp3Format);
  }
  void TearDown() override { DeleteFioFormats(); }

  // Writes a stereo sine through the output task under the name.
  void Write(const TAudioFileFormatConfig& preset, const QString& path)
  {
    TFileOutputTask task(false, TSamplePattern(kFormatFloat32LE, 2, true, kRate), preset, "render", nullptr,
                         0, kFrames - 1, kFrames, TFileName(path), nullptr, 0);
    std::vector<float> left(kFrames), right(kFrames);
    for (int i = 0; i < kFrames; ++i)
      right[size_t(i)] = left[size_t(i)] = float(0.4 * std::sin(i * 0.05));
    const float* channels[] = {left.data(), right.data()};
    ASSERT_TRUE(task.Write(channels, 1000));
    const float* rest[] = {left.data() + 1000, right.data() + 1000};
    ASSERT_TRUE(task.Write(rest, kFrames - 1000));
    ASSERT_TRUE(task.Finish(true, nullptr, false));
  }

  static TAudioFileFormatConfig Mp3Preset(const TMetaDataProcessOptions& options)
  {
    TAudioFileFormatConfig preset;
    preset.ResetToType(kFileTypeMpeg3);
    preset.RefreshFormatInfo();
    TFileProperties properties;
    properties.channels = 2;
    properties.sampleRate = kRate;
    const FIO_TFormatInfo* format = FindFioFormat(kFileTypeMpeg3);
    EXPECT_TRUE(format && format->editSettings && format->editSettings(0, &properties, 1, nullptr) == 0);
    preset.SetEncoderSettings(properties.GetEncoderSettings());
    preset.SetMetadataMode(3);
    TId3Tag tag;
    tag.knownFrames.insert("TIT2", BuildId3FramePayload("TIT2", QString(), "Measured song"));
    preset.SetMetadata(RiffMetadata::BuildChunk(tag.ToBytes(), "id3 "));
    preset.SetProcessOptions(options);
    return preset;
  }

  QString Path(const QString& name) const { return m_folder.filePath(name); }

  TCountingMeters m_meters;
  TScopedHook<THook<IWrittenLoudnessMeterHook>> m_installed{g_writtenLoudnessMeterHook, &m_meters};
  QTemporaryDir m_folder;
};

} // namespace

// An MP3 output that asks for ReplayGain values gets them in its front tag,
// beside its own title, as an outside reader sees them; one that does not
// measures nothing and keeps its tag as it was.
TEST_F(WrittenLoudness, AnMp3OutputThatAsksForReplayGainCarriesTheMeasuredValues)
{
  const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "asked" : "not asked");
    m_meters.made = 0;
    m_meters.frames = 0;
    const QString path = Path(asked ? "asked.mp3" : "plain.mp3");
    Write(Mp3Preset(asked ? OptionsWith(EMetaDataOption::replayGain) : MetaDataProcess::Defaults()), path);
    EXPECT_EQ(m_meters.made, asked ? 1 : 0);
    if (asked) {
      EXPECT_EQ(m_meters.frames, kFrames) << "every written frame is measured";
      EXPECT_EQ(m_meters.madeChannels, 2);
      EXPECT_EQ(m_meters.madeRate, kRate);
    }
    QByteArray output, errors;
    ASSERT_TRUE(OutsideToolTags::Run(python,
                                     {"-c",
                                      "import sys\nfrom mutagen.id3 import ID3\nt = ID3(sys.argv[1])\n"
                                      "print(t['TIT2'].text[0])\n"
                                      "for k in ('GAIN', 'PEAK'):\n"
                                      "  f = t.get('TXXX:REPLAYGAIN_TRACK_' + k)\n"
                                      "  print(f.text[0] if f else '-')\n",
                                      path},
                                     &output, &errors))
        << errors.toStdString();
    EXPECT_EQ(output, asked ? "Measured song\n+6.59 dB\n0.500000\n" : "Measured song\n-\n-\n");
  }
  // Nothing measured: the placeholders are blanked rather than left to read
  // as a gain of 0 dB.
  IWrittenLoudnessMeterHook none;
  TScopedHook<THook<IWrittenLoudnessMeterHook>> unmeasured{g_writtenLoudnessMeterHook, &none};
  const QString path = Path("unmeasured.mp3");
  Write(Mp3Preset(OptionsWith(EMetaDataOption::replayGain)), path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_FALSE(bytes.contains("+000.00 dB"));
  EXPECT_FALSE(bytes.contains("000.000000"));
  EXPECT_TRUE(bytes.contains(QByteArray("REPLAYGAIN_TRACK_GAIN\0\0\0\0\0\0\0\0\0\0\0", 32)));
}

// A Wave output that asks for loudness values gets them in its "bext"
// record, mono or stereo; its written channels are what is measured.
TEST_F(WrittenLoudness, AWaveOutputThatAsksForLoudnessCarriesItInItsBext)
{
  TAudioFileFormatConfig preset;
  preset.SetMetadataMode(3);
  BextChunk bext;
  BextChunk::Clear(bext);
  preset.SetMetadata(RiffMetadata::BuildChunk(BextChunk::BuildPayload(bext, {}), "bext"));
  preset.SetProcessOptions(OptionsWith(EMetaDataOption::writeLoudness));
  const QString path = Path("loud.wav");
  Write(preset, path);
  EXPECT_EQ(m_meters.made, 1);
  EXPECT_EQ(m_meters.frames, kFrames);
  const TOpenedWave wave = OpenTestWave(path);
  ASSERT_TRUE(wave.opened) << wave.error.toStdString();
  BextChunk record;
  BextChunk::Read(RiffMetadata::FindChunk(wave.metadata, "bext"), record);
  EXPECT_EQ(record.version, 2);
  EXPECT_EQ(record.loudnessValue, -2000);
  EXPECT_EQ(record.loudnessRange, 400);
  EXPECT_EQ(record.maxTruePeakLevel, -602);

  // Frames handed over in the file's own sample format are measured too.
  m_meters.frames = 0;
  {
    const TSamplePattern stored = preset.GetSamplePattern(2);
    TFileOutputTask task(false, TSamplePattern(kFormatFloat32LE, 2, true, kRate), preset, "render", nullptr,
                         0, 999, 1000, TFileName(Path("direct.wav")), nullptr, 0);
    const std::vector<char> silence(size_t(1000 * stored.GetBytesPerFrame()), 0);
    ASSERT_TRUE(task.WriteDirect(silence.data(), 1000, stored.GetFormatCode()));
    ASSERT_TRUE(task.Finish(true, nullptr, false));
  }
  EXPECT_EQ(m_meters.frames, 1000);

  // Without the option nothing is measured.
  preset.SetProcessOptions(MetaDataProcess::Defaults());
  m_meters.made = 0;
  Write(preset, Path("quiet.wav"));
  EXPECT_EQ(m_meters.made, 0);
}
