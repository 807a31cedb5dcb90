// Renders of generated documents into several formats in one job, judged by
// the outside tools: the exact samples for the lossless formats, the length,
// rate and channels of every output; and renders that are cancelled or
// cannot write leave nothing under the output names.
#include "engine/render/tests/RenderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kRate = 44100;

struct TOutputCase
{
  const char* name;
  int type;
  int bits;
  const char* extension;
  int maxChannels;
  bool lossless;
};

const TOutputCase kOutputs[] = {
    {"wav", kFileTypeWave, 16, "wav", 8, true},  {"flac", kFileTypeFlac, 16, "flac", 8, true},
    {"ogg", kFileTypeOgg, 0, "ogg", 8, false},   {"mp2", kFileTypeMpeg2, 0, "mp2", 2, false},
    {"mp3", kFileTypeMpeg3, 0, "mp3", 2, false}, {"aac", kFileTypeAac, 0, "m4a", 8, false},
};

TRenderJob WholeFileJob(TWave& document, const QString& folder, const QString& title,
                        const std::vector<TAudioFileFormatConfig>& formats)
{
  TRenderOptions options;
  options.single = formats.front();
  options.folder = TFileName(folder);
  options.fileTitle = title;
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, document, options);
  EXPECT_TRUE(job) << job.Error().text.toStdString();
  if (!job)
    return {};
  EXPECT_TRUE(SetRenderOutputs(*job.Value(), document, formats));
  return job.Value();
}

} // namespace

using RenderFormats = RenderFixture;

// Every format of the job gets its file, with the source's channel count and
// rate kept by presets that follow the source; the lossless ones hold the
// source's samples, the lossy ones its length as sox (and ffmpeg, which drops
// the first short block of a Vorbis stream, as for files oggenc makes) read it.
TEST_F(RenderFormats, OneJobWritesEveryFormatAtEveryChannelCount)
{
  if (!Have("sox") || !Have("ffprobe") || !Have("flac"))
    GTEST_SKIP() << "sox, ffprobe and flac judge the renders";
  const frame_t frames = 3 * 2048 + 777;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    std::unique_ptr<TWave> document = MakeDocument(channels, frames, kRate);
    std::vector<TAudioFileFormatConfig> formats;
    std::vector<const TOutputCase*> cases;
    for (const TOutputCase& c : kOutputs)
      if (channels <= c.maxChannels) {
        formats.push_back(Preset(c.type, c.bits));
        cases.push_back(&c);
      }
    const QString title = QStringLiteral("render-%1").arg(channels);
    TRenderJob job = WholeFileJob(*document, m_folder.path(), title, formats);
    ASSERT_TRUE(job);
    const TStatus result = Run(job);
    ASSERT_TRUE(result) << result.Error().text.toStdString();
    EXPECT_FALSE(document->IsBeingProcessed()) << "the end removes the processing mark";
    EXPECT_EQ(job->WrittenNames().size(), int(cases.size()));

    for (const TOutputCase* c : cases) {
      SCOPED_TRACE(c->name);
      const QString path = m_folder.filePath(title + "." + c->extension);
      ASSERT_TRUE(QFileInfo::exists(path));
      EXPECT_EQ(Probe(path, "channels").toInt(), channels);
      EXPECT_EQ(Probe(path, "sample_rate").toInt(), kRate);
      // sox reads no MPEG audio nor AAC here; ffmpeg does.
      const bool byFfmpeg = c->type == kFileTypeMpeg2 || c->type == kFileTypeMpeg3 || c->type == kFileTypeAac;
      const std::vector<int16_t> decoded = byFfmpeg ? FfmpegSamples(path) : SoxSamples(path);
      if (c->lossless) {
        ASSERT_EQ(decoded.size(), size_t(frames * channels));
        size_t wrong = 0;
        for (frame_t i = 0; i < frames; ++i)
          for (int ch = 0; ch < channels; ++ch)
            wrong += decoded[size_t(i * channels + ch)] != int16_t(std::lround(Sample(ch, i) * 32768.0f));
        EXPECT_EQ(wrong, 0u) << "samples differ from the source";
      } else if (c->type == kFileTypeOgg) {
        EXPECT_EQ(decoded.size(), size_t(frames * channels)) << "Vorbis keeps the exact length";
        // oggdec reads the exact length too; ffmpeg trims the stream's ends
        // by its own reckoning (for oggenc's files as for ours), within a
        // long block of the source.
        if (Have("oggdec")) {
          const QByteArray raw = Tool("oggdec", {"-Q", "-R", "-o", "-", path});
          EXPECT_EQ(raw.size(), frames * channels * 2) << "oggdec";
        }
        const qint64 ffmpegFrames = qint64(FfmpegSamples(path).size()) / channels;
        EXPECT_LE(std::abs(ffmpegFrames - frames), 2048) << ffmpegFrames << " frames by ffmpeg";
      } else if (c->type == kFileTypeMpeg3) {
        EXPECT_EQ(decoded.size(), size_t(frames * channels)) << "the LAME tag names the delay and padding";
      } else if (c->type == kFileTypeAac) {
        // The edit list names the priming, which ffmpeg drops, and the
        // length, which ffmpeg does not cut the last frame to.
        EXPECT_GE(decoded.size(), size_t(frames * channels));
        EXPECT_LT(decoded.size(), size_t((frames + 1024) * channels));
        EXPECT_EQ(Probe(path, "duration_ts").toLongLong(), frames) << "the edit list's length";
      } else {
        // MPEG audio decodes in whole frames of 1152, after the decoder's delay.
        EXPECT_GE(decoded.size(), size_t(frames * channels));
        EXPECT_LE(decoded.size(), size_t((frames + 2 * 1152 + 529) * channels));
      }
    }
    bool ok = false;
    Tool("flac", {"-t", "-s", m_folder.filePath(title + ".flac")}, &ok);
    EXPECT_TRUE(ok) << "flac -t passes";
  }
}

