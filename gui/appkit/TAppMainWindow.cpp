/*
 * Takes the main window from construction through start-up to closing, and opens files dropped on
 * it. The constructor hands its dock site to the shared window manager, which RunStartUp then uses
 * to bring back the last layout and closeEvent to store it. Drag events pass through one file
 * filter whose answer is remembered for the length of the drag; the drop runs the filter again and
 * gives the files to the document manager.
 */
#include "gui/appkit/TAppMainWindow.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TWindowManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {
// The dropped local files that a document kind opens.
QList<TFileName> OpenableDroppedFiles(const QMimeData* data)
{
  QList<TFileName> files;
  if (!data)
    return files;
  for (const QUrl& url : data->urls()) {
    // Web addresses, folders and files that no longer exist are passed over; the other files of
    // the same drop still count.
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
      continue;
    const TFileName name(url.toLocalFile());
    if (TDocManager::Instance().GuessDocFactory(name))
      files.append(name);
  }
  return files;
}
} // namespace

TAppMainWindow::TAppMainWindow(QWidget* parent, const QString& title, const QString& registryName,
                               int registryFlags, const QByteArray& menuBarName, Qt::WindowFlags flags)
    : TDocWorkspace(parent, title, registryName, registryFlags, flags), m_menuBarName(menuBarName)
{
  // A manager is created and owned here only when none exists yet. The lines below use
  // g_windowManager at once, so constructing a TWindowManager has to set it.
  if (!g_windowManager)
    m_ownWindowManager = std::make_unique<TWindowManager>();
  g_windowManager->SetMainDockSite(DockSite());
  connect(g_windowManager, &TWindowManager::SignalGeneralWindowLayoutRestored, this,
          [this] { _RestoredGeneralWindowLayout(); });
}

TAppMainWindow::~TAppMainWindow()
{
  // The site is withdrawn only while it is still this window's, so that another window's site
  // stays registered. An own manager is still alive here, since members are destroyed after this
  // body.
  if (g_windowManager && g_windowManager->MainDockSite() == DockSite())
    g_windowManager->SetMainDockSite(nullptr);
}

void TAppMainWindow::RunStartUp()
{
  if (m_startedUp)
    return;
  // Set before the hooks run, so a call from inside one of them returns at once instead of
  // starting over.
  m_startedUp = true;
  InitApplicationWindow();
  DoBeforeRestoreLayout();
  // Without a stored layout the window keeps the one it was built with,
  // and the restored notification still comes, once.
  if (!RestoreGeneralWindowLayout())
    _RestoredGeneralWindowLayout();
  DoAfterRestoreLayout();
}

bool TAppMainWindow::SaveGeneralWindowLayout() const
{
  if (!g_windowManager)
    return false;
  TWindowLayoutConfig config;
  g_windowManager->CaptureGeneralWindowLayout(config);
  return config.SaveAsLastUsed();
}

bool TAppMainWindow::RestoreGeneralWindowLayout()
{
  TWindowLayoutConfig config;
  // The order matters: the layout is applied only after a manager was found and the preset was
  // loaded.
  return g_windowManager && config.LoadLastUsed() && g_windowManager->ApplyGeneralWindowLayout(config, false);
}

void TAppMainWindow::closeEvent(QCloseEvent* event)
{
  // The base decides first whether the window may close. Before RunStartUp nothing is saved, so a
  // window that never restored the user's layout does not overwrite it.
  TDocWorkspace::closeEvent(event);
  // A window that stays open (the user kept a changed file) keeps its layout to itself.
  if (event->isAccepted() && m_startedUp)
    SaveGeneralWindowLayout();
}

bool TAppMainWindow::OnDropEventEx(Qt::DropAction, const TFilePlacement& placement, const QMimeData* data,
                                   Qt::KeyboardModifiers)
{
  const QList<TFileName> files = OpenableDroppedFiles(data);
  if (files.isEmpty())
    return false;
  QList<TError> failures;
  QStringList warnings;
  const bool opened = !TDocManager::Instance()
                           .OpenMultipleFiles(files, TDocManager::kVisible, placement, failures, &warnings)
                           .isEmpty();
  // Failures are shown after the whole batch. If one of three files fails, its error appears and
  // the result is still true; false means that no file was opened.
  for (const TError& failure : failures)
    ShowError(failure);
  ShowWarnings(warnings);
  return opened;
}

bool TAppMainWindow::IsSupportedMimeData(const QMimeData* data, bool) const
{
  return !OpenableDroppedFiles(data).isEmpty();
}

void TAppMainWindow::OnDragEnterEvent(QDragEnterEvent* event, TFileTabGroup*)
{
  // Checking looks at every dragged file, too slow to repeat on each move.
  m_dragSupported = IsSupportedMimeData(event->mimeData(), true);
  if (*m_dragSupported)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TAppMainWindow::OnDragMoveEvent(QDragMoveEvent* event, TFileTabGroup*)
{
  // A move without a remembered answer does the check itself, because the value must be set before
  // it is read below.
  if (!m_dragSupported)
    m_dragSupported = IsSupportedMimeData(event->mimeData(), true);
  if (*m_dragSupported)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TAppMainWindow::OnDragLeaveEvent(QDragLeaveEvent*)
{
  m_dragSupported.reset();
}

void TAppMainWindow::OnDropEvent(QDropEvent* event, const TFilePlacement& placement)
{
  // A drop ends the drag without a leave event, so the answer is cleared here too; otherwise it
  // would outlive the drag.
  m_dragSupported.reset();
  if (OnDropEventEx(event->dropAction(), placement, event->mimeData(), event->keyboardModifiers()))
    event->acceptProposedAction();
  else
    event->ignore();
}

TAppMainWindow* TAppMainWindow::Find()
{
  // Hidden windows count too, and with several main windows the first in Qt's list is returned.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TAppMainWindow*>(widget))
      return window;
  return nullptr;
}

void TAppMainWindow::_ActFocusOnWorkspace()
{
  activateWindow();
  if (QWidget* area = centralWidget())
    area->setFocus(Qt::OtherFocusReason);
}
