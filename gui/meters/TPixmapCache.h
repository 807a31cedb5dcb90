#pragma once

#include <QPixmap>
#include <QSize>

// A pixmap kept between paints: drawn again only when the widget's size
// changed or its owner marked it dirty (a new orientation, new colours).
class TPixmapCache
{
public:
  // Makes the pixmap the given size; true when its content must be drawn
  // (new size, or marked dirty), which clears the mark.
  bool Init(const QSize& size)
  {
    if (!m_dirty && m_pixmap.size() == size)
      return false;
    if (m_pixmap.size() != size)
      m_pixmap = QPixmap(size);
    m_dirty = false;
    return true;
  }
  void SetDirty() { m_dirty = true; }
  bool IsDirty() const { return m_dirty; }
  QPixmap& Pixmap() { return m_pixmap; }
  const QPixmap& Pixmap() const { return m_pixmap; }

private:
  QPixmap m_pixmap;
  bool m_dirty = true;
};
