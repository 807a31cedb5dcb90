/*
 * Stands in for a document behind the peak source interface. AddFile stores samples and builds
 * their peaks at once; Append and UseWhole then lay segments over those files, and the interface
 * methods answer from the segments. Reads and peak requests are counted, so a test can tell
 * whether the buffer used peaks or went to the samples. Files and segments stay at fixed addresses
 * for the document's life, because raw pointers to them are handed out.
 */
#pragma once

#include "foundation/core/TFile.h"
#include "gui/waveview/IPeakSource.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/file/TPeakSlot.h"

#include <QDateTime>

#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

// An in-memory document for the peak buffer: physical files of planar
// float samples with peaks built by the real peak builder (normal and
// Mid/Side), channels made of segments over them, and counters of what the
// buffer read.
class TFakePeakDocument : public IPeakSource
{
public:
  struct TFakeFile
  {
    std::vector<std::vector<float>> channels;
    // Slot 1 is never filled; GetPeakLevels sends every kind but 2 to slot 0.
    TPeakSlot peaks[3]; // by peak kind: 0 normal, 2 Mid/Side
    int state = 0;      // what PreparePeaks answers
  };
  struct TSegment
  {
    frame_t start, length;
    TFakeFile* file;
    frame_t offset;
    int channel;
    // GetSegment hands out a pointer to this array, so what the caller stores here is found again
    // at the next lookup of the same segment.
    TSegmentPeakCache memo[2];
  };

  // A fixed seed makes the samples repeatable. The default scale keeps them within 0.9, so the mid
  // and side values made from them stay within full scale too.
  static std::vector<float> Noise(frame_t frames, unsigned seed, float scale = 0.9f)
  {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-scale, scale);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (float& s : samples)
      s = value(random);
    return samples;
  }

  // Needs at least one channel, and channels of equal length, since the first one's size is used
  // for all. The returned pointer stays valid while the document lives; the document owns the
  // file.
  TFakeFile* AddFile(std::vector<std::vector<float>> channels)
  {
    auto file = std::make_unique<TFakeFile>();
    file->channels = std::move(channels);
    Build(file->peaks[0], file->channels);
    // Only the first two channels go into Mid/Side: samples 0.5 and 0.1 give mid 0.3 and side 0.2.
    // A mono file gets no Mid/Side peaks.
    if (file->channels.size() >= 2) {
      std::vector<std::vector<float>> midSide(2, std::vector<float>(file->channels[0].size()));
      for (size_t i = 0; i < midSide[0].size(); ++i) {
        midSide[0][i] = (file->channels[0][i] + file->channels[1][i]) * 0.5f;
        midSide[1][i] = (file->channels[0][i] - file->channels[1][i]) * 0.5f;
      }
      Build(file->peaks[2], midSide);
    }
    m_files.push_back(std::move(file));
    return m_files.back().get();
  }

  // Channel `channel` of the document gets a segment (null file: silence).
  void Append(int channel, TFakeFile* file, frame_t offset, frame_t length, int fileChannel)
  {
    // Skipped channels come into being without segments: a first Append to channel 2 makes three
    // channels, and 0 and 1 read as silence.
    if (int(m_channels.size()) <= channel)
      m_channels.resize(size_t(channel + 1));
    auto& segments = m_channels[size_t(channel)];
    // Segments of a channel lie end to end without gaps: after one of 100 frames the next starts
    // at 100. GetLength relies on this when it looks at the last segment only.
    const frame_t start = segments.empty() ? 0 : segments.back()->start + segments.back()->length;
    segments.push_back(std::make_unique<TSegment>(TSegment{start, length, file, offset, fileChannel, {}}));
  }

  // Each channel of the file, whole, as the document's channel of that index.
  void UseWhole(TFakeFile* file)
  {
    for (size_t c = 0; c < file->channels.size(); ++c)
      Append(int(c), file, 0, frame_t(file->channels[c].size()), int(c));
  }

  frame_t GetLength() const override
  {
    frame_t length = 0;
    for (const auto& segments : m_channels)
      if (!segments.empty())
        length = std::max(length, segments.back()->start + segments.back()->length);
    return length;
  }
  int GetChannelCount() const override { return int(m_channels.size()); }

  void ReadSamples(int channel, frame_t pos, int count, float* out) override
  {
    // Throws before counting, so a failed read leaves samplesRead and the output as they were.
    if (failReads)
      throw std::runtime_error("read error");
    samplesRead += count;
    for (int i = 0; i < count; ++i)
      out[i] = Sample(channel, pos + i);
  }

  float Sample(int channel, frame_t pos) const
  {
    // The end is exclusive. For a segment with start 100 and offset 30, position 105 reads sample
    // 35 of the file; a null file or a position outside the segments gives 0.
    for (const auto& s : m_channels[size_t(channel)])
      if (pos >= s->start && pos < s->start + s->length)
        return s->file ? s->file->channels[size_t(s->channel)][size_t(s->offset + pos - s->start)] : 0.0f;
    return 0.0f;
  }

  bool GetSegment(int channel, frame_t pos, TPeakSourceSegment& out) const override
  {
    for (const auto& s : m_channels[size_t(channel)])
      if (pos >= s->start && pos < s->start + s->length) {
        // A silent segment is still found: it has a null file and 0 file channels. False is
        // returned only where no segment covers the position.
        out = TPeakSourceSegment{s->start,  s->length,  s->file,
                                 s->offset, s->channel, s->file ? int(s->file->channels.size()) : 0,
                                 s->memo};
        return true;
      }
    return false;
  }

  int PreparePeaks(const void* file, int kind) override
  {
    // Counts each call, whatever the answer. The file must not be null here, as its state is read
    // at once.
    ++peakRequests;
    return static_cast<const TFakeFile*>(file)->state;
  }

  const QVector<TPeakLevel>* GetPeakLevels(const void* file, int kind) const override
  {
    // Null tells the caller that this kind has no peaks, as for a file too short for them or
    // Mid/Side of a mono file.
    const TPeakSlot& slot = static_cast<const TFakeFile*>(file)->peaks[kind == 2 ? 2 : 0];
    return slot.HasData() ? &slot.GetLevels() : nullptr;
  }

  qint64 samplesRead = 0;
  int peakRequests = 0;
  bool failReads = false;

private:
  static void Build(TPeakSlot& slot, const std::vector<std::vector<float>>& channels)
  {
    const int64_t frames = int64_t(channels[0].size());
    // The builder gets no file and works in memory; the finished data then moves into the slot.
    // The fixed date keeps the result independent of when the test runs.
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(int(channels.size()));
    builder.SetMemoryMode(frames);
    std::vector<const float*> buffers;
    for (const auto& c : channels)
      buffers.push_back(c.data());
    builder.AddSamples(buffers.data(), 0, frames);
    if (!builder.Finish(QDateTime::fromSecsSinceEpoch(1700000000), frames))
      return; // too short for peaks
    slot.TakeMemory(builder.TakeMemoryData(), TPeakFileTrailer::Parse(builder.GetTrailerImage().data()));
  }

  std::vector<std::unique_ptr<TFakeFile>> m_files;
  std::vector<std::vector<std::unique_ptr<TSegment>>> m_channels;
};
