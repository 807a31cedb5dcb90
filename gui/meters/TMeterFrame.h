#pragma once

#include "framework/appkit/TAbstractTabPanel.h"

#include <QIcon>
#include <QList>
#include <QStringList>

class QAction;
class QGridLayout;
class QMenu;
class QMenuBar;
class QToolBar;
class TMeterPane;

// The tool window of a meter: a dockable panel with a command bar of the
// meter's commands above its pane. It tells whenever it is shown or hidden,
// and keeps the pane's orientation with the window layout.
class TMeterFrame : public TToolPanel
{
  Q_OBJECT
public:
  TMeterFrame(const QByteArray& windowId, const QString& title, const QIcon& icon);

  QString Title() const override { return m_title; }
  QIcon TabIcon() const override { return m_icon; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The pane's orientation under "ori".
  QByteArray CaptureState() const override;
  void RestoreState(const QByteArray& state) override;

  TMeterPane* Pane() const { return m_pane; }
  // Where a command of the frame is offered.
  enum class ECommandPlace
  {
    kMenuAndBar,
    kMenu,
    kBar
  };
  // The command of that name, with its text and tip, in the "Functions"
  // menu of the frame's menu bar and on its command bar, or in one of them.
  QAction* AddCommand(const char* name, const QString& text, const QString& tip,
                      ECommandPlace place = ECommandPlace::kMenuAndBar);
  // A separator in the "Functions" menu.
  void AddMenuSeparator();
  QAction* FindCommand(const char* name) const;
  // The commands of the command bar the user took off it, by name; kept
  // with the window layout.
  QStringList HiddenBarCommands() const { return m_hiddenBarCommands; }
  void SetHiddenBarCommands(const QStringList& names);
  // Lets the user choose the buttons of the command bar ("Command Bar
  // Buttons", a list of the bar's commands to tick).
  void CustomizeCommandBar();

signals:
  void SignalMeterVisibilityChange();

protected:
  // Puts the command bar and the pane into the frame.
  void SetupToolBar(TMeterPane* pane);
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QString m_title;
  QIcon m_icon;
  TMeterPane* m_pane = nullptr;
  QMenuBar* m_menuBar;
  QMenu* m_functions;
  QToolBar* m_commandBar;
  QGridLayout* m_grid;
  QList<QAction*> m_barCommands; // in the order they were added
  QStringList m_hiddenBarCommands;
};
