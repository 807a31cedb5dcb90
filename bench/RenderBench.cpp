// Rendering 10 minutes of stereo 24-bit 96 kHz audio (345.6 MB):
// (a) through an empty master section into a 24-bit Wave file, against `cp`
// of the source and `sox in.wav out.wav`, each followed by a `sync` of the
// written file (the rendering waits until its file is on the disk, so must
// they). The aim: within 2x of cp.
// (b) through the master section with the limiter in a slot and its own
// dither, resampled to 44.1 kHz into a 16-bit FLAC file, against
// `sox in.wav -b 16 out.flac rate -v 44100 dither` (and a sync). The aim:
// faster than sox.
#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"
#include "engine/master/MasterSectionPlayback.h"
#include "engine/master/MasterSectionSlots.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/render/RenderStart.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/runtime/TAppRunState.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr double kAim = 2.0;
constexpr double kResampledAim = 1.0;

QByteArray KeyOf(TAudioEngine& engine, const QString& name)
{
  for (const TPluginInfo& entry : engine.GetRegistry().GetEntries())
    if (entry.Ref.GetName() == name)
      return entry.Ref.GetKey();
  return {};
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  TAppRunState::SetHasGui(false);
  InstallAudioFormats();
  RegisterFioFormats(RegisterFlacFormat);
  TAudioEngine engine;
  SetAudioEngine(&engine);
  InstallMasterSectionAnswers();
  // A rendering reads its document through the source its kind makes.
  RegisterPlayableKind(AudioFilePlayableKind());
  engine.Start();
  if (!CreateMasterSection()) {
    std::printf("no master section\n");
    return 1;
  }
  TMasterSection& master = *TMasterSection::Global();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  const QString source = folder.filePath("source.wav");
  if (!RunTool({"sox", "-n", "-r", "96000", "-b", "24", "-c", "2", source.toStdString(), "synth",
                IsSmokeRun() ? "5" : "600", "sine", "440", "whitenoise"})) {
    std::printf("sox could not make the source\n");
    return 1;
  }
  TAudioFile* file = TAudioFile::OpenOrDecode({.name = TFileName(source)}).ValueOr(nullptr);
  if (!file) {
    std::printf("cannot open %s\n", qPrintable(source));
    return 1;
  }
  TWave wave(file, QStringLiteral("source"), true);
  wave.SetFileName(TFileName(source));

  TRenderOptions options;
  options.single.ResetToType(kFileTypeWave);
  options.single.RefreshFormatInfo();
  options.folder = TFileName(folder.path());
  options.fileTitle = QStringLiteral("rendered");
  const auto render = [&] {
    QFile::remove(options.single.ApplyExtension(folder.filePath(options.fileTitle)));
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, wave, options);
    if (!job) {
      FailRun("the rendering could not be prepared: " + job.Error().text.toStdString());
      return;
    }
    if (!LaunchRenderQueue(job.Value())) {
      FailRun("the rendering could not start");
      return;
    }
    while (!job.Value()->IsFinished())
      QThread::msleep(1);
    engine.WaitAudioQueueAlmostKilled(job.Value()->queueId);
    QCoreApplication::processEvents();
    if (!job.Value()->Result())
      FailRun("the rendering failed: " + job.Value()->Result().Error().text.toStdString());
  };
  const QString copied = folder.filePath("cp.wav");
  const QString converted = folder.filePath("sox.wav");
  const auto cpThenSync = ToolThenSync({"cp", source.toStdString(), copied.toStdString()}, copied);
  const auto soxThenSync = ToolThenSync({"sox", source.toStdString(), converted.toStdString()}, converted);

  std::printf("Rendering 10 minutes of stereo 24-bit 96 kHz audio (%lld frames) to Wave\n",
              static_cast<long long>(wave.GetLength()));
  PrintRatioHeader("(median)");
  PrintRatioRow("render to Wave / cp + sync", TimePaired(render, cpThenSync), kAim);
  PrintRatioRow("render to Wave / sox + sync", TimePaired(render, soxThenSync));

  master.InsertPluginByKey(0, KeyOf(engine, QStringLiteral("Vivu Dedozi")));
  master.ExecuteSlotCommand(kFinalSlot, "InternalDither");
  QCoreApplication::processEvents();
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  options.single.ResetToType(kFileTypeFlac);
  options.single.RefreshFormatInfo();
  options.single.SetKeepBits(false);
  options.single.SetBits(16);
  options.single.SetKeepRate(false);
  options.single.SetSampleRate(44100);
  const QString resampled = folder.filePath("sox.flac");
  const auto soxResampleThenSync = ToolThenSync(
      {"sox", source.toStdString(), "-b", "16", resampled.toStdString(), "rate", "-v", "44100", "dither"},
      resampled);
  std::printf("\nThe same through the limiter, resampled to 44.1 kHz and dithered to 16-bit FLAC\n");
  PrintRatioHeader("(median)");
  PrintRatioRow("limit, resample, dither to FLAC / sox + sync",
                TimePaired(render, soxResampleThenSync, IsSmokeRun() ? 1 : 5), kResampledAim);
  master.Reset();
  ShutdownMasterSection();
  engine.KillAllQueues();
  engine.WaitForEnd();
  RemoveMasterSectionAnswers();
  UnregisterPlayableKind(AudioFilePlayableKind());
  SetAudioEngine(nullptr);
  return BenchExitStatus();
}
