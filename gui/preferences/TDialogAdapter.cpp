/*
 * Hosts a dialog as a plain child widget and passes its end on to the host. The finished handler
 * sets m_finished before it emits, so a host that calls Close() from its slot does not end the
 * dialog twice.
 */
#include "gui/preferences/TDialogAdapter.h"

#include "gui/appkit/TDialog.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TDialogAdapter::TDialogAdapter(QWidget* parent, TDialog* dialog, ECloseHook closeHook)
    : QWidget(parent), m_dialog(dialog), m_closeHook(closeHook)
{
  setObjectName(QStringLiteral("DialogAdapter"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The Qt::Widget flag replaces the dialog's window flags; with those it would stay a top-level
  // window.
  dialog->setParent(this, Qt::Widget);
  column->addWidget(dialog);
  connect(dialog, &QDialog::finished, this, [this](int result) {
    m_finished = true;
    emit SignalFinished(result);
  });
  dialog->installEventFilter(this);
  dialog->show();
}

bool TDialogAdapter::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_dialog && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    // Unhandled here, the key travels on to the page and the backstage.
    event->ignore();
    // Returning true stops QDialog's own Escape handling, which would reject the dialog.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TDialogAdapter::Close()
{
  if (m_finished || !m_dialog)
    return;
  if (m_closeHook == kAcceptOnClose)
    m_dialog->done(QDialog::Accepted);
  // A dialog that refused its edits (it said why) drops them.
  if (!m_finished && m_dialog)
    m_dialog->done(QDialog::Rejected);
}
