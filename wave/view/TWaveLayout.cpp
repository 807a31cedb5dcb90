/*
 * Divides the height between top and bottom into one or two bands and answers hit tests,
 * rectangles and row spans from the result. SetBands sets divider, and the other methods take a
 * divider of 0 or more to mean two bands, so it has to run again when top or bottom changes.
 */
#include "wave/view/TWaveLayout.h"

void TWaveLayout::SetBands(int bandCount)
{
  // With top 20, bottom 221 and two bands, divider is 119 and each band is 89 rows high: 25 to 113
  // and 124 to 212, with centre lines at 69 and 168.
  divider = bandCount == 2 ? top + (bottom - top) / 2 - 1 : -1;
  const int bandHeight = bandCount == 2 ? divider - top : bottom - top;
  channelHeight = bandHeight - 10;
  halfHeight = channelHeight / 2;
  const int q = halfHeight / 2;
  for (int band = 0; band < 2; ++band) {
    if (band >= bandCount) {
      bandTop[band] = upperQuarterLine[band] = centreLine[band] = lowerQuarterLine[band] = bandBottom[band] = -1;
      continue;
    }
    const int upperEdge = band == 0 ? top : divider;
    bandTop[band] = upperEdge + 5;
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
  // Right and bottom edges are exclusive, and the divider row belongs to neither lane.
  const int firstEnd = divider >= 0 ? divider : bottom;
  if (p.y() >= top && p.y() < firstEnd)
    return 0;
  if (divider >= 0 && p.y() >= divider + 1 && p.y() < bottom)
    return 1;
  return -1;
}

// Returns bit 1 for the first channel, bit 2 for the second, 3 for both and -1 outside. With two
// lanes the outer halves pick one channel and the halves next to the divider pick both: for top
// 20, divider 119 and bottom 221, rows 20 to 68 give 1, 69 to 118 and 120 to 170 give 3, and 171
// to 220 give 2.
int TWaveLayout::ChannelMaskAtPoint(QPoint p, bool single) const
{
  if (p.x() < left || p.x() >= right)
    return -1;
  const int firstEnd = divider >= 0 ? divider : bottom;
  if (p.y() >= top && p.y() < firstEnd)
    return single || p.y() < top + (firstEnd - top) / 2 ? 1 : 3;
  if (divider >= 0 && p.y() >= divider + 1 && p.y() < bottom) {
    if (single)
      return 2;
    return p.y() < bottom - (bottom - divider - 1) / 2 ? 3 : 2;
  }
  return -1;
}

// The zones overlap, so the order of the tests decides: the label wins even outside left and
// right, then the strips, then the side zones, then the lanes.
int TWaveLayout::HitTestClipArea(QPoint p, bool testInner) const
{
  const int x = p.x(), y = p.y();
  if (testInner && x >= labelLeft && x < labelRight && y >= labelTop && y < labelBottom)
    return 128;
  if (x < left || x >= right)
    return 0;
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
  if (lane == 0 && divider >= 0)
    return Edges(left, top, right, divider);
  if (lane == 1)
    return Edges(left, divider + 1, right, bottom);
  return Rect();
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
  // When one row fills the whole ruler there is nothing below it, so the whole ruler is returned
  // instead of an empty rectangle.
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
  return lane == 1 ? divider + 1 : top;
}

int TWaveLayout::LaneBottom(int lane) const
{
  return lane == 0 && divider >= 0 ? divider : bottom;
}

// Without a divider either channel bit gives the full height; a mask with neither bit gives -1 and
// 0.
void TWaveLayout::LaneSpanForChannels(int mask, int& spanTop, int& spanBottom) const
{
  if (mask & 1) {
    spanTop = top;
    spanBottom = divider >= 0 && !(mask & 2) ? divider : bottom;
  } else if (mask & 2) {
    spanTop = divider >= 0 ? divider : top;
    spanBottom = bottom;
  } else {
    spanTop = -1;
    spanBottom = 0;
  }
}
