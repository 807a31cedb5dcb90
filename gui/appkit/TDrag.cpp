#include "gui/appkit/TDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

TDragPicture::TDragPicture(QWidget* widget, int maximumWidth)
{
  if (!widget)
    return;
  QPixmap grab = widget->grab();
  if (grab.width() > maximumWidth)
    grab = grab.scaledToWidth(maximumWidth, Qt::SmoothTransformation);
  m_pixmap = grab;
}

TDrag::TDrag(QWidget* source, const TDragPicture& picture, QMimeData* data)
    : m_source(source), m_pixmap(picture.Pixmap()), m_data(data)
{
}

TDrag::~TDrag()
{
  delete m_data;
}

int TDrag::ExecDrag(int actions, int defaultAction)
{
  if (!m_data)
    return 0;
  auto* drag = new QDrag(m_source);
  drag->setMimeData(m_data); // the drag owns the data from here on
  m_data = nullptr;
  if (!m_pixmap.isNull())
    drag->setPixmap(m_pixmap);
  // The drag's loop holds the mouse until the drop: the only input that
  // reaches the program meanwhile is the drag's own, so it cannot re-enter
  // the press that started it.
  const Qt::DropAction taken = drag->exec(Qt::DropActions(actions), Qt::DropAction(defaultAction));
  drag->deleteLater();
  return int(taken);
}

bool AlternateDropMode(Qt::KeyboardModifiers modifiers)
{
  return modifiers.testFlag(Qt::AltModifier);
}
