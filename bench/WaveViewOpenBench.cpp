// Opening a one-hour stereo 16-bit 44.1 kHz file in an audio-file view:
// (a) with its peak file present, the time from the open call to the first
// painted view, printed as ours over one plain read of the peak file, the
// two timed in turn (the aim: within 3x); (b) without a peak file,
// whether the view paints, with the peak-file progress message, before the
// background build ends.
#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "foundation/core/TFile.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/document/TWave.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakSlot.h"
#include "model/formats/AudioFormats.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// More repeats (BENCH_REPEATS) make the opening dominate a profile.
const int kRepeats = qEnvironmentVariableIntValue("BENCH_REPEATS") > 0
                         ? qEnvironmentVariableIntValue("BENCH_REPEATS")
                         : BenchRuns();

// Rounds of both sides before the timed pairs.
constexpr int kWarmUpRounds = 3;

double Seconds(std::chrono::steady_clock::duration d)
{
  return std::chrono::duration<double>(d).count();
}

TAudioFile* Open(const QString& path)
{
  return TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
}

double PlainRead(const QString& path)
{
  const auto start = std::chrono::steady_clock::now();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  const QByteArray bytes = file.readAll();
  return Seconds(std::chrono::steady_clock::now() - start) + (bytes.isEmpty() ? 0 : 0);
}

// Counts the paint events of the widgets it watches; with `swallow` set
// they do not paint at all (what the rest of the window costs).
class TPaintCounter : public QObject
{
public:
  int paints = 0;
  bool swallow = false;
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::Paint)
      return QObject::eventFilter(watched, event);
    ++paints;
    return swallow;
  }
};

// The window the program opens files into. It tells when a paint pass
// (the handling of one update request) has ended, so the clock can stop
// there: work queued to run after that pass (the view fills in its status
// bar right after its first frame) is not part of the first painted view.
class THostWindow : public QWidget
{
public:
  std::function<void()> afterPaintPass;

protected:
  bool event(QEvent* event) override
  {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::UpdateRequest && afterPaintPass)
      afterPaintPass();
    return handled;
  }
};

// The parts of one opening, in seconds from the open call.
struct TSteps
{
  double open = 0, document = 0, view = 0, painted = 0, picture = 0;
};

// Opens the file into a document and a view and shows it until both panes
// have painted; answers the seconds that took (the clock stops once both
// panes have had their paint; taking the picture of the main pane
// afterwards is not counted) and the picture; -1 when the file does not
// open or the view does not paint. With `panesUnpainted` the panes skip
// their paint events. The view goes into `host`, a window already on screen
// (as the program opens files into its main window), or without one into a
// window of its own.
double OpenAndPaint(const QString& path, QImage* painted, TWave** keptDocument, TWaveView** keptView,
                    TAudioFile** keptFile = nullptr, TSteps* steps = nullptr, bool panesUnpainted = false,
                    THostWindow* host = nullptr)
{
  const auto start = std::chrono::steady_clock::now();
  auto lap = [&] { return Seconds(std::chrono::steady_clock::now() - start); };
  TSteps local;
  TAudioFile* file = Open(path);
  if (!file)
    return -1;
  local.open = lap();
  auto* document = new TWave(file, QStringLiteral("bench"), true);
  local.document = lap();
  auto* view = new TWaveView(host, document, nullptr);
  view->setAttribute(Qt::WA_DeleteOnClose, false);
  if (host)
    host->layout()->addWidget(view);
  else
    view->resize(1920, 600);
  local.view = lap();
  TPaintCounter mainPaints, overviewPaints;
  mainPaints.swallow = overviewPaints.swallow = panesUnpainted;
  view->GetMainScene()->installEventFilter(&mainPaints);
  view->GetSecondaryScene()->installEventFilter(&overviewPaints);
  double passEnded = -1;
  if (host)
    host->afterPaintPass = [&] {
      if (passEnded < 0 && mainPaints.paints > 0 && overviewPaints.paints > 0)
        passEnded = lap();
    };
  view->show();
  // The host's next update (or the window system's first expose of a
  // window of its own) paints both panes.
  auto bothPainted = [&] {
    return host ? passEnded >= 0 : mainPaints.paints > 0 && overviewPaints.paints > 0;
  };
  while (!bothPainted() && lap() < 10)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double seconds = !bothPainted() ? -1 : host ? passEnded : lap();
  if (host)
    host->afterPaintPass = nullptr;
  local.painted = seconds;
  view->GetMainScene()->removeEventFilter(&mainPaints);
  view->GetSecondaryScene()->removeEventFilter(&overviewPaints);
  *painted = view->GetMainScene()->grab().toImage();
  local.picture = lap() - seconds;
  if (steps)
    *steps = local;
  if (keptFile)
    *keptFile = file;
  if (keptDocument) {
    *keptDocument = document;
    *keptView = view;
  } else {
    delete view;
    delete document;
    TAudioFile::DeletePendingAudioFiles();
  }
  return seconds;
}

