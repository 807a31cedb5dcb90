#pragma once

#include "gui/waveview/IPeakSource.h"

#include <memory>
#include <vector>

class TWave;
class TWaveSampleReadAgent;

// The audio-file document as the peak buffer reads it: its first two
// channels' segments over their physical files, their samples through the
// document's readers and the files' peaks, built when missing. Main thread.
class TWavePeakSource : public IPeakSource
{
public:
  // async: peaks of long files are built on the build thread (the painter
  // shows the progress); otherwise they are built before the call returns.
  explicit TWavePeakSource(TWave& wave, bool async = true);
  ~TWavePeakSource() override;

  frame_t GetLength() const override;
  int GetChannelCount() const override;
  void ReadSamples(int channel, frame_t pos, int count, float* out) override;
  const float* KeptSamples(int channel, frame_t pos, int count) override;
  // From the stored integers where every channel's columns lie in one
  // segment of one file of a plain integer format: straight from the
  // file's pages where they are mapped, else copied through a buffer.
  bool StoredColumnExtremes(const int* channels, int lanes, frame_t pos, int width, int columns,
                            float* const* extremes) override;
  bool GetSegment(int channel, frame_t pos, TPeakSourceSegment& segment) const override;
  int PreparePeaks(const void* file, int kind) override;
  const QVector<TPeakLevel>* GetPeakLevels(const void* file, int kind) const override;

  // Forgets the samples kept from earlier reads; the owner calls it before
  // each pass over the document (a paint), since edits change the samples.
  void BeginPass();

  // Once reads go on where the ones before ended (columns of fewer samples
  // than a peak block, one after the other) a read takes this many samples
  // at once: each read of the document costs far more than its samples.
  static constexpr int kRunFrames = 8192;
  static constexpr int kRunAfterReads = 2;
  // Any shorter read takes this many samples more: about the cost of the
  // read itself, and enough for the unaligned head of the next column
  // (below the finest peak block) to need no read.
  static constexpr int kReadAhead = 256;

private:
  // Samples of one channel kept from the last read of it.
  struct TRun
  {
    int channel = -1;
    frame_t start = -1; // -1: no read yet
    int count = 0;
    int following = 0; // reads in a row that went on from the one before
    std::vector<float> samples;
  };

  // Reads `wanted` samples from pos into the run of the channel (and, when
  // both lanes are read, the first two channels' runs at once).
  void FillRun(int channel, frame_t pos, int wanted);
  // The reader of a slot over the channel mask, for short scattered reads
  // or for sequential runs, made when first needed.
  TWaveSampleReadAgent& Reader(int slot, quint64 channels, bool sequential);

  TWave& m_wave;
  bool m_async;
  // Reads the stored bytes of columns where the file's pages are not
  // mapped; its own buffer, so that no other reader's blocks move.
  std::unique_ptr<TWaveSampleReadAgent> m_storedReader;
  std::vector<int32_t> m_storedScratch;
  // Short and sequential readers of channel 0, another single channel, and
  // channels 0 and 1 together.
  std::unique_ptr<TWaveSampleReadAgent> m_readers[2][3];
  // Channel 0 and the other channel read last.
  TRun m_runs[2];
  // Both lanes are read in this pass: one read serves the first two
  // channels (their frames come in the same file block).
  bool m_pairs = false;
};
