#include "gui/waveview/TWaveImageCache.h"

#include <QPainter>

namespace {

bool g_globalRepaint = false;

} // namespace

void TWaveImageCache::SetGlobalRepaint(bool on)
{
  g_globalRepaint = on;
}

bool TWaveImageCache::PrepareSize(bool force, int pixelFormat, QSize size, bool& repaint)
{
  if (pixelFormat != m_pixelFormat) {
    m_image = QImage();
    m_pixmap = QPixmap();
    m_size = QSize(-1, m_size.height());
    m_pixelFormat = pixelFormat;
    m_needsRepaint = true;
  }
  repaint = force || g_globalRepaint || m_needsRepaint;
  if (size != m_size) {
    repaint = true;
    m_size = size;
    if (size.width() > 0 && size.height() > 0) {
      if (pixelFormat != 0) {
        m_image = QImage(size, QImage::Format(pixelFormat));
        m_pixmap = QPixmap();
      } else {
        m_pixmap = QPixmap(size);
        m_image = QImage();
      }
    } else {
      m_image = QImage();
      m_pixmap = QPixmap();
    }
  }
  m_needsRepaint = false;
  return size.width() > 0 && size.height() > 0;
}

bool TWaveImageCache::Prepare(bool force, int pixelFormat, QSize size, const TState& s, bool& repaint)
{
  const bool usable = PrepareSize(force, pixelFormat, size, repaint);
  TState& o = m_state;
  const bool selection = s.selectionEnd >= s.selectionStart;
  if (s.displayType != o.displayType || s.rangeStart != o.rangeStart || s.rangeEnd != o.rangeEnd ||
      s.selectionStart != o.selectionStart || s.selectionEnd != o.selectionEnd || s.zoomSlot != o.zoomSlot ||
      s.verticalZoom != o.verticalZoom || s.verticalOffset != o.verticalOffset ||
      (selection && s.selectedChannels != o.selectedChannels))
    repaint = true;
  o = s;
  return usable;
}

std::unique_ptr<QPainter> TWaveImageCache::NewPainter()
{
  if (m_image.isNull())
    return std::make_unique<QPainter>(&m_pixmap);
  return std::make_unique<QPainter>(&m_image);
}

void TWaveImageCache::DrawTo(QPainter& painter) const
{
  if (m_image.isNull())
    painter.drawPixmap(0, 0, m_pixmap);
  else
    painter.drawImage(0, 0, m_image);
}
