#pragma once

#include "gui/appkit/TMainWindow.h"

#include <QDropEvent>

class QCloseEvent;
class TActionRegistry;
class TFilePlacement;
class TFileTabGroup;

// A main window that hosts documents and a backstage view, and is told when
// the general window layout was restored.
class TWorkspace : public TMainWindow
{
  Q_OBJECT
public:
  using TMainWindow::TMainWindow;

  virtual void HideBackstageView() {}
  // The window became the active window (true) or stopped being it.
  virtual void OnMainWindowActivationChange(bool active) {}

public slots:
  // After every restore of the general window layout.
  virtual void _RestoredGeneralWindowLayout() {}

protected:
  void changeEvent(QEvent* event) override;
};

// A workspace whose documents come from the document manager. Drags over
// its documents and drops on them come to it with the tab group under the
// mouse or the placement of the drop; it ignores them by default. It runs
// the file commands of the active document (save, save as, close) and
// quitting, and closes only after every document with unsaved changes was
// saved or let go by the user.
class TDocWorkspace : public TWorkspace
{
  Q_OBJECT
public:
  using TWorkspace::TWorkspace;

  // Asks about each document with unsaved changes in turn (save, don't save,
  // cancel); false as soon as one is cancelled or fails to save, and then
  // every document stays as it was.
  bool CanCloseAllDocuments();

  virtual void OnDragEnterEvent(QDragEnterEvent* event, TFileTabGroup* tabGroup) { event->ignore(); }
  virtual void OnDragMoveEvent(QDragMoveEvent* event, TFileTabGroup* tabGroup) { event->ignore(); }
  virtual void OnDragLeaveEvent(QDragLeaveEvent* event) {}
  virtual void OnDropEvent(QDropEvent* event, const TFilePlacement& placement) { event->ignore(); }

public slots:
  // The window's own title, after the name of the active file group when
  // the user keeps that group in a file ("Session - Title").
  void _UpdateTitle();

  // Commands (the registry's state protocol; without a registry they run).
  // Saves the active document under its name, or asks for one when it has none.
  void _ActSave(const TActionRegistry* registry);
  // The classic Save As dialog for the active document.
  void _ActSaveAs(const TActionRegistry* registry = nullptr);
  // Closes the active file tab.
  void _ActClose(const TActionRegistry* registry);
  // Lets the user choose among more recent audio files than the menu shows,
  // and opens the chosen ones.
  void _ActLruDialogWave(const TActionRegistry* registry);
  // Closes the window, which ends the program.
  void _ActQuit(const TActionRegistry* registry);

protected:
  void closeEvent(QCloseEvent* event) override;
};
