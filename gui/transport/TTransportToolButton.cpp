/*
 * Separates the two mouse buttons: a left press runs with the menu detached until the release, a
 * right press pops the menu up above the button.
 */
#include "gui/transport/TTransportToolButton.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// Tells the button that the right press has ended, so that it does not stay down.
void SimulateMouseButtonRelease(QWidget* widget)
{
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

} // namespace

TTransportToolButton::~TTransportToolButton() = default;

void TTransportToolButton::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton) {
    // With no menu set, QToolButton cannot open one during a long press.
    if (QMenu* held = menu()) {
      m_heldMenu = held;
      setMenu(nullptr);
    }
    QToolButton::mousePressEvent(event);
    return;
  }
  if (event->button() == Qt::RightButton) {
    if (auto* menu = qobject_cast<TMenu*>(this->menu())) {
      // Emitted before sizeHint is read, so that entries added by the handlers count in the
      // height.
      emit menu->aboutToShow();
      emit menu->SignalAboutToShowModalMenu();
      const QPoint topLeft = mapToGlobal(QPoint(0, 0));
      RunPopupMenu(*menu, topLeft - QPoint(0, menu->sizeHint().height()));
      SimulateMouseButtonRelease(this);
    }
    event->accept();
    return;
  }
  QToolButton::mousePressEvent(event);
}

void TTransportToolButton::mouseReleaseEvent(QMouseEvent* event)
{
  // A menu set during the press wins over the held one.
  if (!menu()) {
    if (m_heldMenu)
      setMenu(m_heldMenu);
    m_heldMenu = nullptr;
  }
  QToolButton::mouseReleaseEvent(event);
}