// Ours and the anchor in turn, each answering its own seconds (which leave
// out what a run does after its clock stops), after a warm-up of each. The
// heap grows to the working size of the read's buffer and the panes' images
// over the first rounds: until then a side may pay for fresh pages (the
// read's buffer most, up to four times its read) that the other side of its
// pair does not, so the warm-up takes a few rounds.
TPairedTimes PairedSeconds(const std::function<double()>& ours, const std::function<double()>& anchor)
{
  for (int i = 0; i < kWarmUpRounds; ++i) {
    anchor();
    ours();
  }
  std::vector<double> o, a, ratios;
  for (int i = 0; i < kRepeats; ++i) {
    a.push_back(anchor());
    o.push_back(ours());
    ratios.push_back(a.back() > 0 ? o.back() / a.back() : 0);
  }
  return {SpreadOf(o), SpreadOf(a), SpreadOf(ratios)};
}

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallAudioFormats();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  const QString path = WriteLongWave(folder.path(), 60);
  {
    std::unique_ptr<TAudioFile> file(Open(path));
    if (!file || file->OpenPeakFile(EPeakFileKind::kAudioFile, false) != 1) {
      std::printf("could not build the peak file\n");
      return 1;
    }
  }
  TAudioFile::DeletePendingAudioFiles();
  const TFileName peakFile = GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), false);
  const QString peakPath = peakFile.qString();

  // The window the program opens files into: on screen before the clock
  // starts, as the main window is.
  THostWindow host;
  auto* hostLayout = new QVBoxLayout(&host);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  host.resize(1920, 600);
  host.show();
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

  QImage image;
  TSteps steps;
  bool failed = false;
  const auto plainRead = [&] { return PlainRead(peakPath); };
  const auto openInWindow = [&] {
    const double seconds = OpenAndPaint(path, &image, nullptr, nullptr, nullptr, &steps, false, &host);
    failed = failed || seconds < 0;
    return seconds;
  };
  const TPairedTimes open = PairedSeconds(openInWindow, plainRead);
  if (failed) {
    std::printf("the view did not open or paint\n");
    return 1;
  }
  const TPairedTimes unpainted = PairedSeconds(
      [&] { return OpenAndPaint(path, &image, nullptr, nullptr, nullptr, nullptr, true, &host); }, plainRead);
  const TPairedTimes ownWindow = PairedSeconds(
      [&] { return OpenAndPaint(path, &image, nullptr, nullptr, nullptr, nullptr); }, plainRead);
  std::printf("60 min stereo 16-bit 44.1 kHz with its peak file (%.0f KB)\n",
              double(TFile::GetSize(peakFile)) / 1e3);
  PrintRatioHeader("peak read");
  PrintRatioRow("(a) open to first paint / plain peak read", open, 3.0);
  PrintRatioRow("(a) open, panes unpainted / plain peak read", unpainted);
  PrintRatioRow("(a) open in its own window / plain peak read", ownWindow);
  std::printf(
      "    the last opening: file opened %.2f ms, document %.2f ms, view built %.2f ms, shown and both "
      "panes painted %.2f ms (then the picture of the main pane, not counted: %.2f ms)\n",
      steps.open * 1e3, (steps.document - steps.open) * 1e3, (steps.view - steps.document) * 1e3,
      (steps.painted - steps.view) * 1e3, steps.picture * 1e3);

  {
    // Where the first paint goes: each pane painted again from scratch.
    TWave* kept = nullptr;
    TWaveView* keptView = nullptr;
    OpenAndPaint(path, &image, &kept, &keptView);
    // With its columns forgotten, a pane computes them again (the first
    // paint's work); with them kept, it only draws.
    auto repaintSeconds = [](TWaveScene* scene, bool columnsToo) {
      double best = 1e9;
      for (int i = 0; i < kRepeats; ++i) {
        if (columnsToo)
          scene->RefreshWaveform();
        else
          QMetaObject::invokeMethod(scene, "_ForceUpdateWithoutDataChange", Qt::DirectConnection);
        const auto start = std::chrono::steady_clock::now();
        scene->repaint();
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
      }
      return best;
    };
    TWaveScene* mainScene = keptView->GetMainScene();
    TWaveScene* overviewScene = keptView->GetSecondaryScene();
    const double main = repaintSeconds(mainScene, true), mainDrawing = repaintSeconds(mainScene, false);
    const double overview = repaintSeconds(overviewScene, true),
                 overviewDrawing = repaintSeconds(overviewScene, false);
    std::printf("    a pane painted anew: main (%.0f samples per pixel, from the samples) %.2f ms, of which "
                "drawing %.2f ms; overview (%.0f samples per pixel, from the peaks and the unaligned column "
                "edges) %.2f ms, of which drawing %.2f ms\n",
                mainScene->GetZoom().m_samplesPerPixel, main * 1e3, mainDrawing * 1e3,
                overviewScene->GetZoom().m_samplesPerPixel, overview * 1e3, overviewDrawing * 1e3);
    delete keptView;
    delete kept;
    TAudioFile::DeletePendingAudioFiles();
  }

  TFile::Delete(peakFile);
  TWave* document = nullptr;
  TWaveView* view = nullptr;
  TAudioFile* file = nullptr;
  const double first = OpenAndPaint(path, &image, &document, &view, &file);
  const bool building = file && !file->GetPeakSlot(0).HasData();
  // The painter shows "Creating peak file" with the progress while the
  // peak state of its last fill is "being built": in the overview, whose
  // columns need peaks (the main pane's short columns come from the samples).
  const bool message =
      view && view->GetSecondaryScene()->GetPeakBuffer().GetState() == TPeakBuffer::kBuilding;
  std::printf("(b) without a peak file: first paint after %.2f ms, %s, %s\n", first * 1e3,
              building ? "before the background build ended" : "after the build ended",
              message ? "the overview showing \"Creating peak file\" with its progress"
                      : "without the peak-file message");
  // Let the build end before the document goes.
  for (int i = 0; i < 6000 && file && !file->GetPeakSlot(0).HasData(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  delete view;
  delete document;
  TAudioFile::DeletePendingAudioFiles();
  return BenchExitStatus();
}
