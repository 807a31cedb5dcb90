// Redraw of a 1920 x 400 view of a one-hour stereo 44.1 kHz document:
// (a) the whole file from its peaks, (b) one second from the samples, (c) a
// scroll by 10% at a middle zoom. Each redraw's painting is printed as ours
// over writing as many vertical spans of pixels straight into the same
// image (after filling it), and the peak reduction over a plain read of the
// peak bytes (or samples) it needs, each pair timed in turn. The aim:
// painting within 2x of the spans, reduction within 2x of the read; (c)
// computes only the new columns.
#include "bench/PeakRecordsNeeded.h"
#include "bench/RatioSpread.h"
#include "foundation/core/TFile.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/IPeakSource.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveLayout.h"
#include "gui/waveview/WaveDrawing.h"
#include "gui/waveview/WaveformPainter.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/file/TPeakSlot.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
const frame_t kFrames = frame_t(kRate) * (IsSmokeRun() ? 60 : 3600);
constexpr int kWidth = 1920, kHeight = 400;

// A document whose samples are computed from their index, so an hour of
// audio needs no memory; its peaks are built once by the real builder.
class TSyntheticDocument : public IPeakSource
{
public:
  TSyntheticDocument()
  {
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(2);
    builder.SetMemoryMode(kFrames);
    std::vector<float> left(1 << 16), right(1 << 16);
    for (frame_t pos = 0; pos < kFrames; pos += frame_t(left.size())) {
      const int n = int(std::min<frame_t>(frame_t(left.size()), kFrames - pos));
      ReadSamples(0, pos, n, left.data());
      ReadSamples(1, pos, n, right.data());
      const float* buffers[2] = {left.data(), right.data()};
      builder.AddSamples(buffers, 0, n);
    }
    builder.Finish(QDateTime::fromSecsSinceEpoch(1700000000), kFrames);
    m_peaks.TakeMemory(builder.TakeMemoryData(), TPeakFileTrailer::Parse(builder.GetTrailerImage().data()));
  }

  frame_t GetLength() const override { return kFrames; }
  int GetChannelCount() const override { return 2; }
  void ReadSamples(int channel, frame_t pos, int count, float* out) override
  {
    samplesRead += count;
    for (int i = 0; i < count; ++i) {
      const frame_t p = pos + i;
      const quint32 hash = quint32(p * 2654435761u) ^ quint32(channel * 40503u);
      out[i] = 0.6f * float(std::sin(double(p) * (channel ? 0.0021 : 0.0013))) + float(hash >> 24) / 2048.0f;
    }
  }
  bool GetSegment(int channel, frame_t pos, TPeakSourceSegment& segment) const override
  {
    if (pos < 0 || pos >= kFrames)
      return false;
    segment = TPeakSourceSegment{0, kFrames, this, 0, channel, 2, m_memo[channel]};
    return true;
  }
  int PreparePeaks(const void*, int) override { return 0; }
  const QVector<TPeakLevel>* GetPeakLevels(const void*, int) const override { return &m_peaks.GetLevels(); }

  const TPeakSlot& Peaks() const { return m_peaks; }
  qint64 samplesRead = 0;

private:
  TPeakSlot m_peaks;
  mutable TSegmentPeakCache m_memo[2][2];
};

struct TView
{
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  TWaveLayout layout;
  TWaveColorScheme scheme;
  TViewZoom zoom;

  TView()
  {
    layout.right = kWidth;
    layout.bottom = kHeight;
    layout.SetBands(2);
  }

  void Paint(TSyntheticDocument& doc, TPeakBuffer& peaks, frame_t start)
  {
    QPainter painter(&image);
    TWaveformPaintInput in;
    in.painter = &painter;
    in.image = &image;
    in.update = image.rect();
    in.area = &layout;
    in.scheme = &scheme;
    in.peaks = &peaks;
    in.document = &doc;
    in.zoom = &zoom;
    in.shownChannels = 3;
    in.rangeStart = start;
    in.rangeEnd = start + zoom.PixelToSampleRem(kWidth - 1);
    PaintWaveform(in);
  }

  // The anchor: the straight pixel-span writer the painter's bars use,
  // writing as many bars as the two lanes have columns after filling the
  // image, the least a waveform of bars costs.
  void PlainSpans()
  {
    if (spanTops.empty())
      for (int lane = 0; lane < 2; ++lane)
        for (int x = 0; x < kWidth; ++x) {
          spanTops.push_back(50 + lane * 200 - (x % 40));
          spanBottoms.push_back(150 + lane * 200 - (x % 30));
        }
    image.fill(Qt::white);
    const QRgb colours[2] = {qRgb(0, 0, 255), qRgb(255, 0, 0)};
    const std::vector<unsigned char> which(size_t(kWidth), 0);
    for (int lane = 0; lane < 2; ++lane)
      DrawColumnBarsIntoImage(image, QRect(0, lane * 200, kWidth, 200), 0, spanTops.data() + lane * kWidth,
                              spanBottoms.data() + lane * kWidth, which.data(), kWidth, colours);
  }
  std::vector<int> spanTops, spanBottoms;
};

