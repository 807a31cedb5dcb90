/*
 * Keeps one batch window behind a guarded pointer and builds it on request. Closing deletes the
 * window, which empties the pointer, so the next request makes a new one. A close event goes to
 * the panel first and is ignored when the panel declines.
 */
#include "gui/batch/TBatchConvertWindow.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/batch/TBatchConversionUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<TBatchConvertWindow> s_window;
} // namespace

TBatchConvertWindow::TBatchConvertWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_panel(new TBatchConversionUi(this))
{
  setObjectName("BatchConversionWindow");
  setWindowTitle(QCoreApplication::translate("BatchConvert", "Batch Conversion"));
  setWindowIcon(GetAllSizeIcon("batch_convert"));
  // Without this a closed window would just be hidden, and s_window would bring the old one back.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setCentralWidget(m_panel);
  resize(400, 500);
}

void TBatchConvertWindow::closeEvent(QCloseEvent* event)
{
  if (m_panel->MayClose())
    event->accept();
  else
    event->ignore();
}

TBatchConvertWindow* ShowBatchConversionWindow()
{
  if (!s_window)
    s_window = new TBatchConvertWindow(QApplication::activeWindow());
  s_window->show();
  s_window->raise();
  s_window->activateWindow();
  return s_window;
}
