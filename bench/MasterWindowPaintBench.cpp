// The master-section window open while a stereo file plays at 96 kHz: the
// main thread's time per second spent on the display ticks that move the
// meters (20 a second), with the peaks of each 50 ms of a modulated sine,
// and a fader moved every tick in a second run. The anchor is a plain
// widget of the window's size filled as often; the aim is 5 % of a core,
// the time of a second of ticks against that second.

#include "bench/RatioReporter.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TSlider.h"
#include "gui/masterwindow/TWindow.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr int kRate = 96000;
constexpr int kTicksPerSecond = 20;
constexpr double kBudget = 0.05;

// The peak of one channel over the 50 ms of a tick: a 997 Hz sine whose
// amplitude swells and falls over two seconds.
float TickPeak(int tick, int channel)
{
  const int frames = kRate / kTicksPerSecond;
  float peak = 0;
  for (int i = 0; i < frames; i += 7) {
    const double t = double(tick * frames + i) / kRate;
    const double envelope = 0.5 + 0.45 * std::sin(M_PI * t + channel);
    peak = std::max(peak, float(std::abs(envelope * std::sin(2 * M_PI * 997 * t))));
  }
  return peak;
}

// One second of ticks: new levels for both strips, then the paint.
void TicksOfOneSecond(benchmark::State& state, bool moveFader)
{
  MasterSection::TWindow window;
  window.resize(300, 760);
  window.show();
  QApplication::processEvents();
  MasterSection::TFrame* frame = window.Frame();
  float hold[2] = {0, 0};
  int tick = 0;
  for (auto _ : state) {
    for (int t = 0; t < kTicksPerSecond; ++t, ++tick) {
      for (int c = 0; c < 2; ++c) {
        const float level = TickPeak(tick, c);
        hold[c] = std::max(level, 0.9f * hold[c]);
        frame->Channel(c)->UpdateMeter(level, hold[c]);
      }
      if (moveFader)
        frame->Channel(0)->Fader()->setValue(7000 + (tick % 200) * 5);
      window.repaint();
    }
  }
}

void BM_MasterWindowMeters96k(benchmark::State& state)
{
  TicksOfOneSecond(state, false);
}
BENCHMARK(BM_MasterWindowMeters96k)->Unit(benchmark::kMillisecond);

void BM_MasterWindowMetersAndFader96k(benchmark::State& state)
{
  TicksOfOneSecond(state, true);
}
BENCHMARK(BM_MasterWindowMetersAndFader96k)->Unit(benchmark::kMillisecond);

// The anchor: a widget of the same size that only fills itself.
class TPlainWindow : public QWidget
{
protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x30, 0x30, 0x30));
  }
};

void BM_PlainWindowFill(benchmark::State& state)
{
  TPlainWindow window;
  window.resize(300, 760);
  window.show();
  QApplication::processEvents();
  for (auto _ : state)
    for (int t = 0; t < kTicksPerSecond; ++t)
      window.repaint();
}
BENCHMARK(BM_PlainWindowFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  InitializeWithRepetitions(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  PrintRatioHeader("anchor");
  for (const auto& [row, name] :
       {std::pair{"1 s of ticks", "BM_MasterWindowMeters96k"},
        std::pair{"1 s of ticks, fader moving", "BM_MasterWindowMetersAndFader96k"}}) {
    PrintRatioRow(std::string(row) + " / plain window", reporter.Paired(name, "BM_PlainWindowFill"));
    PrintRatioRow(std::string(row) + " / that second", AgainstBudget(reporter.RealTime(name), 1.0), kBudget);
  }
  return BenchExitStatus();
}
