#pragma once

#include "foundation/core/float16.h"
#include "model/audio/AudioTypes.h"

#include <vector>

class IPeakSource;
class TViewZoom;

// One column of one lane: the largest and smallest sample value of the
// column, each times 2048, as binary16 like the peak files hold them.
struct TPeakValue
{
  float16 max;
  float16 min;
};

// A view's cache of reduced waveform columns: per pixel column one
// (maximum, minimum) pair per lane. Fill brings it up to date for a
// document, lane mode, zoom and range and computes only the columns that
// are not valid yet; long columns come from the peak files, short ones from
// the samples. Main thread only.
class TPeakBuffer
{
public:
  enum EPeakState
  {
    kReady = 0,
    kBuilding = 1,
    kFailed = 2
  };
  enum ELaneMode
  {
    kOneChannel = 0,
    kTwoChannels = 1,
    kMidSide = 2,
    kEveryChannel = 3
  };

  // A negative width asks for the overall screen width + 32 (screen-wide
  // buffers are allocated once); 0 grows on demand.
  TPeakBuffer(int width, bool limitToDocument);

  // Fills [start, end] (first and last sample to show) and answers the peak
  // state. The pointers address the entry of the range's first column; the
  // width is the number of entries allocated.
  int Fill(IPeakSource& document, int laneMode, const TViewZoom& zoom, frame_t start, frame_t end,
           TPeakValue** lane0, TPeakValue** lane1, int* width);
  // The same for a lane per channel: the first `count` channels of a file
  // of more than two, each lane's first column into lanes[lane].
  int FillChannels(IPeakSource& document, int count, const TViewZoom& zoom, frame_t start, frame_t end,
                   TPeakValue** lanes, int* width);
  void Resize(int count);

  int GetWidth() const { return int(m_lanes[0].size()); }
  int GetLastColumn() const { return m_lastColumn; }
  bool LimitsToDocument() const { return m_limitToDocument; }
  // Entries from a pointer that Fill handed out to the end of the arrays.
  int EntriesFrom(const TPeakValue* entry, int lane) const
  {
    return int(m_lanes[lane].data() + m_lanes[lane].size() - entry);
  }
  // The columns the last Fill computed (not copied from earlier fills).
  int GetComputedColumns() const { return m_computedColumns; }
  // The peak state the last Fill answered.
  int GetState() const { return m_state; }

  // The process-wide scratch buffers that keep a cache's old columns while
  // it is refilled: created before any painting, deleted at shut-down.
  static void CreateScratchPeakBuffers();
  static void DeleteScratchPeakBuffers();

private:
  friend class TPeakReduction;

  bool IsEmpty() const { return m_cachedStart > m_cachedEnd; }
  void Empty()
  {
    m_cachedStart = 1;
    m_cachedEnd = 0;
  }
  static TPeakBuffer& Scratch(bool screenWide, bool midSide);

  // Two lanes, or one for each channel that FillChannels shows.
  std::vector<std::vector<TPeakValue>> m_lanes = std::vector<std::vector<TPeakValue>>(2);
  int m_channelLanes = 0;
  int m_lastColumn = -1;
  frame_t m_cachedStart = 1;
  frame_t m_cachedEnd = 0;
  double m_cachedZoom = 0;
  int m_state = kReady;
  int m_laneMode = kOneChannel;
  bool m_screenWide = false;
  bool m_limitToDocument = false;
  int m_computedColumns = 0;
};
