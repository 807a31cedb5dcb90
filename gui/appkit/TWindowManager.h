#pragma once

#include "gui/appkit/TDockSystemFactory.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

class TAbstractTabPanel;
class TDockSite;
class TTabGroup;
class TWindowLayoutConfig;

// Docks, floats, tabs and restores the windows of the program. It makes no
// window itself: the factories the main window installs do. Tool windows
// are registered under their names and live as long as the manager, wherever
// they are docked. There is one, g_windowManager, made by the first main
// window (or by a test).
class TWindowManager : public QObject
{
  Q_OBJECT
public:
  TWindowManager();
  ~TWindowManager() override;

  TDockSystemFactory& Factories() { return m_factories; }
  void SetMainDockSite(TDockSite* site);
  TDockSite* MainDockSite() const;

  // Keeps the panel under its name; a name already taken keeps its panel
  // (the new one is deleted). Answers the registered panel.
  TAbstractTabPanel* RegisterTabPanel(TAbstractTabPanel* panel);
  TAbstractTabPanel* RegisteredTabPanel(const QByteArray& name) const;
  // The registered panel, else one made by the tab-panel factory; null when none can be made.
  TAbstractTabPanel* ToolPanel(const QByteArray& name);
  // Shows the tool window in the main dock site; with the eye-catcher it is raised and focused.
  TAbstractTabPanel* RevealToolPanel(const QByteArray& name, int eyeCatcher);
  void ClosePanel(const QByteArray& name);
  // TDockSite::VisibilityStatus of the main dock site, with its placement.
  int GetTabPanelVisibilityStatus(const QByteArray& name, int* placement) const;

  // Control windows: up to four windows of their own beside the main window,
  // each a dock site for the tool-window categories the main site lets
  // control windows take. Made when first shown, named by the user (the
  // names are kept in the settings group "ControlWindows").
  static constexpr int kControlWindowCount = 4;
  // Shows the window, or hides it when it is shown; other indexes do nothing.
  void ToggleControlWindow(int index);
  TDockSite* ControlWindow(int index) const;
  QString ControlWindowName(int index) const;
  void SetControlWindowNames(const QStringList& names);
  // Asks the user for the four names; false when cancelled.
  bool RenameControlWindows(QWidget* parent = nullptr);

  bool IsAreaMaximized(const TTabGroup* group) const;
  void ToggleMaximizedState(TTabGroup* group);

  // Tool windows meant for the kind (or for "Common") are enabled, the others not.
  void ConfigureMainWindowsForDocumentType(const QByteArray& kindName);
  const QByteArray& CurrentDocumentKind() const { return m_kind; }

  // Lays the main window out as the config says; false (and nothing changed)
  // when its site block is damaged.
  bool ApplyGeneralWindowLayout(const TWindowLayoutConfig& config, bool factoryPreset);
  void CaptureGeneralWindowLayout(TWindowLayoutConfig& config) const;

public slots:
  // "Show Title for Single Tool Windows": acts on every docked tool window at once.
  void _SetTabOfIsolatedToolWindowsVisible(bool visible);

signals:
  void SignalUpdatedControlWindowNames();
  // After a layout was applied (the main window's _RestoredGeneralWindowLayout follows it).
  void SignalGeneralWindowLayoutRestored(bool factoryPreset);
  // The centre's own block of an applied layout, for the centre to restore.
  void SignalRestoreCenterLayout(const QByteArray& block);
  // A panel was registered under a name that had none: tool windows made
  // when first needed are heard of as they come.
  void SignalTabPanelRegistered(TAbstractTabPanel* panel);

public:
  // Who answers the centre's own block when a layout is captured.
  void SetCenterCapture(std::function<QByteArray()> capture) { m_captureCenter = std::move(capture); }

private:
  // With "Hide Top Level Windows When the Application Is Not Active", the
  // program's windows beside the main one go while the user works in
  // another program and come back with the program.
  void FollowApplicationState(Qt::ApplicationState state);
  void HideTopLevelWindows();
  static constexpr int kHideAfterInactiveMs = 300;
  QTimer m_hideWhileInactive;
  QList<QPointer<QWidget>> m_hiddenWhileInactive;
  // Enabled when meant for the focused document kind or for every kind.
  void EnableForCurrentKind(TAbstractTabPanel& panel) const;
  std::function<QByteArray()> m_captureCenter;
  std::array<QPointer<TDockSite>, kControlWindowCount> m_controlWindows;
  TDockSystemFactory m_factories;
  QPointer<TDockSite> m_site;
  QHash<QByteArray, QPointer<TAbstractTabPanel>> m_panels;
  QByteArray m_kind;
  bool m_kindConfigured = false; // a kind was focused once
};

extern TWindowManager* g_windowManager;
