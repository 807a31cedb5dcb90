#pragma once

#include "framework/appkit/TDialog.h"

#include <QPointer>
#include <QWidget>

// Shows a dialog inside another window (a backstage page) instead of as a
// window of its own: the dialog becomes a plain child widget with its own
// OK and Cancel buttons, and the adapter tells its host when the dialog
// closed. The adapter owns the dialog.
class TDialogAdapter : public QWidget
{
  Q_OBJECT
public:
  TDialogAdapter(QWidget* parent, TDialog* dialog);

  TDialog* Dialog() const { return m_dialog; }

signals:
  // After OK (Accepted, the data saved) or Cancel (Rejected).
  void SignalFinished(int result);

private:
  QPointer<TDialog> m_dialog;
};
