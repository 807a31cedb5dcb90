#pragma once

#include "gui/widgets/TTimeRulerStyle.h"
#include "model/audio/AudioTypes.h"

#include <QColor>
#include <QRect>

#include <vector>

class QPainter;
class QPixmap;
class TAbstractMagnetArray;
class TMarkerSequence;
class TTimeFormat;
class TViewZoom;

// What the ruler routines need: the ruler style, the zoom and the time
// format (set by the caller after construction), with the ruler's height
// derived from the label font.
class TTimeRulerPainter
{
public:
  TTimeRulerPainter(const TViewZoom* zoom, const TTimeRulerStyle& style, const QColor& background);

  // Sets the label font; the height is extra plus the font's ruler height,
  // rounded up to a multiple of grid when grid is not 0.
  int SetFont(int font, int grid, int extra);

  int m_height = 0;
  TTimeRulerStyle m_style;
  QColor m_background;
  const TTimeFormat* m_format = nullptr;
  int m_font = 0;
  // Pixels kept free after each label's width when the label step is
  // chosen: 0 lets labels of the template's width meet.
  int m_labelGap = 0;
  const TViewZoom* m_zoom = nullptr;
};

// The time ruler's grid ticks and labels for a ruler rectangle whose left
// edge shows `start`. Major ticks at x >= 0 go to the tick list; the first
// paint after a magnet refresh adds them as time-tick magnets.
void PaintTimeGrid(const TTimeRulerPainter& ruler, QPainter& painter, frame_t start, const QRect& rect,
                   const QRect* clip, std::vector<int>* ticks, TAbstractMagnetArray* magnets);

// The transport's playback range with its roll shading and anchor.
struct TPlaybackRangeRecord
{
  frame_t start = 0, end = -1, anchor = -1;
  frame_t prerollRange = 0, postrollRange = 0;
  frame_t prerollAnchor = 0, postrollAnchor = 0;
  bool pattern = false;
};
// What the transport options say to show.
struct TPlaybackRangeOptions
{
  bool showRange = true;
  bool showRollTimes = true;
  bool showAnchor = true;
};
void PaintPlaybackRange(QPainter& painter, const TPlaybackRangeRecord& range, frame_t firstVisible,
                        frame_t lastVisible, const TViewZoom& zoom, const QRect& rect,
                        const TPlaybackRangeOptions& options = TPlaybackRangeOptions(),
                        const QPixmap* anchorPixmap = nullptr);
