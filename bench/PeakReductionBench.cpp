// The reduction of a whole one-hour document to the 1920 columns of a view
// from its peaks, and of a middle zoom, at 44.1 and 96 kHz, for one lane,
// two lanes and Mid/Side. The anchor is one pass over the bytes the
// reduction must load: the 64-byte lines of memory that hold the peak
// records every column takes (its whole blocks and the finer records of its
// head and tail), and the samples it reads below the finest block. A record
// holds the pairs of both channels and a line eight records, so one lane
// loads as many lines as two. The aim: within 2x of that pass.
#include "bench/PeakRecordsNeeded.h"
#include "bench/RatioSpread.h"
#include "foundation/core/TFile.h"
#include "gui/waveview/IPeakSource.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TViewZoom.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/file/TPeakSlot.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 1920;
constexpr int kTableFrames = 1 << 20;

// An hour of two channels whose samples repeat a table of noise with a
// slow swell, so reading them costs a copy; its normal and Mid/Side peaks
// are built once by the real builder.
class TLongDocument : public IPeakSource
{
public:
  explicit TLongDocument(int rate) : m_frames(frame_t(rate) * 3600)
  {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
    for (auto& table : m_tables) {
      table.resize(kTableFrames);
      for (int i = 0; i < kTableFrames; ++i)
        table[size_t(i)] = noise(random) * (0.5f + 0.5f * float(i % 65536) / 65536.0f);
    }
    Build(m_peaks[0], false);
    Build(m_peaks[1], true);
  }

  frame_t GetLength() const override { return m_frames; }
  int GetChannelCount() const override { return 2; }
  void ReadSamples(int channel, frame_t pos, int count, float* out) override
  {
    samplesRead += count;
    const std::vector<float>& table = m_tables[size_t(channel & 1)];
    while (count > 0) {
      const int at = int(pos % kTableFrames);
      const int n = std::min(count, kTableFrames - at);
      std::memcpy(out, table.data() + at, size_t(n) * sizeof(float));
      out += n;
      pos += n;
      count -= n;
    }
  }
  bool GetSegment(int channel, frame_t pos, TPeakSourceSegment& segment) const override
  {
    if (pos < 0 || pos >= m_frames)
      return false;
    segment = TPeakSourceSegment{0, m_frames, this, 0, channel, 2, m_memo[channel]};
    return true;
  }
  int PreparePeaks(const void*, int) override { return 0; }
  const QVector<TPeakLevel>* GetPeakLevels(const void*, int kind) const override
  {
    return &m_peaks[kind == 2 ? 1 : 0].GetLevels();
  }
  const QVector<TPeakLevel>& Levels() const { return m_peaks[0].GetLevels(); }

  qint64 samplesRead = 0;

private:
  void Build(TPeakSlot& slot, bool midSide)
  {
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(2);
    builder.SetMemoryMode(m_frames);
    std::vector<float> left(1 << 16), right(1 << 16);
    for (frame_t pos = 0; pos < m_frames; pos += frame_t(left.size())) {
      const int n = int(std::min<frame_t>(frame_t(left.size()), m_frames - pos));
      ReadSamples(0, pos, n, left.data());
      ReadSamples(1, pos, n, right.data());
      if (midSide)
        for (int i = 0; i < n; ++i) {
          const float l = left[size_t(i)], r = right[size_t(i)];
          left[size_t(i)] = (l + r) * 0.5f;
          right[size_t(i)] = (l - r) * 0.5f;
        }
      const float* buffers[2] = {left.data(), right.data()};
      builder.AddSamples(buffers, 0, n);
    }
    builder.Finish(QDateTime::fromSecsSinceEpoch(1700000000), m_frames);
    slot.TakeMemory(builder.TakeMemoryData(), TPeakFileTrailer::Parse(builder.GetTrailerImage().data()));
  }

  const frame_t m_frames;
  std::vector<float> m_tables[2];
  TPeakSlot m_peaks[2];
  mutable TSegmentPeakCache m_memo[2][2];
};

struct TRow
{
  const char* name;
  int laneMode;
  int lanes;
};

void Measure(TLongDocument& doc, int rate, const char* zoomName, qint64 spp, frame_t start)
{
  TViewZoom zoom;
  zoom.SetSteps(spp, 0);
  const frame_t end = std::min(doc.GetLength(), start + frame_t(spp) * kColumns) - 1;
  qint64 records = 0;
  std::vector<uintptr_t> lines;
  for (frame_t pos = start; pos <= end; pos += spp) {
    const frame_t count = std::min<frame_t>(spp, end + 1 - pos);
    records += RecordsNeeded(doc.Levels(), pos, count, spp);
    AddLinesNeeded(doc.Levels(), pos, count, spp, 2 * kPeakRecordBytesPerChannel, lines);
  }
  const qint64 lineCount = LineCount(lines);
  const TRow rows[] = {{"one lane", TPeakBuffer::kOneChannel, 1},
                       {"two lanes", TPeakBuffer::kTwoChannels, 2},
                       {"Mid/Side", TPeakBuffer::kMidSide, 2}};
  for (const TRow& row : rows) {
    auto reduce = [&] {
      TPeakBuffer peaks(0, false);
      TPeakValue* lanes[2];
      int width;
      peaks.Fill(doc, row.laneMode, zoom, start, end, &lanes[0], &lanes[1], &width);
    };
    doc.samplesRead = 0;
    reduce();
    // The anchor reads as many lines' bytes in one run, and as many samples.
    const qint64 bytes = std::min<qint64>(lineCount * 64, doc.Levels().first().recordCount * 8);
    const qint64 samples = doc.samplesRead;
    std::vector<float> sampleBuffer(size_t(std::max<qint64>(1, samples)));
    const char* peakBytes = doc.Levels().first().records;
    volatile quint32 sink = 0;
    auto anchor = [&] {
      quint32 sum = 0;
      for (qint64 i = 0; i < bytes; ++i)
        sum += quint8(peakBytes[i]);
      for (qint64 done = 0; done < samples; done += 255) {
        const int n = int(std::min<qint64>(255, samples - done));
        doc.ReadSamples(0, done * 97 % doc.GetLength(), n, sampleBuffer.data());
        sum += quint32(sampleBuffer[0] > 0);
      }
      sink = sum;
    };
    const TPairedTimes t = TimePaired(reduce, anchor);
    char name[96];
    std::snprintf(name, sizeof name, "%d Hz %s %s", rate, zoomName, row.name);
    PrintRatioRow(name, t, 2.0);
    std::printf(
        "    %lld records a lane (%lld bytes of one channel's pairs) in %lld lines, %lld samples read\n",
        static_cast<long long>(records), static_cast<long long>(records * kPeakRecordBytesPerChannel),
        static_cast<long long>(lineCount), static_cast<long long>(samples));
  }
}

} // namespace

int main()
{
  PrintRatioHeader("lines pass");
  for (int rate : {44100, 96000}) {
    TLongDocument doc(rate);
    const qint64 wholeSpp = (doc.GetLength() + kColumns - 1) / kColumns;
    Measure(doc, rate, "whole hour", wholeSpp, 0);
    Measure(doc, rate, "4096/px", 4096, doc.GetLength() / 3 + 123);
  }
  return BenchExitStatus();
}
