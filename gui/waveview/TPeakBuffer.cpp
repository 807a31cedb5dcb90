#include "gui/waveview/TPeakBuffer.h"

#include "foundation/core/TResult.h"
#include "gui/waveview/IPeakSource.h"
#include "gui/waveview/TPeakReduction.h"
#include "gui/waveview/TViewZoom.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace {

// Views of at most this many samples per pixel read samples directly.
constexpr qint64 kDirectReadLimit = 8;
// The two entries after the last column that the painter may touch.
constexpr int kGuardColumns = 2;

int OverallScreenWidth()
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->virtualGeometry().width() : 0;
}

bool HasGui()
{
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Screen-wide and empty, each for one-channel/two-channel and Mid/Side.
std::array<std::unique_ptr<TPeakBuffer>, 4>& ScratchBuffers()
{
  static std::array<std::unique_ptr<TPeakBuffer>, 4> buffers;
  return buffers;
}

} // namespace

TPeakBuffer::TPeakBuffer(int width, bool limitToDocument) : m_limitToDocument(limitToDocument)
{
  if (!HasGui() || width == 0)
    return;
  if (width < 0) {
    width = OverallScreenWidth() + 32;
    m_screenWide = true;
  }
  Resize(width);
}

void TPeakBuffer::Resize(int count)
{
  for (std::vector<TPeakValue>& lane : m_lanes)
    lane.resize(size_t(std::max(0, count)));
}

void TPeakBuffer::CreateScratchPeakBuffers()
{
  auto& buffers = ScratchBuffers();
  const int widths[4] = {-1, 0, -1, 0};
  for (int i = 0; i < 4; ++i)
    if (!buffers[size_t(i)])
      buffers[size_t(i)] = std::make_unique<TPeakBuffer>(widths[i], false);
}

void TPeakBuffer::DeleteScratchPeakBuffers()
{
  for (auto& buffer : ScratchBuffers())
    buffer.reset();
}

TPeakBuffer& TPeakBuffer::Scratch(bool screenWide, bool midSide)
{
  CreateScratchPeakBuffers(); // also after a shut-down, so a late paint still works
  return *ScratchBuffers()[size_t((screenWide ? 0 : 1) + (midSide ? 2 : 0))];
}

