/*
 * Keeps one guarded pointer to the main window and derives the command registry from it.
 */
#include "gui/widgets/ProgramMainWindow.h"

#include "gui/appkit/TMainWindow.h"

#include <QPointer>

namespace {

QPointer<QWidget>& MainWindow()
{
  // QPointer turns null by itself when the widget is destroyed.
  static QPointer<QWidget> window;
  return window;
}

} // namespace

void SetProgramMainWindow(QWidget* window)
{
  MainWindow() = window;
}

QWidget* ProgramMainWindow()
{
  return MainWindow();
}

TActionRegistry* MainActionRegistry()
{
  auto* window = qobject_cast<TMainWindow*>(MainWindow().data());
  return window ? window->GetActionRegistry() : nullptr;
}
