#pragma once

#include <QLabel>
#include <QMargins>
#include <QPixmap>

// A label drawn over a background image stretched to its size (the source
// rectangle of the image, or all of it, keeping the given margins of the
// image unstretched at the edges).
class TLabelWithPixmapBackground : public QLabel
{
  Q_OBJECT
public:
  using QLabel::QLabel;

  void SetBackgroundPixmap(const QPixmap& pixmap, const QRect& source = QRect(),
                           const QMargins& margins = {});
  const QPixmap& BackgroundPixmap() const { return m_background; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap m_background;
  QRect m_source;
  QMargins m_margins;
};
