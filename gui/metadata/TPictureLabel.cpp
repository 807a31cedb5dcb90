/*
 * Shows a picture, shrunk if needed to fit the label or a scroll area, and reports resizes and
 * double clicks as signals. It keeps only the pixmap shown, so the owner must pass the unscaled
 * picture again after a resize.
 */
#include "gui/metadata/TPictureLabel.h"

#include <QScrollArea>

TPictureLabel::TPictureLabel(QWidget* parent, bool smooth)
    : QLabel(parent), m_mode(smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
{
  setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored, QSizePolicy::DefaultType));
  setAlignment(Qt::AlignCenter);
  setMinimumSize(16, 16);
}

void TPictureLabel::ShowPixmap(const QPixmap& picture, bool fitToWindow, QScrollArea* area)
{
  // Setting the pixmap or size can cause a resize, whose signal may lead back here; the nested
  // call returns at once.
  if (m_updating != 0)
    return;
  m_updating = 1;
  QPixmap shown;
  if (!picture.isNull()) {
    // The whole area, frame included, is the room the picture may take.
    const QSize room = area ? area->rect().size() : size();
    // Pictures are only ever shrunk: 400 x 100 in a room of 200 x 200 becomes 200 x 50.
    if (fitToWindow && (picture.width() > room.width() || picture.height() > room.height())) {
      shown = picture.scaled(room, Qt::KeepAspectRatio, m_mode);
      if (area)
        area->setWidgetResizable(true);
    } else {
      shown = picture;
      if (area) {
        area->setWidgetResizable(false);
        if (fitToWindow)
          area->setWidgetResizable(true);
      }
    }
    if (area)
      resize(shown.size());
  }
  setPixmap(shown);
  m_updating = 0;
}

QSize TPictureLabel::sizeHint() const
{
  // A preferred size of 0 x 0 counts as none.
  if (m_preferredSize.width() == 0 && m_preferredSize.height() == 0)
    return QLabel::sizeHint();
  return m_preferredSize;
}

void TPictureLabel::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  emit SignalResized();
}

void TPictureLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
  QWidget::mouseDoubleClickEvent(event);
  emit SignalDoubleClick();
}
