#pragma once

#include <QPoint>
#include <QRect>

// The geometry of one painted waveform area (a wave scene or a montage
// clip): the channel area, the label, the ruler band above it, the edge
// zones of a clip and the level lines of its bands: one, two (a stereo
// file), or one for each channel of a file of more channels. Rectangles
// here are given by their edges with right and bottom exclusive.
class TWaveLayout
{
public:
  // Files of more channels show their first ones.
  static constexpr int kMaxBands = 16;

  int left = 0, top = 0, right = 0, bottom = 0;
  int labelLeft = 0, labelTop = 0, labelRight = 0, labelBottom = 0;
  int rulerRowHeight = 0;
  int rulerHeight = 0;
  int bottomStripHeight = 0;
  int reserved = 0;
  int leftZoneWidth = 0, rightZoneWidth = 0;
  int edgeSplitY = 0;
  int reserved2[2] = {-1, -1};
  int divider = -1;      // line between the first two bands; -1 with one band
  int channelHeight = 0; // +1.0 to -1.0 at vertical zoom 1
  int halfHeight = 0;
  int bandCount = 1;
  // Per band; -1 beyond the band count. Band k > 0 lies below the line
  // dividers[k] (dividers[1] is the divider).
  int dividers[kMaxBands] = {-1, -1};
  int bandTop[kMaxBands] = {-1, -1};
  int upperQuarterLine[kMaxBands] = {-1, -1};
  int centreLine[kMaxBands] = {-1, -1};
  int lowerQuarterLine[kMaxBands] = {-1, -1};
  int bandBottom[kMaxBands] = {-1, -1};

  // The bands of a channel area, split by dividers: each band gets the same
  // share of the area's height (integer division).
  void SetBands(int bandCount);
  // The same with the audio-file scene's drawing height: the share less
  // 10 pixels.
  void SetSceneBands(int bandCount);

  int HitTestLane(QPoint p) const;
  int ChannelMaskAtPoint(QPoint p, bool single) const;
  // Codes: 128 label, 2 ruler band, 4 bottom strip, 8/16 left zone upper
  // and lower, 32/64 right zone, 256/512 above and below the divider, with
  // one band 1024/2048 above and below the centre line; 0 elsewhere.
  int HitTestClipArea(QPoint p, bool testInner) const;

  QRect GetLaneRect(int lane) const;
  QRect LaneRectUpper() const { return GetLaneRect(0); }
  QRect LaneRectLower() const { return GetLaneRect(1); }
  QRect Rect() const { return Edges(left, top, right, bottom); }
  QRect RectFromArea2() const; // the ruler band
  QRect RectFromArea() const;  // its first row
  QRect RectFromArea3() const; // the band below its first row
  QRect RectWithHeader() const;
  int LaneTop(int lane) const;
  int LaneBottom(int lane) const;
  // The vertical span of the bands of the mask (bit k: band k), from the
  // first to the last, or (-1, 0).
  void LaneSpanForChannels(int mask, int& spanTop, int& spanBottom) const;

  // A rectangle from exclusive right and bottom edges.
  static QRect Edges(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

private:
  // The bands' lines, each from its upper edge (top, or the divider above
  // it) and the margin below that edge.
  void PlaceBands(int count, int share, int height, int margin);
};
