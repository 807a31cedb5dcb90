// A program with no user interface renders an audio file: it runs under a
// core application alone, with no display and no window system, opens a WAV
// file it wrote, renders it through the master section, whose level is its
// built-in volume processor, into a FLAC file, and libsndfile reads back what
// was written.
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/render/tests/RenderFixture.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/formats/AudioFormats.h"

#include <sndfile.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

// The queues post their end events, and the jobs their end, to Qt's loop:
// a core application is all the program has.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

// The program registers the audio files' playable kind, whose source the
// rendering reads.
const TScopedPlayableKind g_audioFiles(AudioFilePlayableKind());

namespace {

constexpr int kRate = 44100;
constexpr frame_t kFrames = 3 * 2048 + 777;

// An even integer level per channel and frame within the file's width, so
// that half of it is exact at the same width.
int SourceLevel(int channel, frame_t frame, int bits)
{
  const int full = 1 << (bits - 1);
  const int step = full / 512;
  return 2 * step * int(((frame * (3 + channel) + channel * 17) % 401) - 200);
}

// libsndfile's int samples carry the level in their top bits, whatever the
// file's width.
int AsSndfileInt(int level, int bits)
{
  return level * (1 << (32 - bits));
}

struct TFormatCase
{
  const char* name;
  int sourceFormat; // libsndfile's subtype of the WAV source
  int bits;         // the source's and the FLAC file's width
};

const TFormatCase kFormats[] = {
    {"16-bit", SF_FORMAT_PCM_16, 16},
    {"24-bit", SF_FORMAT_PCM_24, 24},
};

const int kChannelCounts[] = {1, 2, 6};

class HeadlessRender : public MasterSectionFixture
{
protected:
  HeadlessRender()
  {
    InstallAudioFormats();
    RenderFixture::RegisterCodecs();
  }

  // Writes the WAV file through libsndfile; empty on failure.
  QString WriteSource(int channels, const TFormatCase& format)
  {
    const QString path = m_folder.filePath(QStringLiteral("source-%1-%2.wav").arg(channels).arg(format.bits));
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | format.sourceFormat;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) {
      ADD_FAILURE() << "libsndfile could not write " << qPrintable(path) << ": " << sf_strerror(nullptr);
      return {};
    }
    std::vector<int> samples;
    for (frame_t i = 0; i < kFrames; ++i)
      for (int c = 0; c < channels; ++c)
        samples.push_back(AsSndfileInt(SourceLevel(c, i, format.bits), format.bits));
    const sf_count_t written = sf_writef_int(file, samples.data(), kFrames);
    sf_close(file);
    EXPECT_EQ(written, kFrames);
    return path;
  }

  // Opens the file as a document, as the program opens what the user names.
  static std::unique_ptr<TWave> Open(const QString& path)
  {
    TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode(
        {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = true});
    EXPECT_TRUE(opened) << qPrintable(opened ? QString() : opened.Error().text);
    TAudioFile* audio = opened.ValueOr(nullptr);
    return audio ? std::make_unique<TWave>(audio, QFileInfo(path).completeBaseName(), true) : nullptr;
  }

  // Renders the whole document into a FLAC file of the width; its path, or
  // empty when the rendering failed.
  QString RenderToFlac(TWave& document, int bits, const QString& title)
  {
    TRenderOptions options;
    options.single = RenderFixture::Preset(kFileTypeFlac, bits);
    options.folder = TFileName(m_folder.path());
    options.fileTitle = title;
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, document, options);
    EXPECT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
    if (!job)
      return {};
    const TStatus result = RenderFixture::RunToTheEnd(job.Value());
    EXPECT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
    return result ? QDir(m_folder.path()).filePath(title + QStringLiteral(".flac")) : QString();
  }

  QTemporaryDir m_folder;
};

TEST_F(HeadlessRender, RunsWithoutAGuiApplicationOrADisplay)
{
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  EXPECT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
  EXPECT_TRUE(qEnvironmentVariableIsEmpty("DISPLAY"));
  EXPECT_TRUE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

// The master level of one half makes every sample exactly half the source's
// at every channel count and width; the file keeps the channels, the rate,
// the width and the length.
TEST_F(HeadlessRender, AWavFileRendersThroughTheMasterLevelIntoAFlacFile)
{
  master->SetAllChannelGains(0.5f);
  for (const TFormatCase& format : kFormats)
    for (int channels : kChannelCounts) {
      SCOPED_TRACE(std::string(format.name) + ", " + std::to_string(channels) + " channel(s)");
      const QString source = WriteSource(channels, format);
      ASSERT_FALSE(source.isEmpty());
      std::unique_ptr<TWave> document = Open(source);
      ASSERT_TRUE(document);
      const QString rendered =
          RenderToFlac(*document, format.bits, QStringLiteral("half-%1-%2").arg(channels).arg(format.bits));
      ASSERT_FALSE(rendered.isEmpty());

      SF_INFO info{};
      SNDFILE* file = sf_open(QFile::encodeName(rendered).constData(), SFM_READ, &info);
      ASSERT_NE(file, nullptr) << "libsndfile reads " << qPrintable(rendered) << ": " << sf_strerror(nullptr);
      EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
      EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, format.sourceFormat);
      EXPECT_EQ(info.channels, channels);
      EXPECT_EQ(info.samplerate, kRate);
      EXPECT_EQ(info.frames, kFrames);
      std::vector<int> samples(size_t(kFrames) * size_t(channels));
      const sf_count_t read = sf_readf_int(file, samples.data(), kFrames);
      sf_close(file);
      ASSERT_EQ(read, kFrames);
      int wrong = 0;
      for (frame_t i = 0; i < kFrames && wrong < 5; ++i)
        for (int c = 0; c < channels; ++c) {
          const int expected = AsSndfileInt(SourceLevel(c, i, format.bits) / 2, format.bits);
          const int got = samples[size_t(i) * size_t(channels) + size_t(c)];
          if (got != expected && ++wrong <= 5)
            ADD_FAILURE() << "channel " << c << ", frame " << i << ": " << got << " where " << expected;
        }
    }
}

} // namespace
