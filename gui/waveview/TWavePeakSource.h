#pragma once

#include "gui/waveview/IPeakSource.h"

#include <memory>
#include <vector>

class TAudioFile;
class TWave;
class TWaveSampleReadAgent;
struct TStoredColumnsPrefetch;
struct TColumnKeysPrefetch;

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
  // The columns of a prefetch serve the first pass after it only.
  void BeginPass();

  // Starts taking, on a pool thread, what StoredColumnExtremes would take
  // of `columns` columns of `width` frames from pos on, for the channels of
  // one or two lanes, when they all lie in one segment of one file stored
  // as plain integers: the calls of the next pass whose columns are among
  // them take them from there, where that file is still the one read (the
  // same, unchanged, on disk) and the thread has started by then. A view
  // asks for its first picture's columns as soon as it has its size, so
  // that the reads go on while it is laid out and the rest of it painted.
  void PrefetchStoredColumns(const int* channels, int lanes, frame_t pos, int width, int columns);
  // The same for columns of a peak block or more, from a peak file: the
  // column-keys kernel's keys of the columns of the reduction's
  // ReduceColumns(kinds, lanes, pos, columns, ...) of `width` frames a
  // column, over the file's peak slot, which the thread pins meanwhile.
  void PrefetchColumnKeys(const int* kinds, int lanes, frame_t pos, int width, int columns);
  int PrefetchedColumnKeys(const TPeakColumnKeysRequest& request, TPeakColumnKey* out) override;
  // The requests PrefetchedColumnKeys answered from a prefetch so far.
  int GetPrefetchedKeyRequests() const { return m_prefetchedKeyRequests; }
  // Waits until the prefetch has been read, as tests do; false when there
  // is none or no thread took it up within seconds.
  bool AwaitPrefetch();
  // The columns StoredColumnExtremes took from a prefetch so far.
  int GetPrefetchedColumns() const { return m_prefetchedColumns; }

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

  // The file, its channels, the format and the first file frame of columns
  // that lie in one segment of one plainly stored file; false otherwise.
  bool FindStoredColumns(const int* channels, int lanes, frame_t pos, frame_t frames, TAudioFile*& file,
                         int* fileChannels, int64_t& first) const;
  // The prefetched extremes of the columns, where the prefetch holds them.
  bool TakePrefetchedColumns(const TAudioFile* file, const int* fileChannels, int lanes, int64_t first,
                             int width, int columns, float* const* extremes);

  TWave& m_wave;
  bool m_async;
  std::shared_ptr<TStoredColumnsPrefetch> m_prefetch;
  std::shared_ptr<TColumnKeysPrefetch> m_keysPrefetch;
  size_t m_nextPrefetchedRequest = 0;
  int m_prefetchedKeyRequests = 0;
  int m_prefetchPasses = 0;
  int m_prefetchedColumns = 0;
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
