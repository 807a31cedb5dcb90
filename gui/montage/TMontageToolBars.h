#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>

class QGridLayout;
class QMenuBar;
class QToolBar;
class QWidget;
class TActionRegistry;
class TMontage;

// The menu bar and the one command bar of a montage tool window, built from
// the window's menu definition ("MenuBarClipsAndCd"...). The commands belong
// to a registry of the window's own: a command the window has a slot for
// runs there, every other one in the focused montage's view, as the main
// window runs it. The entries the definition marks for the bar go on the
// command bar too, in the menus' order. Main thread.
class TMontageToolBars : public QObject
{
  Q_OBJECT
public:
  // Marks a menu entry, or a separator, that the command bar shows too.
  static constexpr qint32 kOnCommandBar = 0x2000000;

  using TMontageOfWindow = std::function<TMontage*()>;
  TMontageToolBars(QWidget* window, const QByteArray& menuBarName, TMontageOfWindow montage);
  ~TMontageToolBars() override;

  QMenuBar* MenuBar() const { return m_menuBar; }
  QToolBar* CommandBar() const { return m_commandBar; }
  TActionRegistry& Registry() const { return *m_registry; }

  // The menu bar at row 0, column 0; the command bar beside it, or below it
  // with separateRow; the content under both.
  void Arrange(QGridLayout& grid, QWidget* content, bool separateRow);
  // The window follows another montage (or none): its commands' states
  // follow that montage's selections.
  void FollowMontage(TMontage* montage);
  // Re-asks every command of both bars for its state.
  void UpdateCommands();

private:
  void Build();
  void FillCommandBar(const QByteArray& menuPath);
  QObject* TargetOf(const QByteArray& key) const;

  QWidget* m_window;
  QByteArray m_menuBarName;
  TMontageOfWindow m_montageOfWindow;
  TActionRegistry* m_registry;
  QMenuBar* m_menuBar;
  QToolBar* m_commandBar;
  QPointer<TMontage> m_followed;
  bool m_updatePending = false;
};
