#pragma once
// A started audio engine with the codecs registered, generated documents
// over files of the test's folder, and a render run to its end.
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/IRenderSource.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/render/RenderStart.h"
#include "engine/render/TRenderOptions.h"
#include "model/codecs/AacFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/OggFormat.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

class RenderFixture : public ::testing::Test
{
public:
  // The encoders and decoders of the compressed formats, once per process.
  static void RegisterCodecs()
  {
    static const bool registered = [] {
      for (auto registration :
           {RegisterFlacFormat, RegisterOggFormat, RegisterMp2Format, RegisterMp3Format, RegisterAacFormat})
        RegisterFioFormats(registration);
      return true;
    }();
    (void)registered;
  }

protected:
  RenderFixture()
  {
    RegisterCodecs();
    m_previous = SetAudioEngine(&m_engine);
    m_engine.Start();
  }
  ~RenderFixture() override
  {
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    SetAudioEngine(m_previous);
  }

public:
  static bool Have(const char* program)
  {
    return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
  }

  // Each channel its own exact level pattern (steps of 1/256, exact in 16 bits).
  static float Sample(int channel, frame_t frame)
  {
    return float(((frame * (3 + channel) + channel * 17) % 151) - 75) / 256.0f;
  }

  // What a job made by hand reads of the document.
  static std::shared_ptr<const IRenderSource> SourceOf(TWave& document)
  {
    TRenderReading reading;
    reading.channelMask = document.GetChannelMask();
    return AudioFilePlayableKind().MakeRenderSource(document, reading);
  }

  // A document over a 32-bit float file in memory.
  static std::unique_ptr<TWave> MakeDocument(int channels, frame_t frames, int rate = 44100)
  {
    std::vector<std::vector<float>> samples(static_cast<size_t>(channels),
                                            std::vector<float>(static_cast<size_t>(frames)));
    std::vector<const float*> pointers;
    for (int c = 0; c < channels; ++c) {
      for (frame_t i = 0; i < frames; ++i)
        samples[size_t(c)][size_t(i)] = Sample(c, i);
      pointers.push_back(samples[size_t(c)].data());
    }
    TAudioFile* file = TAudioFile::CreateFromFloatBuffer(
        channels, frames, pointers.data(), TSamplePattern(kFormatFloat32LE, channels, true, rate));
    return std::make_unique<TWave>(file, QStringLiteral("source"), true);
  }

  // A preset of the type that keeps the source's channels, rate and bits.
  static TAudioFileFormatConfig Preset(int type, int bits = 0)
  {
    TAudioFileFormatConfig format;
    format.ResetToType(type);
    format.RefreshFormatInfo();
    if (bits != 0) {
      format.SetKeepBits(false);
      format.SetBits(bits);
    }
    return format;
  }

  // Options that render into a 16-bit WAV file of the folder, titled as asked.
  static TRenderOptions WaveOptions(const QTemporaryDir& folder, const QString& title = QString())
  {
    TRenderOptions options;
    options.single = Preset(kFileTypeWave, 16);
    options.folder = TFileName(folder.path());
    options.fileTitle = title;
    return options;
  }

  // Starts the job and runs the main loop until it has ended.
  TStatus Run(const TRenderJob& job, const std::function<void()>& whileRunning = {})
  {
    return RunToTheEnd(job, whileRunning);
  }

  // The same on whatever audio engine is the global one.
  static TStatus RunToTheEnd(const TRenderJob& job, const std::function<void()>& whileRunning = {})
  {
    TStatus started = LaunchRenderQueue(job);
    if (!started)
      return started;
    QElapsedTimer timer;
    timer.start();
    while (!job->IsFinished() && timer.elapsed() < 120000) {
      if (whileRunning)
        whileRunning();
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    EXPECT_TRUE(job->IsFinished()) << "the rendering ended";
    // The queue goes and its end reaches the document.
    GetAudioEngine()->WaitAudioQueueAlmostKilled(job->queueId);
    QCoreApplication::processEvents();
    return job->Result();
  }

  // Every channel's samples as sox decodes the file to float.
  static std::vector<std::vector<float>> SoxChannels(const QString& path, int channels)
  {
    const QByteArray raw =
        Tool("sox", {"-V1", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-"});
    std::vector<std::vector<float>> out(static_cast<size_t>(channels));
    const auto* samples = reinterpret_cast<const float*>(raw.constData());
    const size_t frames = size_t(raw.size()) / sizeof(float) / size_t(channels);
    for (size_t i = 0; i < frames; ++i)
      for (size_t c = 0; c < size_t(channels); ++c)
        out[c].push_back(samples[i * size_t(channels) + c]);
    return out;
  }

  static QByteArray Tool(const QString& program, const QStringList& arguments, bool* ok = nullptr)
  {
    QProcess process;
    process.start(program, arguments);
    const bool ended = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                       process.exitCode() == 0;
    if (ok)
      *ok = ended;
    return process.readAllStandardOutput();
  }

  // Interleaved 16-bit samples as sox decodes the file.
  static std::vector<int16_t> SoxSamples(const QString& path)
  {
    const QByteArray raw =
        Tool("sox", {"-V1", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"});
    std::vector<int16_t> samples(size_t(raw.size()) / 2);
    if (!samples.empty())
      std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
  }

  // Interleaved 16-bit samples as ffmpeg decodes the file.
  static std::vector<int16_t> FfmpegSamples(const QString& path)
  {
    const QByteArray raw =
        Tool("ffmpeg", {"-v", "error", "-i", path, "-f", "s16le", "-acodec", "pcm_s16le", "-"});
    std::vector<int16_t> samples(size_t(raw.size()) / 2);
    if (!samples.empty())
      std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
  }

  static QString Probe(const QString& path, const char* entry)
  {
    return QString::fromUtf8(Tool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                              QStringLiteral("stream=%1").arg(entry), "-of", "csv=p=0", path})
                                 .trimmed());
  }

protected:
  QTemporaryDir m_folder;
  TAudioEngine m_engine;
  TAudioEngine* m_previous = nullptr;
};
