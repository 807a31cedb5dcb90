#pragma once

#include "framework/appkit/TMenuItem.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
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
  static constexpr qint32 kOnCommandBar = TMenuItem::kOnCommandBar;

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
  // "Customize Command Bar...": the user chooses which commands of the
  // menus the bar shows; the choice is kept for the next sessions.
  void LetUserCustomizeMenuCommands(const QString& title);
  // The commands of the menus that can go on the bar, in menu order.
  QList<QByteArray> MenuCommands() const;

private:
  void Build();
  // The bar's commands again (the user's choice, else the definition's),
  // before what the window put on it.
  void RebuildCommandBar();
  QObject* TargetOf(const QByteArray& key) const;

  QWidget* m_window;
  QByteArray m_menuBarName;
  TMontageOfWindow m_montageOfWindow;
  TActionRegistry* m_registry;
  QMenuBar* m_menuBar;
  QToolBar* m_commandBar;
  QPointer<TMontage> m_followed;
  QList<QAction*> m_ownBarActions; // the commands and separators put on the bar here
  QList<QAction*> m_ownSeparators;
  bool m_updatePending = false;
};
