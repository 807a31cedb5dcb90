#pragma once
// Runs modal dialogs and pop-up menus. Through this hook tests drive a
// dialog that a function opens for itself (show it, work its controls,
// close it) and choose an entry of a menu, where exec() would wait for a
// user. Main thread.
#include "base/THook.h"

#include <QPoint>

class QAction;
class QDialog;
class QMenu;

class IModalRunner
{
public:
  virtual ~IModalRunner() = default;
  // The dialog's result code.
  virtual int RunDialog(QDialog& dialog);
  // The chosen entry, or none.
  virtual QAction* RunMenu(QMenu& menu, const QPoint& at);
};
extern THook<IModalRunner> g_modalRunner;

inline int RunModalDialog(QDialog& dialog)
{
  return g_modalRunner->RunDialog(dialog);
}
inline QAction* RunPopupMenu(QMenu& menu, const QPoint& at)
{
  return g_modalRunner->RunMenu(menu, at);
}
