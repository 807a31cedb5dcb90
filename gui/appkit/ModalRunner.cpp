#include "gui/appkit/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>

THook<IModalRunner> g_modalRunner("ModalRunner", EHookNeed::kOptional);

namespace {

// A closed dialog hands the keyboard back to the window that had it, unless
// the user has gone on to another one: without a window manager to do it,
// the next key pressed would reach no window at all.
void GiveFocusBack(QWidget* before, const QDialog& dialog)
{
  const QWidget* active = QApplication::activeWindow();
  if (before && before != &dialog && before->isVisible() &&
      (!active || active == &dialog || active == before))
    before->activateWindow();
}

} // namespace

int IModalRunner::RunDialog(QDialog& dialog)
{
  // Every modal dialog of the program waits here. Its loop cannot re-enter
  // the command that opened it: while it runs, the dialog is the only window
  // that takes the user's input, so no menu, key or button of another window
  // reaches a command; what does run meanwhile (timers, queued calls of other
  // threads, repaints) changes no state the caller holds.
  const QPointer<QWidget> before = QApplication::activeWindow();
  const int result = dialog.exec();
  GiveFocusBack(before, dialog);
  return result;
}

QAction* IModalRunner::RunMenu(QMenu& menu, const QPoint& at)
{
  // A pop-up menu takes the input the same way until it closes.
  return menu.exec(at);
}

namespace {
void CollectEntries(const QMenu& menu, const QString& prefix, QStringList& texts, QList<QAction*>& actions)
{
  for (QAction* action : menu.actions()) {
    if (action->isSeparator())
      continue;
    if (action->menu()) {
      CollectEntries(*action->menu(), prefix + action->text() + QLatin1Char('/'), texts, actions);
      continue;
    }
    texts.append(prefix + action->text());
    actions.append(action);
  }
}
} // namespace

int TScriptedModalRunner::RunDialog(QDialog& dialog)
{
  ++dialogs;
  const QPointer<QWidget> before = QApplication::activeWindow();
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  // The scripted runner stands for a user at a modal dialog: the dialog is
  // shown and laid out, and the script drives it next; it is the only
  // window that takes input, so nothing re-enters the command that opened it.
  QApplication::processEvents();
  if (onDialog)
    onDialog(dialog);
  else
    dialog.reject();
  const bool open = dialog.isVisible();
  if (open)
    dialog.hide();
  GiveFocusBack(before, dialog);
  return open ? int(QDialog::Rejected) : dialog.result();
}

QAction* TScriptedModalRunner::RunMenu(QMenu& menu, const QPoint&)
{
  QStringList texts;
  QList<QAction*> actions;
  CollectEntries(menu, QString(), texts, actions);
  menus.append(texts);
  const int index = onMenu ? texts.indexOf(onMenu(texts)) : -1;
  if (index < 0)
    return nullptr;
  actions[index]->trigger();
  return actions[index];
}
