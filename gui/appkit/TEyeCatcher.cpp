/*
 * Lays a border frame over a widget, as a child that lets the mouse through, and deletes it when
 * the time is up.
 */
#include "gui/appkit/TEyeCatcher.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

void TEyeCatcher::Run(QWidget* widget, int milliseconds)
{
  if (!widget || milliseconds <= 0)
    return;
  auto* frame = new QFrame(widget);
  frame->setObjectName(QStringLiteral("EyeCatcher"));
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame->setStyleSheet(QStringLiteral("#EyeCatcher { border: 2px solid palette(highlight); }"));
  frame->setGeometry(widget->rect());
  frame->show();
  frame->raise();
  QPointer<QFrame> guarded = frame;
  // With the frame as context, the timer's call is dropped if the widget takes the frame with it
  // first.
  QTimer::singleShot(milliseconds, frame, [guarded] {
    if (guarded)
      guarded->deleteLater();
  });
}
