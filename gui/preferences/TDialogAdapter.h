#pragma once

#include "gui/appkit/TDialog.h"

#include <QPointer>
#include <QWidget>

// Shows a dialog inside another window (a backstage page) instead of as a
// window of its own: the dialog becomes a plain child widget, and the
// adapter tells its host when the dialog closed. The adapter owns the
// dialog.
//
// A dialog with its own OK and Cancel buttons is cancelled when its host
// closes it (what acted at once is taken back); a dialog shown without
// buttons has nothing else to keep its edits, so closing it accepts them,
// and cancels only when the dialog refuses them. Escape does not end an
// embedded dialog (that would leave its page empty); it goes on to the host.
class TDialogAdapter : public QWidget
{
  Q_OBJECT
public:
  enum ECloseHook
  {
    kCancelOnClose,
    kAcceptOnClose,
  };

  TDialogAdapter(QWidget* parent, TDialog* dialog, ECloseHook closeHook = kCancelOnClose);

  TDialog* Dialog() const { return m_dialog; }
  bool IsFinished() const { return m_finished; }
  // The host's close hook, before it deletes the adapter: ends a dialog
  // that is still open as its kind asks. No-op once the dialog ended.
  void Close();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

signals:
  // After OK (Accepted, the data saved) or Cancel (Rejected).
  void SignalFinished(int result);

private:
  QPointer<TDialog> m_dialog;
  ECloseHook m_closeHook;
  bool m_finished = false;
};
