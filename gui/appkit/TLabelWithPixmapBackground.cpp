/*
 * Paints a stored pixmap first and lets QLabel draw its text or image on top of it.
 */
#include "gui/appkit/TLabelWithPixmapBackground.h"

#include <QPainter>

void TLabelWithPixmapBackground::SetBackgroundPixmap(const QPixmap& pixmap, const QRect& source,
                                                     const QMargins& margins)
{
  m_background = pixmap;
  m_source = source;
  m_margins = margins;
  update();
}

void TLabelWithPixmapBackground::paintEvent(QPaintEvent* event)
{
  if (!m_background.isNull()) {
    QPainter painter(this);
    // A null source rectangle, the default of SetBackgroundPixmap, selects the whole pixmap.
    const QRect source = m_source.isNull() ? m_background.rect() : m_source;
    painter.drawPixmap(rect().marginsRemoved(m_margins), m_background, source.marginsRemoved(m_margins));
  }
  QLabel::paintEvent(event);
}
