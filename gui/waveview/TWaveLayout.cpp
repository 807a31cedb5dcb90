/*
 * Divides an area's height into equal bands and answers geometry questions about the result.
 * SetBands and SetSceneBands choose a share, a drawing height and a margin, and PlaceBands turns
 * them into the line arrays. The lane, mask and span queries then read the dividers together with
 * the area's edges, while the ruler rectangles come from the edge fields alone. Set top and bottom
 * before placing the bands: the lines are stored as absolute pixels and do not follow a later move
 * of the area.
 */
#include "gui/waveview/TWaveLayout.h"

#include <algorithm>

namespace {

int BandMask(int count)
{
  return int((1u << count) - 1);
}

} // namespace

void TWaveLayout::SetBands(int count)
{
  const int n = std::clamp(count, 1, kMaxBands);
  // With top 0, bottom 201 and two bands the share is 100 and the drawing height 100 - 1 - 10 =
  // 89. The odd row left by the division goes to the last lane, which ends at bottom.
  const int share = (bottom - top) / n;
  // Without a divider the band reaches the area's bottom line.
  PlaceBands(n, share, (n > 1 ? share - 1 : bottom - top) - 10, 5);
}

void TWaveLayout::SetSceneBands(int count)
{
  const int n = std::clamp(count, 1, kMaxBands);
  const int share = (bottom - top) / n;
  // Many bands in a low area (the overview) keep most of their share: the
  // margin above and below shrinks with it.
  const int margin = n > 2 ? std::clamp(share / 8, 1, 5) : 5;
  PlaceBands(n, share, share - 2 * margin, margin);
}

void TWaveLayout::PlaceBands(int count, int share, int height, int margin)
{
  bandCount = count;
  channelHeight = height;
  halfHeight = channelHeight / 2;
  const int q = halfHeight / 2;
  divider = count > 1 ? top + share - 1 : -1;
  for (int band = 0; band < kMaxBands; ++band) {
    // Entries past the count are reset, so going from many bands to fewer leaves no old lines
    // behind.
    if (band >= count) {
      dividers[band] = bandTop[band] = upperQuarterLine[band] = centreLine[band] = lowerQuarterLine[band] =
          bandBottom[band] = -1;
      continue;
    }
    // A divider takes the last row of the share above it: with top 0 and share 100, band 1 has its
    // divider at 99 and, with margin 5, its top at 104.
    dividers[band] = band == 0 ? -1 : top + band * share - 1;
    const int upperEdge = band == 0 ? top : dividers[band];
    bandTop[band] = upperEdge + margin;
    upperQuarterLine[band] = bandTop[band] + q;
    centreLine[band] = bandTop[band] + halfHeight;
    lowerQuarterLine[band] = centreLine[band] + q;
    bandBottom[band] = bandTop[band] + channelHeight - 1;
  }
}

int TWaveLayout::HitTestLane(QPoint p) const
{
  if (p.x() < left || p.x() >= right)
    return -1;
  // The divider rows belong to no lane, so a point on one gives -1.
  for (int band = 0; band < bandCount; ++band)
    if (p.y() >= LaneTop(band) && p.y() < LaneBottom(band))
      return band;
  return -1;
}

int TWaveLayout::ChannelMaskAtPoint(QPoint p, bool single) const
{
  const int band = HitTestLane(p);
  if (band < 0)
    return -1;
  if (bandCount > 2)
    return single ? 1 << band : BandMask(bandCount);
  // The outer half of a band means its own channel, the half next to the divider both. With top 0,
  // bottom 200 and divider 99, rows 0-48 give 1, 49-98 and 100-149 give 3, and 150-199 give 2.
  if (band == 0) {
    const int firstEnd = LaneBottom(0);
    return single || p.y() < top + (firstEnd - top) / 2 ? 1 : 3;
  }
  if (single)
    return 2;
  return p.y() < bottom - (bottom - divider - 1) / 2 ? 3 : 2;
}

int TWaveLayout::HitTestClipArea(QPoint p, bool testInner) const
{
  const int x = p.x(), y = p.y();
  // The label is tested before the horizontal limits and the zones it may overlap, so it wins over
  // them.
  if (testInner && x >= labelLeft && x < labelRight && y >= labelTop && y < labelBottom)
    return 128;
  if (x < left || x >= right)
    return 0;
  // Without a ruler the top rows of the channel area, as many as the bottom strip has, take its
  // place.
  if (rulerHeight > 0 ? (y >= top - rulerHeight && y < top) : (y >= top && y < top + bottomStripHeight))
    return 2;
  if (y >= bottom - bottomStripHeight && y < bottom && bottomStripHeight > 0)
    return 4;
  if (y < top || y >= bottom)
    return 0;
  if (x < left + leftZoneWidth)
    return y < edgeSplitY ? 8 : 16;
  if (x >= right - rightZoneWidth)
    return y < edgeSplitY ? 32 : 64;
  if (divider >= 0)
    return y < divider ? 256 : 512;
  return y < centreLine[0] ? 1024 : 2048;
}

QRect TWaveLayout::GetLaneRect(int lane) const
{
  // With a single band any lane number gives the whole area.
  if (bandCount == 1)
    return Rect();
  if (lane < 0 || lane >= bandCount)
    return QRect();
  return Edges(left, LaneTop(lane), right, LaneBottom(lane));
}

QRect TWaveLayout::RectFromArea2() const
{
  return Edges(left, top - rulerHeight, right, top);
}

QRect TWaveLayout::RectFromArea() const
{
  return Edges(left, top - rulerHeight, right, top - rulerHeight + rulerRowHeight);
}

QRect TWaveLayout::RectFromArea3() const
{
  if (rulerRowHeight == rulerHeight)
    return RectFromArea2();
  return Edges(left, top - rulerHeight + rulerRowHeight, right, top);
}

QRect TWaveLayout::RectWithHeader() const
{
  return Edges(left, top - rulerHeight, right, bottom);
}

int TWaveLayout::LaneTop(int lane) const
{
  return lane > 0 && lane < bandCount ? dividers[lane] + 1 : top;
}

int TWaveLayout::LaneBottom(int lane) const
{
  return lane >= 0 && lane + 1 < bandCount ? dividers[lane + 1] : bottom;
}

void TWaveLayout::LaneSpanForChannels(int mask, int& spanTop, int& spanBottom) const
{
  // With one band every channel lies in it.
  const int shown = bandCount == 1 ? (mask != 0 ? 1 : 0) : mask & BandMask(bandCount);
  if (shown == 0) {
    spanTop = -1;
    spanBottom = 0;
    return;
  }
  // Bands between the first and last set bit are included even if their own bits are clear: mask 5
  // of three bands spans all three. Below band 0 the span starts on the divider row itself, one
  // row above LaneTop.
  int first = 0, last = bandCount - 1;
  while (!(shown & (1 << first)))
    ++first;
  while (!(shown & (1 << last)))
    --last;
  spanTop = first == 0 ? top : dividers[first];
  spanBottom = last + 1 < bandCount ? dividers[last + 1] : bottom;
}
