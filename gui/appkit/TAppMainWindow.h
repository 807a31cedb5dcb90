#pragma once

#include "gui/appkit/TWorkspace.h"

#include <QAction>
#include <QPointer>

#include <memory>
#include <optional>

class QMimeData;
class TActionRegistry;
class TWindowManager;
class TWindowLayoutConfig;

// The application's main window. After construction the platform runs its
// start-up (RunStartUp): InitApplicationWindow, DoBeforeRestoreLayout, the
// restore of the general window layout (the user's last one, kept as the
// window-layout kind's last-used preset), _RestoredGeneralWindowLayout and
// DoAfterRestoreLayout. The layout is saved again when the window closes.
class TAppMainWindow : public TDocWorkspace
{
  Q_OBJECT
public:
  TAppMainWindow(QWidget* parent, const QString& title, const QString& registryName, int registryFlags,
                 const QByteArray& menuBarName, Qt::WindowFlags flags);
  ~TAppMainWindow() override;

  void RunStartUp();

  // The window as a remote-controller target: the parameters it owns move,
  // trigger and report values through these.
  virtual void ControllerMove(const QByteArray& parameter, int value, double realValue) {}
  virtual void ControllerTrigger(const QByteArray& parameter) {}
  virtual double ControllerValue(const QByteArray& parameter) { return -1.0; }

  // Puts the default window layout back (after asking, where the window asks).
  virtual void ResetWindowLayout() {}
  // The folder preferences of the program.
  virtual void _ActFolderPref(const TActionRegistry* registry) {}

  // Drops on the window's edit area. The base opens the dropped local files
  // that a document kind opens, shown at the placement, and answers whether
  // one was opened.
  virtual bool OnDropEventEx(Qt::DropAction action, const TFilePlacement& placement, const QMimeData* data,
                             Qt::KeyboardModifiers modifiers);
  // Whether a drag of the data may be dropped on the window: the base takes
  // local files that a document kind opens (insertable data is for the
  // windows that insert it).
  virtual bool IsSupportedMimeData(const QMimeData* data, bool acceptInsertableData) const;
  // The drags over the edit area go to the two above. A drag's data is
  // checked once, when it enters; its moves are answered from that.
  void OnDragEnterEvent(QDragEnterEvent* event, TFileTabGroup* tabGroup) override;
  void OnDragMoveEvent(QDragMoveEvent* event, TFileTabGroup* tabGroup) override;
  void OnDragLeaveEvent(QDragLeaveEvent* event) override;
  void OnDropEvent(QDropEvent* event, const TFilePlacement& placement) override;

  virtual void InitApplicationWindow() {}
  virtual void DoBeforeRestoreLayout() {}
  virtual void DoAfterRestoreLayout() {}

  // The user's layout as it is now, into the last-used preset; false when it cannot be written.
  bool SaveGeneralWindowLayout() const;
  // Restores the last-used preset; false (and nothing changed) when there is none or it is damaged.
  bool RestoreGeneralWindowLayout();

  // The command that brings this window to the front (an entry of a list of
  // the program's windows), checked while the window is the active one;
  // none until one is given.
  QAction* FindActivateAction() const { return m_activateAction; }
  void SetActivateAction(QAction* action) { m_activateAction = action; }

  const QByteArray& MenuBarName() const { return m_menuBarName; }
  bool IsStartedUp() const { return m_startedUp; }
  // Whether the end of start-up keeps the application from announcing the end of the layout restore.
  bool SuppressesLayoutEndedSignal() const { return m_suppressLayoutEnded; }
  void SetSuppressLayoutEndedSignal(bool suppress) { m_suppressLayoutEnded = suppress; }

  // The program's main window, when it has one.
  static TAppMainWindow* Find();

public slots:
  // Back to the documents after a tool window or dialog took the keyboard:
  // the window becomes the active one and its edit area takes the focus.
  void _ActFocusOnWorkspace();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QByteArray m_menuBarName;
  std::unique_ptr<TWindowManager> m_ownWindowManager;
  QPointer<QAction> m_activateAction;
  bool m_startedUp = false;
  bool m_suppressLayoutEnded = false;
  // Whether the drag over the edit area may be dropped; none between drags.
  std::optional<bool> m_dragSupported;
};