int TPeakBuffer::Fill(IPeakSource& document, int laneMode, const TViewZoom& zoom, frame_t start, frame_t end,
                      TPeakValue** lane0, TPeakValue** lane1, int* width)
{
  const qint64 pps = zoom.m_pixelsPerSample;
  const qint64 spp = zoom.m_samplesPerPixelInt;
  const bool zoomedIn = pps >= 2;
  frame_t perColumn = zoomedIn ? pps : std::min<qint64>(spp, std::numeric_limits<qint32>::max());
  if (perColumn <= 0)
    perColumn = 1; // an unset zoom draws one sample per column
  if (spp > 0)
    start -= start % spp;
  end = std::max(end, start);
  m_computedColumns = 0;

  if (laneMode != m_laneMode || zoom.m_samplesPerPixel != m_cachedZoom) {
    Empty();
    m_laneMode = laneMode;
  }
  auto report = [&] {
    if (width)
      *width = GetWidth();
    const qint64 offset = zoom.SampleToPixel(start - m_cachedStart);
    *lane0 = m_lanes[0].data() + offset;
    *lane1 = m_lanes[1].data() + offset;
    return m_state;
  };
  if (!IsEmpty() && m_cachedStart <= start && m_cachedEnd >= end && m_state != kBuilding)
    return report();

  // The old columns move to a scratch buffer by exchanging arrays. Columns
  // of a cache that was not ready (zeros while a peak file was built) are
  // never copied back: they are computed again.
  TPeakBuffer* source = nullptr;
  if (!IsEmpty() && m_state == kReady) {
    source = &Scratch(m_screenWide, laneMode == kMidSide);
    if (source->GetWidth() < GetWidth())
      source->Resize(GetWidth());
    std::swap(m_lanes[0], source->m_lanes[0]);
    std::swap(m_lanes[1], source->m_lanes[1]);
    source->m_cachedStart = m_cachedStart;
    source->m_cachedEnd = m_cachedEnd;
  }

  m_cachedStart = start;
  m_cachedEnd = end;
  const qint64 needed = zoom.SampleToLastPixel(end - start) + 1 + kGuardColumns;
  if (GetWidth() < needed)
    Resize(int(needed));
  if (source) {
    // The cache grows to the union when that fits; otherwise it keeps the
    // new range and still takes the overlap from the old columns, so a
    // scroll by more than the spare width computes only the new columns.
    const frame_t unionStart = std::min(start, source->m_cachedStart);
    const frame_t unionEnd = std::max(end, source->m_cachedEnd);
    if (zoom.SampleToLastPixel(unionEnd - unionStart) + 1 + kGuardColumns <= GetWidth()) {
      m_cachedStart = unionStart;
      m_cachedEnd = unionEnd;
    }
  }

  m_lastColumn = int(zoom.SampleToLastPixel(m_cachedEnd - m_cachedStart));
  for (int lane = 0; lane < 2; ++lane)
    for (int k = 1; k <= kGuardColumns; ++k)
      m_lanes[lane][size_t(m_lastColumn + k)] = TPeakValue{};

  m_state = kReady;
  const frame_t length = document.GetLength();
  const bool twoLanes = laneMode != kOneChannel;
  const int kind0 = laneMode == kMidSide ? TPeakReduction::kMid : TPeakReduction::kFirst;
  const int kind1 = laneMode == kMidSide ? TPeakReduction::kSide : TPeakReduction::kSecond;
  std::unique_ptr<TPeakReduction> reduction;
  qint64 sourceColumn = -1;
  // A read that throws leaves the columns it reached; the buffer says it failed.
  if (!ResultOf(QString(), [&] {
        for (int c = 0; c <= m_lastColumn; ++c) {
          const frame_t pos = zoomedIn ? m_cachedStart + c / pps : m_cachedStart + frame_t(c) * perColumn;
          TPeakValue& v0 = m_lanes[0][size_t(c)];
          TPeakValue& v1 = m_lanes[1][size_t(c)];
          if (pos >= length || pos < 0) {
            v0 = v1 = TPeakValue{};
            sourceColumn = -1;
            continue;
          }
          if (source && pos >= source->m_cachedStart && pos <= source->m_cachedEnd) {
            if (sourceColumn < 0)
              sourceColumn = zoom.SampleToPixel(pos - source->m_cachedStart) + (zoomedIn ? c % pps : 0);
            v0 = source->m_lanes[0][size_t(sourceColumn)];
            v1 = source->m_lanes[1][size_t(sourceColumn)];
            ++sourceColumn;
            continue;
          }
          sourceColumn = -1;
          ++m_computedColumns;
          if (!reduction)
            reduction = std::make_unique<TPeakReduction>(document, perColumn);
          if (zoomedIn) {
            if (c % pps == 0 || c == 0) {
              v0 = TPeakValue{float16(reduction->ReadOne(kind0, pos)), float16(0.0f)};
              v1 = twoLanes ? TPeakValue{float16(reduction->ReadOne(kind1, pos)), float16(0.0f)}
                            : TPeakValue{};
            } else {
              v0 = m_lanes[0][size_t(c - 1)];
              v1 = m_lanes[1][size_t(c - 1)];
            }
            continue;
          }
          const frame_t count = std::min(perColumn, length - pos);
          if (spp <= kDirectReadLimit) {
            v0 = reduction->ReadSamples(kind0, pos, count);
            v1 = twoLanes ? reduction->ReadSamples(kind1, pos, count) : TPeakValue{};
          } else if (count == perColumn) {
            // Whole columns go in one pass, over the peak records or (below
            // the finest block) the samples, up to the next old column or
            // the document's end.
            int run = 1;
            while (c + run <= m_lastColumn) {
              const frame_t next = pos + frame_t(run) * perColumn;
              if (next + perColumn > length ||
                  (source && next >= source->m_cachedStart && next <= source->m_cachedEnd))
                break;
              ++run;
            }
            const int kinds[2] = {kind0, kind1};
            TPeakValue* const out[2] = {&v0, &v1};
            reduction->ReduceColumns(kinds, twoLanes ? 2 : 1, pos, run, out);
            if (!twoLanes)
              std::fill_n(&v1, run, TPeakValue{});
            m_computedColumns += run - 1;
            c += run - 1;
          } else {
            v0 = reduction->Reduce(kind0, pos, count);
            v1 = twoLanes ? reduction->Reduce(kind1, pos, count) : TPeakValue{};
          }
          m_state = std::max(m_state, reduction->GetState());
        }
      }))
    m_state = kFailed;
  m_cachedZoom = zoom.m_samplesPerPixel;
  return report();
}

