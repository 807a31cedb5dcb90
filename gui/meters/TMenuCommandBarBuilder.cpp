/*
 * Collects a window's commands in two ordered lists, one for the menu and one for the bar, and
 * fills the Qt widgets from them. The widgets are made on request; until then the commands are
 * only recorded, and afterwards AddCommand also puts a new one straight into place. Hiding a
 * command affects the bar alone, never the menu.
 */
#include "gui/meters/TMenuCommandBarBuilder.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

TMenuCommandBarBuilder::TMenuCommandBarBuilder(QWidget* owner) : m_owner(owner) {}

QAction* TMenuCommandBarBuilder::AddCommand(const char* name, const QString& text, const QString& tip,
                                            ECommandPlace place)
{
  auto* action = new QAction(text, m_owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(tip);
  // kMenuAndBar passes both tests and enters both lists.
  if (place != ECommandPlace::kBar)
    m_menuEntries.append(action);
  if (place != ECommandPlace::kMenu)
    m_barCommands.append(action);
  // Declared after the bars were built: in place at once.
  if (m_functions && place != ECommandPlace::kBar)
    m_functions->addAction(action);
  if (m_commandBar && place != ECommandPlace::kMenu && !m_hiddenBarCommands.contains(action->objectName()))
    m_commandBar->addAction(action);
  return action;
}

void TMenuCommandBarBuilder::AddMenuSeparator()
{
  m_menuEntries.append(nullptr);
  if (m_functions)
    m_functions->addSeparator();
}

QMenuBar* TMenuCommandBarBuilder::CreateMenuBar()
{
  if (m_menuBar)
    return m_menuBar;
  m_menuBar = new QMenuBar(m_owner);
  m_functions = m_menuBar->addMenu(QCoreApplication::translate("Menu", "Functions"));
  m_functions->setObjectName(QStringLiteral("MenuFunctions"));
  return m_menuBar;
}

QToolBar* TMenuCommandBarBuilder::CreateUniqueCommandBar()
{
  // With no bar command declared this returns null and makes nothing, so a later call can still
  // create the bar.
  if (m_commandBar || m_barCommands.isEmpty())
    return m_commandBar;
  m_commandBar = new QToolBar(m_owner);
  m_commandBar->setObjectName(QStringLiteral("MeterCommandBar"));
  m_commandBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return m_commandBar;
}

void TMenuCommandBarBuilder::BuildMenus()
{
  if (!m_functions)
    return;
  // Clearing deletes only actions the menu itself owns, such as its separators. The commands
  // belong to m_owner and survive to be added again.
  m_functions->clear();
  for (QAction* entry : m_menuEntries)
    if (entry)
      m_functions->addAction(entry);
    else
      m_functions->addSeparator();
}

void TMenuCommandBarBuilder::BuildCommandBars()
{
  if (!m_commandBar)
    return;
  // All commands come off before any goes back, which keeps the declared order: with A, B, C and B
  // hidden, showing B again puts it between A and C and not at the end.
  for (QAction* action : m_barCommands)
    m_commandBar->removeAction(action);
  for (QAction* action : m_barCommands)
    if (!m_hiddenBarCommands.contains(action->objectName()))
      m_commandBar->addAction(action);
}

void TMenuCommandBarBuilder::ShowCommandUi(bool show)
{
  if (m_menuBar)
    m_menuBar->setVisible(show);
  if (m_commandBar)
    m_commandBar->setVisible(show);
}

void TMenuCommandBarBuilder::SetHiddenBarCommands(const QStringList& names)
{
  m_hiddenBarCommands = names;
  BuildCommandBars();
}
