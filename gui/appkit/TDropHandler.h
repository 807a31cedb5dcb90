#pragma once

#include <QDropEvent>
#include <QMetaType>
#include <QPointer>

#include <memory>

class QMimeData;
class QWidget;

// Drop data kept for the second pass of a drop.
using ShMimeData = std::shared_ptr<QMimeData>;
Q_DECLARE_METATYPE(ShMimeData)

// Takes a drop in two passes: the first only accepts it, so that the
// dragging side is released at once, and posts a copy of the data back to
// the widget's slot _PostedDropEvent(ShMimeData); that slot hands it to
// Redeliver, which runs the widget's dropEvent again as the second pass,
// where the drop is really handled. Main thread.
class TDropHandler
{
public:
  TDropHandler(QWidget* widget, QDropEvent* event);

  bool IsFirstPass() const { return !m_secondPass; }
  // First pass: accepts the proposed action and posts the data back.
  // Second pass: accepts the event.
  void Accept();

  // The second pass of the drop whose data the first pass posted.
  static void Redeliver(QWidget* widget, const ShMimeData& data);

private:
  QWidget* m_widget;
  QDropEvent* m_event;
  bool m_secondPass;
};
