// Saving 10 minutes of stereo 16-bit 44.1 kHz audio (105.8 MB) whose
// samples the document did not change, against copying the file with `cp`
// and converting it with `sndfile-convert`, each followed by a `sync` of the
// written file (the save waits until its file is on the disk, so must they).
// Rows: the document save a user triggers (Save under its own name, the
// whole file written, the old file let go), the writer alone (a copy under
// another name), and, for contrast, the writer converting every sample (to
// 24-bit). Without a window: no progress dialog is painted.
#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"
#include "framework/runtime/TAppRunState.h"
#include "model/audio/TMarker.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr double kAim = 1.5;

std::unique_ptr<TWave> OpenDocument(const QString& path)
{
  TAudioFile* file = TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
  if (!file)
    return nullptr;
  auto wave = std::make_unique<TWave>(file, QStringLiteral("take"), true);
  wave->SetFileName(TFileName(path));
  return wave;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  TAppRunState::SetHasGui(false); // no progress dialog for a save that takes long
  InstallAudioFormats();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  const QString source = WriteLongWave(folder.path(), 10);
  const QString own = QDir(folder.path()).filePath("own.wav");
  const QString copied = QDir(folder.path()).filePath("cp.wav");
  const QString converted = QDir(folder.path()).filePath("sndfile.wav");
  const QString written = QDir(folder.path()).filePath("writer.wav");
  const QString wider = QDir(folder.path()).filePath("wider.wav");
  QFile::copy(source, own);
  std::unique_ptr<TWave> wave = OpenDocument(own);
  if (!wave) {
    std::printf("cannot open %s\n", qPrintable(own));
    return 1;
  }

  const auto cpThenSync = ToolThenSync({"cp", source.toStdString(), copied.toStdString()}, copied);
  const auto sndfileThenSync =
      ToolThenSync({"sndfile-convert", "-pcm16", source.toStdString(), converted.toStdString()}, converted);

  // The user's Save of a document whose audio is as it was opened: only a
  // marker moved, and the whole file is written.
  frame_t markerAt = 1000;
  const auto documentSave = [&] {
    wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", markerAt += 1000));
    wave->SetChangedStatus(true);
    if (!wave->SaveUnderCurrentNameElseSelect(QString(), true, true, 0))
      FailRun("the document save failed");
    TAudioFile::DeletePendingAudioFiles();
  };
  // The writer of saves alone, as a save of a copy calls it, in the
  // document's format or (every sample converted) in another.
  const auto writerTo = [&](const QString& destination, qint32 code) {
    TAudioWriteRequest request;
    request.destination = TFileName(destination);
    request.format.type = request.format.formatId = kFileTypeWave;
    request.pattern = TSamplePattern(code, wave->GetChannelCount(), true, wave->GetSampleRate());
    request.frames = wave->GetLength();
    const quint64 mask = wave->GetChannelMask();
    if (!TSafeAudioFileWriter::Write(
            request, TSafeAudioFileWriter::DocumentSource(wave->SampleSource(), mask, request.frames), {},
            TSafeAudioFileWriter::DocumentExactSource(wave->SampleSource(), mask, request.frames)))
      FailRun("the writer failed");
  };
  const auto writerOnly = [&] { writerTo(written, kFormatInt16LE); };
  const auto convertedSave = [&] { writerTo(wider, kFormatInt24LE); };
  const auto sndfile24ThenSync =
      ToolThenSync({"sndfile-convert", "-pcm24", source.toStdString(), wider.toStdString() + ".sf.wav"},
                   wider + ".sf.wav");

  std::printf("Saving 10 minutes of stereo 16-bit 44.1 kHz audio (%lld frames)\n",
              static_cast<long long>(wave->GetLength()));
  PrintRatioHeader("(median)");
  PrintRatioRow("untouched document save / cp + sync", TimePaired(documentSave, cpThenSync), kAim);
  PrintRatioRow("untouched document save / sndfile-convert+sync", TimePaired(documentSave, sndfileThenSync));
  PrintRatioRow("untouched writer alone / cp + sync", TimePaired(writerOnly, cpThenSync), kAim);
  PrintRatioRow("untouched writer alone / sndfile-convert+sync", TimePaired(writerOnly, sndfileThenSync));
  PrintRatioRow("writer to 24-bit (converted) / sndfile -pcm24",
                TimePaired(convertedSave, sndfile24ThenSync));
  wave.reset();
  TAudioFile::DeletePendingAudioFiles();
  return BenchExitStatus();
}