int TPeakBuffer::FillChannels(IPeakSource& document, int count, const TViewZoom& zoom, frame_t start,
                              frame_t end, TPeakValue** lanes, int* width)
{
  const qint64 pps = zoom.m_pixelsPerSample;
  const qint64 spp = zoom.m_samplesPerPixelInt;
  const bool zoomedIn = pps >= 2;
  frame_t perColumn = zoomedIn ? pps : std::min<qint64>(spp, std::numeric_limits<qint32>::max());
  if (perColumn <= 0)
    perColumn = 1;
  if (spp > 0)
    start -= start % spp;
  end = std::max(end, start);
  count = std::max(1, count);
  m_computedColumns = 0;

  if (m_laneMode != kEveryChannel || m_channelLanes != count || zoom.m_samplesPerPixel != m_cachedZoom) {
    Empty();
    m_laneMode = kEveryChannel;
    m_channelLanes = count;
  }
  if (int(m_lanes.size()) < count)
    m_lanes.resize(size_t(count));
  Resize(GetWidth()); // every lane as wide as the first
  auto report = [&] {
    if (width)
      *width = GetWidth();
    const qint64 offset = zoom.SampleToPixel(start - m_cachedStart);
    for (int lane = 0; lane < count; ++lane)
      lanes[lane] = m_lanes[size_t(lane)].data() + offset;
    return m_state;
  };
  if (!IsEmpty() && m_cachedStart <= start && m_cachedEnd >= end && m_state != kBuilding)
    return report();

  // Files of many channels are rare: a new range is computed whole, lane by
  // lane, so that each channel's reads follow one another.
  m_cachedStart = start;
  m_cachedEnd = end;
  const qint64 needed = zoom.SampleToLastPixel(end - start) + 1 + kGuardColumns;
  if (GetWidth() < needed)
    Resize(int(needed));
  m_lastColumn = int(zoom.SampleToLastPixel(m_cachedEnd - m_cachedStart));
  m_state = kReady;
  const frame_t length = document.GetLength();
  std::unique_ptr<TPeakReduction> reduction;
  // A read that throws leaves the columns it reached; the buffer says it failed.
  if (!ResultOf(QString(), [&] {
        for (int lane = 0; lane < count; ++lane) {
          std::vector<TPeakValue>& values = m_lanes[size_t(lane)];
          for (int k = 1; k <= kGuardColumns; ++k)
            values[size_t(m_lastColumn + k)] = TPeakValue{};
          const int kind = TPeakReduction::kChannel + lane;
          for (int c = 0; c <= m_lastColumn; ++c) {
            const frame_t pos = zoomedIn ? m_cachedStart + c / pps : m_cachedStart + frame_t(c) * perColumn;
            TPeakValue& v = values[size_t(c)];
            if (pos >= length || pos < 0) {
              v = TPeakValue{};
              continue;
            }
            if (lane == 0)
              ++m_computedColumns;
            if (!reduction)
              reduction = std::make_unique<TPeakReduction>(document, perColumn);
            if (zoomedIn) {
              v = c % pps == 0 || c == 0 ? TPeakValue{float16(reduction->ReadOne(kind, pos)), float16(0.0f)}
                                         : values[size_t(c - 1)];
              continue;
            }
            const frame_t n = std::min(perColumn, length - pos);
            if (spp > kDirectReadLimit && n == perColumn) {
              int run = 1;
              while (c + run <= m_lastColumn && pos + frame_t(run + 1) * perColumn <= length)
                ++run;
              reduction->ReduceColumns(kind, pos, run, &v);
              if (lane == 0)
                m_computedColumns += run - 1;
              c += run - 1;
            } else {
              v = spp <= kDirectReadLimit ? reduction->ReadSamples(kind, pos, n)
                                          : reduction->Reduce(kind, pos, n);
            }
            m_state = std::max(m_state, reduction->GetState());
          }
        }
      }))
    m_state = kFailed;
  m_cachedZoom = zoom.m_samplesPerPixel;
  return report();
}
