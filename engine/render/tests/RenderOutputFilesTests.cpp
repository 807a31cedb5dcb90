// What a rendered file holds beside its samples' values, judged by ffmpeg,
// sox and flac: a mono preset takes the channel its mode names, a
// resolution the format cannot hold is refused as a save refuses it, and a
// rendered file of its own samples gets its peak file, valid for it.
#include "engine/render/tests/RenderFixture.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TWaveSaver.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakFiles.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/formats/EChannelMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kRate = 44100;

using RenderOutputFiles = RenderFixture;

TRenderJob NamedJob(TWave& document, const QString& folder, const QString& title,
                    const TAudioFileFormatConfig& format, bool makePeakFile = true)
{
  TRenderOptions options;
  options.single = format;
  options.folder = TFileName(folder);
  options.fileTitle = title;
  options.makePeakFile = makePeakFile;
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, document, options);
  EXPECT_TRUE(job) << job.Error().text.toStdString();
  return job ? job.Value() : TRenderJob();
}

// Interleaved floats as ffmpeg decodes the file, unclipped.
std::vector<float> FfmpegFloats(const QString& path)
{
  const QByteArray raw =
      RenderFixture::Tool("ffmpeg", {"-v", "error", "-i", path, "-f", "f32le", "-acodec", "pcm_f32le", "-"});
  std::vector<float> samples(size_t(raw.size()) / 4);
  if (!samples.empty())
    std::memcpy(samples.data(), raw.constData(), samples.size() * 4);
  return samples;
}

// The mono sample a mode makes of frame i of the generated channels.
float MonoOf(int mode, int channels, frame_t i)
{
  switch (mode) {
  case kChannelModeLeft:
    return RenderFixture::Sample(0, i);
  case kChannelModeRight:
    return RenderFixture::Sample(1, i);
  default:
    break;
  }
  float sum = 0;
  for (int c = 0; c < channels; ++c)
    sum += RenderFixture::Sample(c, i);
  return sum * (mode == kChannelModeMonoMix3dB ? 0.70710677f : mode == kChannelModeMonoMix6dB ? 0.5f : 1.0f);
}

} // namespace

// Left, right, the sum and the sum at -3 and -6 dB: each mono render holds
// what its mode names, of a stereo and of a six-channel document.
TEST_F(RenderOutputFiles, AMonoPresetTakesTheChannelItsModeNames)
{
  if (!Have("ffmpeg"))
    GTEST_SKIP() << "ffmpeg judges the renders";
  const frame_t frames = 5000;
  for (int channels : {2, 6}) {
    std::unique_ptr<TWave> document = MakeDocument(channels, frames, kRate);
    for (int mode : {kChannelModeLeft, kChannelModeRight, kChannelModeMonoMix, kChannelModeMonoMix3dB,
                     kChannelModeMonoMix6dB}) {
      SCOPED_TRACE(testing::Message()
                   << channels << " channels, " << ChannelModeText(mode, false).toStdString());
      TAudioFileFormatConfig format = Preset(kFileTypeWave, -32);
      format.SetKeepChannels(false);
      format.SetChannelMode(mode);
      const QString title = QStringLiteral("mono-%1-%2").arg(channels).arg(mode);
      TRenderJob job = NamedJob(*document, m_folder.path(), title, format);
      ASSERT_TRUE(job);
      const TStatus result = Run(job);
      ASSERT_TRUE(result) << result.Error().text.toStdString();
      const QString path = m_folder.filePath(title + ".wav");
      EXPECT_EQ(Probe(path, "channels").toInt(), 1);
      const std::vector<float> decoded = FfmpegFloats(path);
      ASSERT_EQ(decoded.size(), size_t(frames));
      size_t wrong = 0;
      for (frame_t i = 0; i < frames; ++i)
        if (std::abs(decoded[size_t(i)] - MonoOf(mode, channels, i)) > 1e-6f && ++wrong <= 3)
          ADD_FAILURE() << "frame " << i << ": " << decoded[size_t(i)] << " for "
                        << MonoOf(mode, channels, i);
      EXPECT_EQ(wrong, 0u);
    }
  }
}

