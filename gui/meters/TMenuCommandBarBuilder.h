#pragma once

#include <QList>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The menu bar and the command bar of a tool window, built from one list
// of commands: each command goes into the "Functions" menu, onto the bar,
// or both. The window declares its commands first, then has the two bars
// made and filled where its layout wants them.
class TMenuCommandBarBuilder
{
public:
  enum class ECommandPlace
  {
    kMenuAndBar,
    kMenu,
    kBar
  };

  // The commands are children of the owner, so its shortcuts reach them.
  explicit TMenuCommandBarBuilder(QWidget* owner);

  QAction* AddCommand(const char* name, const QString& text, const QString& tip,
                      ECommandPlace place = ECommandPlace::kMenuAndBar);
  void AddMenuSeparator();

  // The menu bar with its empty "Functions" menu.
  QMenuBar* CreateMenuBar();
  // The window's one command bar; none when no command goes on a bar.
  QToolBar* CreateUniqueCommandBar();
  // Fills the menu and the bar from the commands declared so far.
  void BuildMenus();
  void BuildCommandBars();
  // Shows or hides the menu bar and the command bar together.
  void ShowCommandUi(bool show);

  QMenuBar* MenuBar() const { return m_menuBar; }
  QToolBar* CommandBar() const { return m_commandBar; }
  QList<QAction*> BarCommands() const { return m_barCommands; }
  // The commands of the bar the user took off it, by name.
  QStringList HiddenBarCommands() const { return m_hiddenBarCommands; }
  void SetHiddenBarCommands(const QStringList& names);

private:
  QWidget* m_owner;
  QMenuBar* m_menuBar = nullptr;
  QMenu* m_functions = nullptr;
  QToolBar* m_commandBar = nullptr;
  QList<QAction*> m_menuEntries; // a null entry is a separator
  QList<QAction*> m_barCommands; // in the order they were added
  QStringList m_hiddenBarCommands;
};
