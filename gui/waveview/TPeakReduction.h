#pragma once

#include "gui/waveview/IPeakSource.h"
#include "gui/waveview/PeakColumnKeys.h"
#include "gui/waveview/TPeakBuffer.h"

#include <vector>

// Turns runs of a document's samples into (maximum, minimum) pairs: from
// the peak levels of the segments' files where whole blocks fit, from finer
// levels or the samples for the unaligned head and tail, so the result is
// the true extremes of the run to binary16 precision.
class TPeakReduction
{
public:
  // What a lane shows.
  // kChannel + k is channel k, for lanes of files of more channels.
  enum EKind
  {
    kMid = 1,
    kSide = 2,
    kFirst = 3,
    kSecond = 4,
    kChannel = 16
  };

  TPeakReduction(IPeakSource& document, frame_t columnSamples);

  // The pair of `count` samples of the lane from pos on (a whole column).
  TPeakValue Reduce(int kind, frame_t pos, frame_t count);
  // The pairs of `columns` whole columns of the lane from pos on, one after
  // another into out: the values Reduce gives each column, found in one
  // pass over the peak records where the columns lie in one file.
  void ReduceColumns(int kind, frame_t pos, int columns, TPeakValue* out);
  // The same for one or two lanes at once, column by column in turn, each
  // lane's columns into out[lane].
  void ReduceColumns(const int* kinds, int lanes, frame_t pos, int columns, TPeakValue* const* out);
  // The requests of the column-keys kernel that ReduceColumns(kinds, lanes,
  // pos, columns, ...) makes, in order (their levels in `levels`, which
  // the requests point into once it is complete), so that they can be run
  // ahead. Prepares the files' peaks as the reduction does.
  void PlanColumnKeys(const int* kinds, int lanes, frame_t pos, int columns,
                      std::vector<TPeakColumnKeysRequest>& requests, std::vector<TPeakKeyLevel>& levels);
  // The pair of the samples themselves, without peak levels.
  TPeakValue ReadSamples(int kind, frame_t pos, frame_t count);
  // One sample of the lane, times 2048.
  float ReadOne(int kind, frame_t pos);

  // 0, or 1 when a peak file is being built, 2 when one failed.
  int GetState() const { return m_state; }

private:
  struct TRange
  {
    float max = -65504.0f;
    float min = 65504.0f;
    void Add(float value)
    {
      max = std::max(max, value);
      min = std::min(min, value);
    }
  };

  // A level of the one-pass walk: records of one channel, 2^shift frames each.
  struct TWalkLevel
  {
    int shift = 0;
    const char* records = nullptr;
    int64_t recordCount = 0;
  };

  // false when the file's peaks are not ready (state set).
  bool PrepareLevels(const void* file, int peakKind);
  // What the walk of one lane knows of the file segment it is in: the
  // document frames of the whole columns it covers and the levels it uses.
  struct TWalk
  {
    int kind = -1;
    frame_t start = 0;
    frame_t end = 0;
    TPeakSourceSegment segment;
    std::vector<TWalkLevel> levels;
    // The same levels with the records of every channel, for the kernel
    // that reduces runs of columns at once.
    std::vector<TPeakKeyLevel> keyLevels;
    int channel = 0;
    int recordBytes = 0;
  };

  // The walk of the lane for the columns from pos on: one that covers them
  // already, or one set up for the file segment at pos (never in place of
  // `keep`); null when the column at pos must be reduced alone.
  const TWalk* FindWalk(int kind, frame_t pos, const TWalk* keep);
  // The walks of the lanes at pos, while the peaks are ready (walks[lane]
  // stays null from the first lane without one); answers where the first of
  // them ends.
  frame_t FindWalks(const int* kinds, int lanes, frame_t pos, const TWalk** walks);
  bool PrepareWalk(int kind, frame_t pos, TWalk& walk);
  void WalkColumns(const TWalk* const* walks, int lanes, frame_t pos, int columns, TPeakValue* const* out);
  // The kernel's requests for a stretch of n columns from pos: one for both
  // lanes where they share their records, else one a lane. Answers the count.
  static int StretchRequests(const TWalk* const* walks, int lanes, bool shared, frame_t pos, frame_t width,
                             int n, TPeakColumnKeysRequest* requests);
  // One column of one lane from document frame `at` on; `keysTold` where
  // the kernel over runs of columns found that it needs the values.
  TPeakValue ReduceWalkColumn(const TWalk& walk, frame_t at, bool keysTold);
  // The pair of a column whose keys hold all its records but for the sign
  // of a zero extreme, from the first whole record of the coarsest level
  // with a zero there; false where no such record tells it.
  bool ZeroSignsOfRecords(const TWalk& walk, frame_t at, const TPeakColumnKey& key, TPeakValue& value) const;
  // One column from file frame `from` on in keys; false where it needs
  // samples.
  bool WalkColumnKeys(const TWalk& walk, frame_t from, int& high, int& low) const;
  // One column from file frame `from` on in decoded values, into high and
  // low, with the reads of the column-by-column reduction.
  void WalkColumnValues(const TWalk& walk, frame_t from, float& high, float& low);
  // Whether two walks read the same records of one file (other channels).
  static bool SameRecords(const TWalk& a, const TWalk& b);
  void ReduceRun(int kind, frame_t pos, frame_t count, int depth, TRange& range);
  // false when the segment's file could not give peaks (state set).
  bool ReduceFromLevels(int kind, const TPeakSourceSegment& segment, frame_t pos, frame_t count, int depth,
                        TRange& range);
  void ReadRun(int kind, frame_t pos, frame_t count, TRange& range);
  // n (at most one read chunk) samples of the lane from pos on: the
  // source's own where it keeps them, else read (and for Mid and Side
  // made) into the reduction's buffer.
  const float* SampleChunk(int kind, frame_t pos, int n);
  // Whole columns below the finest block, each the pair of its samples.
  void ReadSampleColumns(const int* kinds, int lanes, frame_t pos, int columns, TPeakValue* const* out);
  // The same from the samples read as floats.
  void ReadFloatColumns(const int* kinds, int lanes, frame_t pos, int columns, TPeakValue* const* out);
  // The columns' pairs (largest, smallest sample, unscaled) as halves.
  void HalvesOfExtremes(const float* extremes, int columns, TPeakValue* out);
  // Adds n values times 2048 to the range, exactly as adding them one by one.
  static void AddScaled(const float* values, int n, TRange& range);
  void ReadRunMemoised(int kind, const TPeakSourceSegment& segment, frame_t pos, frame_t count,
                       TRange& range);
  int FirstChannel(int kind) const;
  int SecondChannel() const;
  static TPeakValue ToValue(const TRange& range);

  IPeakSource& m_document;
  const int m_secondChannel;
  const int m_lastChannel;
  const void* m_preparedFile = nullptr;
  int m_preparedKind = -1;
  int m_preparedState = TPeakBuffer::kReady;
  const QVector<TPeakLevel>* m_preparedLevels = nullptr;
  frame_t m_columnSamples;
  int m_state = TPeakBuffer::kReady;
  // Two lanes reduced in turn each keep their walk.
  TWalk m_walks[2];
  int m_lastWalk = 0;
  std::vector<TPeakColumnKey> m_keys;
  std::vector<float> m_first;
  // A chunk's columns' pairs, unscaled, and as halves.
  std::vector<float> m_extremes;
  // The same for the runs of columns of stored samples, both lanes.
  std::vector<float> m_storedExtremes;
  std::vector<uint16_t> m_halves;
  std::vector<float> m_second;
};