// A FLAC preset that keeps the source's resolution cannot hold float or
// 32-bit samples: the rendering is refused before it starts, with the words
// of the save of the same document, and writes nothing; 16 and 24 bits
// render and flac finds them whole.
TEST_F(RenderOutputFiles, AResolutionTheFormatCannotHoldIsRefusedAsASaveRefusesIt)
{
  if (!Have("sox") || !Have("flac") || !Have("soxi"))
    GTEST_SKIP() << "sox makes the sources, soxi and flac judge the renders";
  struct TSource
  {
    const char* name;
    QStringList encoding;
    bool refused;
  };
  const TSource sources[] = {
      {"float", {"-e", "floating-point", "-b", "32"}, true},
      {"int32", {"-e", "signed-integer", "-b", "32"}, true},
      {"int24", {"-e", "signed-integer", "-b", "24"}, false},
      {"int16", {"-e", "signed-integer", "-b", "16"}, false},
  };
  for (const TSource& source : sources) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << source.name << ", " << channels << " channels");
      const QString folder = m_folder.filePath(QStringLiteral("%1-%2").arg(source.name).arg(channels));
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString made = m_folder.filePath(QStringLiteral("%1-%2.wav").arg(source.name).arg(channels));
      QStringList arguments{"-n", "-r", QString::number(kRate), "-c", QString::number(channels)};
      Tool("sox", arguments << source.encoding << made << "synth"
                            << "0.5"
                            << "sine"
                            << "440"
                            << "vol"
                            << "0.9");
      TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = TFileName(made)});
      ASSERT_TRUE(opened) << opened.Error().text.toStdString();
      TWave document(opened.Value(), QStringLiteral("source"), true);

      TRenderOptions options;
      options.single = Preset(kFileTypeFlac);
      options.folder = TFileName(folder);
      options.fileTitle = QStringLiteral("render");
      TRenderRequest request;
      TResult<TRenderJob> job = PrepareAudioFileRender(request, document, options);
      const QString path = QDir(folder).filePath("render.flac");
      if (!source.refused) {
        ASSERT_TRUE(job) << job.Error().text.toStdString();
        const TStatus result = Run(job.Value());
        ASSERT_TRUE(result) << result.Error().text.toStdString();
        bool whole = false;
        Tool("flac", {"-t", "-s", path}, &whole);
        EXPECT_TRUE(whole);
        EXPECT_EQ(QString::fromUtf8(Tool("soxi", {"-b", path}).trimmed()),
                  QString::fromLatin1(source.name + 3));
        continue;
      }
      ASSERT_FALSE(job);
      const QString message = job.Error().text;
      EXPECT_TRUE(message.contains("\"" + path + "\"")) << message.toStdString();
      EXPECT_TRUE(message.contains("does not support this resolution")) << message.toStdString();
      // The same words as the save of the document to that name.
      TAudioFileFormatConfig preset = Preset(kFileTypeFlac);
      TFileName destination(path);
      TSaveMode mode(TSaveMode::kSaveCopy);
      const TStatus saved = TWaveSaver::SaveDocumentToFile(document, &preset, destination, mode);
      ASSERT_FALSE(saved);
      EXPECT_EQ(message, saved.Error().text);
      EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
  }
}

namespace {

// The peak data (without the trailer, which holds build times) of the
// file as the program builds it when it opens a file without one.
QByteArray PeaksBuiltOnOpening(TAudioFile& file)
{
  TPeakFileBuilder builder(&file);
  builder.SetChannelCount(file.GetChannelCount());
  builder.SetMemoryMode(file.GetFrameCount());
  EXPECT_TRUE(ReadAudioFileForPeaks(file, builder, {}));
  builder.Finish(file.GetModificationTime(), file.GetFrameCount());
  const std::vector<char> data = builder.TakeMemoryData();
  return QByteArray(data.data(), int(data.size()));
}

} // namespace

