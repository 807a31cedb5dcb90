#pragma once

#include "model/audio/AudioTypes.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <memory>

class QPainter;

// The off-screen copy of a painted waveform area: repainted only when
// something it shows has changed, so most paint events are one copy.
class TWaveImageCache
{
public:
  struct TState
  {
    frame_t rangeStart = 0, rangeEnd = -1;
    frame_t selectionStart = 0, selectionEnd = -1;
    qint64 selectedChannels = 0;
    quint32 zoomSlot = 0;
    double verticalZoom = 0;
    double verticalOffset = 0;
    int displayType = 0;
  };

  // Whether the size is usable; repaint tells whether the owner must paint.
  bool Prepare(bool force, int pixelFormat, QSize size, const TState& state, bool& repaint);
  // The size and format part only (the montage track area).
  bool PrepareSize(bool force, int pixelFormat, QSize size, bool& repaint);
  void MarkWaveImageDirty() { m_needsRepaint = true; }

  std::unique_ptr<QPainter> NewPainter();
  void DrawTo(QPainter& painter) const;
  // The pixels the painter of a paint event puts the widget's area of the
  // given size into, as an image of that size sharing them, where drawing
  // the cached picture would be a plain copy there: the painter draws
  // unscaled into a raster image of the format (the window's backing
  // store, say) whose clip holds the whole area. Null otherwise.
  static QImage DeviceImageUnder(QPainter& painter, QSize size, int pixelFormat);
  // The image, or null: then bars are drawn through the painter.
  QImage* ImageOrNull() { return m_image.isNull() ? nullptr : &m_image; }

  // Every cache repaints while this is set (a theme change, for instance).
  static void SetGlobalRepaint(bool on);

  TWaveImageCache() = default;
  TWaveImageCache(const TWaveImageCache&) = delete;
  TWaveImageCache& operator=(const TWaveImageCache&) = delete;
  ~TWaveImageCache();

private:
  void ReleaseImage();

  QImage m_image;
  QPixmap m_pixmap;
  QSize m_size{0, 0};
  TState m_state;
  int m_pixelFormat = -1;
  bool m_needsRepaint = false;
};