// The number of peak bytes the reduction of every column of both channels
// needs.
qint64 PeakBytesNeeded(const TSyntheticDocument& doc, qint64 spp)
{
  const QVector<TPeakLevel>& levels = doc.Peaks().GetLevels();
  qint64 records = 0;
  for (frame_t pos = 0; pos < kFrames; pos += spp)
    records += RecordsNeeded(levels, pos, std::min<frame_t>(spp, kFrames - pos), spp);
  std::printf("the whole-file reduction needs %lld peak records a channel\n",
              static_cast<long long>(records));
  return std::min<qint64>(records, levels.first().recordCount) * 2 * kPeakRecordBytesPerChannel;
}

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::printf("building the peaks of one hour of stereo audio...\n");
  TSyntheticDocument doc;
  TView view;

  // (a) The whole file from its peaks.
  view.zoom.FitSamplesToPixels(kFrames, kWidth);
  const auto wholeReduce = [&] {
    TPeakBuffer peaks(-1, false);
    TPeakValue* lanes[2];
    int width;
    peaks.Fill(doc, TPeakBuffer::kTwoChannels, view.zoom, 0, kFrames - 1, &lanes[0], &lanes[1], &width);
  };
  // What the reduction needs: the coarse records, and the samples of the
  // unaligned heads and tails (at most 255 each) that no level covers.
  doc.samplesRead = 0;
  wholeReduce();
  const qint64 headSamples = doc.samplesRead;
  std::printf("the whole-file reduction reads %lld samples of unaligned heads and tails\n",
              static_cast<long long>(headSamples));
  const qint64 peakBytes = PeakBytesNeeded(doc, view.zoom.m_samplesPerPixelInt);
  const char* finest = doc.Peaks().GetLevels().first().records;
  std::vector<float> heads(size_t(std::max<qint64>(1, headSamples)));
  volatile quint32 sink = 0;
  const auto wholeRead = [&] {
    quint32 sum = 0;
    for (qint64 i = 0; i < peakBytes; ++i)
      sum += quint8(finest[i]);
    sink = sum;
    for (qint64 done = 0; done < headSamples; done += 255)
      doc.ReadSamples(0, done * 97 % kFrames, int(std::min<qint64>(255, headSamples - done)), heads.data());
  };
  const std::string whole = "(a) whole file, " + std::to_string(view.zoom.m_samplesPerPixelInt) + " spp: ";
  TPeakBuffer cached(-1, false);
  view.Paint(doc, cached, 0);
  PrintRatioHeader("spans/read");
  PrintRatioRow(whole + "paint / spans",
                TimePaired([&] { view.Paint(doc, cached, 0); }, [&] { view.PlainSpans(); }), 2.0);
  PrintRatioRow(whole + "reduce / peak read", TimePaired(wholeReduce, wholeRead), 2.0);

  // (b) One second from the samples.
  view.zoom.FitSamplesToPixels(kRate, kWidth);
  const frame_t middle = kFrames / 2;
  const auto secondReduce = [&] {
    TPeakBuffer peaks(-1, false);
    TPeakValue* lanes[2];
    int width;
    peaks.Fill(doc, TPeakBuffer::kTwoChannels, view.zoom, middle, middle + kRate - 1, &lanes[0], &lanes[1],
               &width);
  };
  std::vector<float> samples(kRate);
  const auto secondRead = [&] {
    doc.ReadSamples(0, middle, kRate, samples.data());
    doc.ReadSamples(1, middle, kRate, samples.data());
  };
  const std::string second = "(b) 1 s, " + std::to_string(view.zoom.m_samplesPerPixelInt) + " spp: ";
  TPeakBuffer secondPeaks(-1, false);
  view.Paint(doc, secondPeaks, middle);
  PrintRatioRow(second + "paint / spans",
                TimePaired([&] { view.Paint(doc, secondPeaks, middle); }, [&] { view.PlainSpans(); }), 2.0);
  PrintRatioRow(second + "reduce / sample read", TimePaired(secondReduce, secondRead), 2.0);

  // (c) A scroll by 10% at a middle zoom: only the new columns are computed.
  view.zoom.SetSteps(4096, 0);
  TPeakBuffer scrolled(-1, false);
  const frame_t step = view.zoom.PixelToSample(kWidth / 10);
  frame_t at = middle;
  view.Paint(doc, scrolled, at);
  int computed = 0;
  const TPairedTimes scroll = TimePaired(
      [&] {
        at += step;
        view.Paint(doc, scrolled, at);
        computed = scrolled.GetComputedColumns();
      },
      [&] { view.PlainSpans(); });
  PrintRatioRow("(c) scroll 10%, 4096 spp: paint / spans", scroll, 2.0);
  std::printf("(c) columns computed by the last scroll of %d columns: %d\n", kWidth / 10, computed);
  TPeakBuffer::DeleteScratchPeakBuffers();
  return BenchExitStatus();
}