// A rendered Wave file of every channel count and stored width gets its
// peak file beside it, valid for the file as it lies there and holding the
// peaks an opening would build; one that was there before is replaced. A
// file too short for one, a render that does not ask for it and an
// encoded output get none.
TEST_F(RenderOutputFiles, ARenderedFileGetsItsPeakFileWhenAskedFor)
{
  const frame_t frames = 3 * kPeakFileMinFrames + 333;
  for (int channels : {1, 2, 6}) {
    for (int bits : {16, 24, -32}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << bits << " bits");
      std::unique_ptr<TWave> document = MakeDocument(channels, frames, kRate);
      const QString title = QStringLiteral("peaks-%1-%2").arg(channels).arg(bits);
      const TFileName audio(m_folder.filePath(title + ".wav"));
      const TFileName peaks = GetPeakFileName(EPeakFileKind::kAudioFile, audio, false);
      {
        QFile stale(peaks.qString());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("peaks of audio that was here before");
      }
      TRenderJob job = NamedJob(*document, m_folder.path(), title, Preset(kFileTypeWave, bits));
      ASSERT_TRUE(job);
      const TStatus result = Run(job);
      ASSERT_TRUE(result) << result.Error().text.toStdString();
      ASSERT_TRUE(QFileInfo::exists(peaks.qString()));

      TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = audio});
      ASSERT_TRUE(opened);
      std::unique_ptr<TAudioFile> file(opened.Value());
      EXPECT_EQ(file->GetFrameCount(), frames);
      TFile peakFile(peaks, TFile::kRead);
      TPeakFileTrailer::TBytes trailer;
      ASSERT_TRUE(ReadPeakFileTrailer(peakFile, trailer));
      EXPECT_TRUE(TPeakFileTrailer::IsValidFor(trailer.data(), frames, channels, file->GetModificationTime()))
          << "the peak file is valid for the rendered file";
      QFile written(peaks.qString());
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      const QByteArray stored = written.readAll().chopped(kPeakTrailerSize);
      EXPECT_TRUE(stored == PeaksBuiltOnOpening(*file)) << "the peaks are those of the file";
    }
  }

  // None where none is asked for, none for a short file, none for an
  // encoded output, and no file of the peaks is left over.
  std::unique_ptr<TWave> document = MakeDocument(2, frames, kRate);
  const std::pair<const char*, TRenderJob> without[] = {
      {"unasked", NamedJob(*document, m_folder.path(), "unasked", Preset(kFileTypeWave, 16), false)},
      {"encoded", NamedJob(*document, m_folder.path(), "encoded", Preset(kFileTypeFlac, 16))},
  };
  for (const auto& [title, job] : without) {
    ASSERT_TRUE(job);
    ASSERT_TRUE(Run(job));
  }
  std::unique_ptr<TWave> shortDocument = MakeDocument(2, kPeakFileMinFrames - 1, kRate);
  TRenderJob shortJob = NamedJob(*shortDocument, m_folder.path(), "short", Preset(kFileTypeWave, 16));
  ASSERT_TRUE(shortJob);
  ASSERT_TRUE(Run(shortJob));
  for (const char* title : {"unasked.wav", "encoded.flac", "short.wav"}) {
    SCOPED_TRACE(title);
    EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(title)));
    EXPECT_FALSE(QFileInfo::exists(
        GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(m_folder.filePath(title)), false).qString()));
  }
  EXPECT_EQ(QDir(m_folder.path()).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

// The peak-file preferences reach the render: with peaks kept in the
// central folder the rendered file's peaks lie there and nowhere beside it;
// with building while writing turned off there are none, and a stale one
// beside the name goes all the same.
TEST_F(RenderOutputFiles, APeakFileFollowsThePeakFilePreferences)
{
  const TPeakFilePreferences before = PeakFilePreferences();
  const frame_t frames = 2 * kPeakFileMinFrames;
  std::unique_ptr<TWave> document = MakeDocument(2, frames, kRate);

  PeakFilePreferences().centralFolder = true;
  const TFileName central(m_folder.filePath("central.wav"));
  const TFileName centralPeaks = GetPeakFileName(EPeakFileKind::kAudioFile, central, true);
  TRenderJob centralJob = NamedJob(*document, m_folder.path(), "central", Preset(kFileTypeWave, 24));
  ASSERT_TRUE(centralJob);
  const TStatus centralResult = Run(centralJob);
  PeakFilePreferences() = before;
  ASSERT_TRUE(centralResult) << centralResult.Error().text.toStdString();
  EXPECT_TRUE(QFileInfo::exists(centralPeaks.qString())) << centralPeaks.qString().toStdString();
  EXPECT_FALSE(QFileInfo::exists(GetPeakFileName(EPeakFileKind::kAudioFile, central, false).qString()));
  {
    TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = central});
    ASSERT_TRUE(opened);
    std::unique_ptr<TAudioFile> file(opened.Value());
    TFile peakFile(centralPeaks, TFile::kRead);
    TPeakFileTrailer::TBytes trailer;
    ASSERT_TRUE(ReadPeakFileTrailer(peakFile, trailer));
    EXPECT_TRUE(TPeakFileTrailer::IsValidFor(trailer.data(), frames, 2, file->GetModificationTime()));
  }
  QFile::remove(centralPeaks.qString());

  PeakFilePreferences().buildWhileWriting = false;
  const TFileName unbuilt(m_folder.filePath("unbuilt.wav"));
  const TFileName stale = GetPeakFileName(EPeakFileKind::kAudioFile, unbuilt, false);
  {
    QFile file(stale.qString());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("peaks of audio that was here before");
  }
  TRenderJob unbuiltJob = NamedJob(*document, m_folder.path(), "unbuilt", Preset(kFileTypeWave, 16));
  ASSERT_TRUE(unbuiltJob);
  const TStatus unbuiltResult = Run(unbuiltJob);
  PeakFilePreferences() = before;
  ASSERT_TRUE(unbuiltResult) << unbuiltResult.Error().text.toStdString();
  EXPECT_TRUE(QFileInfo::exists(unbuilt.qString()));
  EXPECT_FALSE(QFileInfo::exists(stale.qString()));
  EXPECT_EQ(QDir(m_folder.path()).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}
