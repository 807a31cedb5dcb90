// A full repaint of a montage's track area at 1600 x 1000: 32 tracks of
// 1,000 clips in all, each clip a different stretch of one 60-minute stereo
// 16-bit 44.1 kHz file (its peak file built), zoomed out to the whole
// montage and at 1:1. Each is printed as ours over a full repaint of the
// main pane of an audio-file view of the same file at the same size and
// zoom, the two timed in turn. The aim: a zoomed-out repaint under 16 ms.
#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "foundation/core/TFile.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/document/TWave.h"
#include "model/file/PeakFiles.h"
#include "model/formats/AudioFormats.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRate = 44100;
const int kTracks = IsSmokeRun() ? 4 : 32;
const int kClips = IsSmokeRun() ? 20 : 1000;
constexpr QSize kArea(1600, 1000);

void Settle()
{
  for (int i = 0; i < 10; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Resizes the window so that its pane gets the size.
void FitPane(QWidget& window, QWidget& pane, QSize size)
{
  for (int i = 0; i < 3 && pane.size() != size; ++i) {
    window.resize(window.size() + size - pane.size());
    Settle();
  }
}

// Paints the widget from scratch into the image.
void Repaint(QWidget& widget, QImage& image, const std::function<void()>& markStale)
{
  markStale();
  widget.render(&image);
}

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallAudioFormats();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  const QString path = WriteLongWave(folder.path(), IsSmokeRun() ? 1 : 60);
  TAudioFile* file = TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
  if (!file || file->OpenPeakFile(EPeakFileKind::kAudioFile, false) != 1)
    return FailSetUp("could not build the peak file");
  auto wave = std::make_unique<TWave>(file, QStringLiteral("hour"), true);
  const frame_t hour = wave->GetLength();

  {
    TMontage montage(nullptr, TSamplePattern(kFormatInt16LE, 2, true, kRate), 0, QString());
    while (montage.GetTrackCount() < kTracks)
      montage.CreateTrack(montage.GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                          false);
    // The clips of a track one after another over the hour, each from its
    // own place in the file.
    const int perTrack = (kClips + kTracks - 1) / kTracks;
    const frame_t length = hour / perTrack;
    TChannelSet channels;
    channels.SetChannelCount(2);
    for (int i = 0; i < kClips; ++i) {
      const int track = i % kTracks, slot = i / kTracks;
      const frame_t source = (frame_t(i) * 7919 * kRate) % (hour - length);
      montage.CreateClip(frame_t(slot) * length, TMediaReference(&wave->Media(), nullptr),
                         QStringLiteral("Clip"), channels, TFrameRange(source, source + length - 1), track,
                         false, false);
    }
    TMontageView montageView(nullptr, &montage);
    montageView.resize(kArea + QSize(100, 60));
    montageView.show();
    Settle();
    TTrackArea& area = *montageView.GetTrackArea();
    FitPane(montageView, area, kArea);
    area.ShowWhole(true);

    TWaveView waveView(nullptr, wave.get(), nullptr);
    waveView.resize(kArea + QSize(100, 300));
    waveView.show();
    Settle();
    TWaveScene& scene = *waveView.GetMainScene();
    FitPane(waveView, scene, kArea);
    scene.FitWholeDocument(scene.width());
    Settle();
    if (area.size() != kArea || scene.size() != kArea)
      std::printf("note: panes of %dx%d and %dx%d\n", area.width(), area.height(), scene.width(),
                  scene.height());

    QImage ours(area.size(), QImage::Format_RGB32), anchor(scene.size(), QImage::Format_RGB32);
    // A repaint after a change of the selection or of the colours of the
    // tracks finds the clips' images; one after a zoom, a scroll or an edit
    // draws every clip again.
    const auto paintMontage = [&] { Repaint(area, ours, [&] { area.RequestRepaint(true); }); };
    const auto paintMontageAnew = [&] { Repaint(area, ours, [&] { area.InvalidateClipImages(); }); };
    const auto paintWave = [&] { Repaint(scene, anchor, [&] { scene.MarkImageDirty(); }); };
    // Peaks and caches as a user's second look finds them.
    paintMontage();
    paintWave();
    std::printf("montage of %d tracks, %d clips over a 60 min stereo 16-bit 44.1 kHz file; %dx%d\n", kTracks,
                kClips, area.width(), area.height());
    // More repeats (BENCH_REPEATS, BENCH_ANEW_REPEATS) make the montage's
    // repaint, or its repaint from scratch, dominate a profile.
    for (int i = 0; i < qEnvironmentVariableIntValue("BENCH_REPEATS"); ++i)
      paintMontage();
    for (int i = 0; i < qEnvironmentVariableIntValue("BENCH_ANEW_REPEATS"); ++i)
      paintMontageAnew();
    PrintRatioHeader("file view");
    const TPairedTimes whole = TimePaired(paintMontage, paintWave);
    PrintRatioRow("zoomed out, clip images kept / file view", whole);
    const TPairedTimes anew = TimePaired(paintMontageAnew, paintWave);
    PrintRatioRow("zoomed out, every clip drawn / file view", anew);
    // A frame at 60 Hz.
    PrintRatioRow("zoomed out, clip images kept / a frame", AgainstBudget(whole.ours, 0.016), 1.0);
    PrintRatioRow("zoomed out, every clip drawn / a frame", AgainstBudget(anew.ours, 0.016), 1.0);

    // 1:1 in the middle of the hour, both.
    area.SetZoom(hour / 2, 0, 1.0);
    scene.SetZoom(hour / 2, 0, false, 1.0);
    Settle();
    paintMontage();
    paintWave();
    const TPairedTimes one = TimePaired(paintMontage, paintWave);
    PrintRatioRow("1:1, clip images kept / file view", one);
    PrintRatioRow("1:1, every clip drawn / file view", TimePaired(paintMontageAnew, paintWave));
  }
  wave.reset();
  TAudioFile::DeletePendingAudioFiles();
  TFile::Delete(GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), false));
  return BenchExitStatus();
}
