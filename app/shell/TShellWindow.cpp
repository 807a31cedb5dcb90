/*
 * Builds a fixed window from the current application identity, with name and version centred and a
 * Quit command that closes it.
 */
#include "app/shell/TShellWindow.h"

#include "framework/appkit/TAppIdentity.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>

TShellWindow::TShellWindow(QWidget* parent) : QMainWindow(parent)
{
  setWindowTitle(TAppIdentity::Current().displayName);
  // Closing hides the window but leaves the object to its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QAction* quit = file->addAction(tr("&Quit"));
  quit->setShortcut(QKeySequence::Quit);
  connect(quit, &QAction::triggered, this, &QWidget::close);
  auto* label =
      new QLabel(TAppIdentity::Current().displayName + ' ' + TAppIdentity::Current().VersionText(), this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
  resize(800, 500);
}
