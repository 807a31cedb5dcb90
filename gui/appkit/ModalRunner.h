#pragma once
// Runs modal dialogs and pop-up menus. Through this hook tests drive a
// dialog that a function opens for itself (show it, work its controls,
// close it) and choose an entry of a menu, where exec() would wait for a
// user. Main thread.
#include "foundation/base/THook.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QDialog;
class QMenu;

class IModalRunner
{
public:
  virtual ~IModalRunner() = default;
  // The dialog's result code. The window that had the keyboard before gets
  // it back when the dialog closes.
  virtual int RunDialog(QDialog& dialog);
  // The chosen entry, or none.
  virtual QAction* RunMenu(QMenu& menu, const QPoint& at);
};
extern THook<IModalRunner> g_modalRunner;

// Answers dialogs and menus from a script instead of a user, installed for
// its lifetime (tests). A dialog is shown, worked by the dialog step and is
// cancelled when there is none; its answer is its result, or Rejected while
// it stays open; the keyboard goes back as after a real one. A menu
// answers the entry whose text the menu step names (sub-menu entries as
// "Sub/Entry"), after triggering it.
class TScriptedModalRunner : public IModalRunner
{
public:
  TScriptedModalRunner() = default;
  TScriptedModalRunner(const TScriptedModalRunner&) = delete;
  TScriptedModalRunner& operator=(const TScriptedModalRunner&) = delete;

  std::function<void(QDialog&)> onDialog;
  std::function<QString(const QStringList& texts)> onMenu;
  // The entries of every menu shown, and the number of dialogs run.
  QList<QStringList> menus;
  int dialogs = 0;

  int RunDialog(QDialog& dialog) override;
  QAction* RunMenu(QMenu& menu, const QPoint& at) override;

private:
  TScopedHook<THook<IModalRunner>> m_installed{g_modalRunner, this};
};

inline int RunModalDialog(QDialog& dialog)
{
  return g_modalRunner->RunDialog(dialog);
}
inline QAction* RunPopupMenu(QMenu& menu, const QPoint& at)
{
  return g_modalRunner->RunMenu(menu, at);
}
