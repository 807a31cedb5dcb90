/*
 * Splits one drop into two runs of the widget's dropEvent. Accept stores the event's details in
 * the first run and queues a copy of the data; Redeliver later builds a new event from both and
 * sends it. While it does so it marks the widget, and a handler constructed meanwhile takes the
 * mark as the sign of the second run.
 */
#include "gui/appkit/TDropHandler.h"

#include <QApplication>
#include <QMimeData>
#include <QWidget>

namespace {

// What the second pass rebuilds its event from; one drop at a time.
struct TPendingDrop
{
  QPointer<QWidget> widget;
  QPointF position;
  Qt::DropActions actions;
  Qt::DropAction proposed = Qt::IgnoreAction;
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
};

TPendingDrop& Pending()
{
  static TPendingDrop pending;
  return pending;
}

QWidget*& RedeliveringTo()
{
  static QWidget* widget = nullptr;
  return widget;
}

} // namespace

TDropHandler::TDropHandler(QWidget* widget, QDropEvent* event)
    : m_widget(widget), m_event(event), m_secondPass(widget && RedeliveringTo() == widget)
{
  // A queued call copies its arguments by registered type; without this the post in Accept would
  // fail.
  static const int registered = qRegisterMetaType<ShMimeData>("ShMimeData");
  Q_UNUSED(registered);
}

void TDropHandler::Accept()
{
  if (m_secondPass) {
    m_event->accept();
    return;
  }
  m_event->acceptProposedAction();
  // The event's data need not outlive the handler, so the posted call gets its own copy of each
  // format.
  auto copy = std::make_shared<QMimeData>();
  if (const QMimeData* data = m_event->mimeData())
    for (const QString& format : data->formats())
      copy->setData(format, data->data(format));
  Pending() = {m_widget,
               m_event->posF(),
               m_event->possibleActions(),
               m_event->proposedAction(),
               m_event->mouseButtons(),
               m_event->keyboardModifiers()};
  QMetaObject::invokeMethod(m_widget, "_PostedDropEvent", Qt::QueuedConnection, Q_ARG(ShMimeData, copy));
}

void TDropHandler::Redeliver(QWidget* widget, const ShMimeData& data)
{
  TPendingDrop& pending = Pending();
  if (!widget || !data || pending.widget != widget)
    return;
  QDropEvent event(pending.position, pending.actions, data.get(), pending.buttons, pending.modifiers);
  event.setDropAction(pending.proposed);
  QWidget* const before = RedeliveringTo();
  RedeliveringTo() = widget;
  // Straight to the widget: with the drag over, the application no longer
  // routes drop events to it.
  static_cast<QObject*>(widget)->event(&event);
  RedeliveringTo() = before;
  // Clearing the widget makes a repeated call for the same drop return early.
  pending.widget = nullptr;
}