// Renders of 24-bit and float sources keep their width in lossless files.
TEST_F(RenderFormats, LosslessOutputsKeepTheWidthTheyAreAskedFor)
{
  if (!Have("soxi"))
    GTEST_SKIP() << "soxi judges the renders";
  struct TWidth
  {
    int type;
    int bits;
    const char* extension;
    const char* encoding;
  };
  for (const TWidth& w : {TWidth{kFileTypeWave, 24, "wav", "24"}, TWidth{kFileTypeWave, -32, "wav", "32"},
                          TWidth{kFileTypeFlac, 24, "flac", "24"}}) {
    SCOPED_TRACE(testing::Message() << w.extension << " " << w.bits);
    std::unique_ptr<TWave> document = MakeDocument(2, 5000);
    const QString title = QStringLiteral("width%1").arg(w.bits);
    TRenderJob job = WholeFileJob(*document, m_folder.path(), title, {Preset(w.type, w.bits)});
    ASSERT_TRUE(job);
    ASSERT_TRUE(Run(job));
    const QString path = m_folder.filePath(title + "." + w.extension);
    EXPECT_EQ(QString::fromUtf8(Tool("soxi", {"-b", path}).trimmed()), QString(w.encoding));
    EXPECT_EQ(QString::fromUtf8(Tool("soxi", {"-s", path}).trimmed()).toLongLong(), 5000);
  }
}

// A cancel at any moment of a long render, and a folder that cannot be
// written, leave nothing under the output names (nor beside them), and the
// failure names the file.
TEST_F(RenderFormats, CancelledOrRefusedRendersLeaveNothingBehind)
{
  const frame_t frames = 60 * kRate;
  for (int afterBlocks : {0, 3, 40}) {
    SCOPED_TRACE(testing::Message() << "cancelled after " << afterBlocks << " blocks");
    QTemporaryDir folder;
    std::unique_ptr<TWave> document = MakeDocument(2, frames);
    TRenderJob job = WholeFileJob(*document, folder.path(), "cancelled",
                                  {Preset(kFileTypeWave, 16), Preset(kFileTypeFlac, 16)});
    ASSERT_TRUE(job);
    const TStatus result = Run(job, [&] {
      if (job->controller->done.load() >= afterBlocks * 2048)
        job->cancelled.store(true);
    });
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.Error().cancelled);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_FALSE(document->IsBeingProcessed());
  }

  // A read-only folder (which the superuser may still write: then a folder
  // whose path runs through a file stands in for it).
  QTemporaryDir parent;
  const QString locked = parent.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(locked));
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QFile probe(locked + "/probe");
  const bool writable = probe.open(QIODevice::WriteOnly);
  probe.remove();
  QString folder = locked;
  if (writable) {
    QFile blocker(parent.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    folder = parent.filePath("blocker/inside");
  }
  std::unique_ptr<TWave> document = MakeDocument(1, 10000);
  // The first output that cannot be made is named, an encoder's as a Wave
  // file's.
  for (const auto& [formats, named] :
       {std::pair{std::vector{Preset(kFileTypeWave, 16), Preset(kFileTypeFlac, 16)}, "refused.wav"},
        std::pair{std::vector{Preset(kFileTypeFlac, 16), Preset(kFileTypeWave, 16)}, "refused.flac"},
        std::pair{std::vector{Preset(kFileTypeOgg)}, "refused.ogg"}}) {
    TRenderJob job = WholeFileJob(*document, folder, "refused", formats);
    ASSERT_TRUE(job);
    const TStatus result = Run(job);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.Error().text.contains(named)) << result.Error().text.toStdString();
  }
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_FALSE(document->IsBeingProcessed());
}
