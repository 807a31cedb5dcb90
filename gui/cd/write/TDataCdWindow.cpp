/*
 * Manages the single data disc window through a guarded pointer and fills the shared project from
 * a document. The pointer empties itself when the window is deleted, and closing deletes it, so
 * the next ShowDataCdWindow builds a new one around the same project. AddDocumentToDataCd collects
 * the files first, then shows the window, then adds them.
 */
#include "gui/cd/write/TDataCdWindow.h"

#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/cd/write/TDataCdUi.h"
#include "model/cd/TDataCdProject.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A function-local static, made on first use. QPointer turns null when its widget is destroyed, so
// no code here has to clear it.
QPointer<TDataCdWindow>& LiveWindow()
{
  static QPointer<TDataCdWindow> window;
  return window;
}

} // namespace

TDataCdWindow::TDataCdWindow() : QWidget(nullptr, Qt::Window)
{
  setObjectName(QStringLiteral("DataCdWindow"));
  setWindowTitle(QCoreApplication::translate("DataCd", "Data CD/DVD"));
  setWindowIcon(Icon(QStringLiteral("data_cd")));
  // Without deletion on close, LiveWindow would keep pointing at the hidden window.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_panel = new TDataCdUi(this);
  layout->addWidget(m_panel);
  connect(m_panel, &TDataCdUi::SignalClose, this, &QWidget::close);
  resize(670, 426);
}

TDataCdWindow* ShowDataCdWindow()
{
  QPointer<TDataCdWindow>& window = LiveWindow();
  if (!window)
    window = new TDataCdWindow;
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

// Null before the first show and after a close.
TDataCdWindow* DataCdWindow()
{
  return LiveWindow();
}

void AddDocumentToDataCd(TDocument& document)
{
  QList<TFileName> files;
  // On failure neither the project nor the window is touched.
  if (!document.GetBackupFileList(files, true, true)) {
    StopMessage(QCoreApplication::translate(
                    "TDataCdWindow", "To add “%1” to the data disc, all the files it refers to must be "
                                     "located in its folder or in one or more of its subfolders.")
                    .arg(document.GetFileName().qString()));
    return;
  }
  // Shown first, so that its panel is there to tell of skipped links.
  ShowDataCdWindow();
  TDataCdProject& project = DataCdProject();
  TScopedWaitCursor wait;
  int skippedLinks = 0;
  (void)project.AddFiles(TFileNameList(files), &project.Root(), skippedLinks);
  project.ReportSkippedSymbolicLinks(skippedLinks);
}
