/*
 * Makes the button's menu from the stored paths just before it opens, so SetPaths only has to
 * store the list. Each entry carries its position in that list, and choosing one highlights it and
 * reports first the position, then the path.
 */
#include "gui/filebrowser/TPathToolButton.h"

#include "gui/filebrowser/TPathAction.h"

#include <QFileSystemModel>
#include <QMenu>
#include <QStyle>

TPathToolButton::TPathToolButton(QWidget* browser, const QString& computerPath)
    : QToolButton(browser), m_computerPath(computerPath), m_menu(new QMenu(this))
{
  setPopupMode(QToolButton::MenuButtonPopup);
  setMenu(m_menu);
  connect(m_menu, &QMenu::aboutToShow, this, &TPathToolButton::_BeforeShowMenu);
}

void TPathToolButton::SetPaths(const QStringList& paths)
{
  if (paths != m_paths)
    m_paths = paths;
}

QFileSystemModel* TPathToolButton::BrowserModel() const
{
  // The browser's own model is its direct child (other models lie deeper).
  return parentWidget() ? parentWidget()->findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly)
                        : nullptr;
}

void TPathToolButton::_BeforeShowMenu()
{
  // The entries are children of the button, not of the menu, so QMenu::clear() would take them out
  // but leave them alive. The loop runs over a copy of the action list, which allows removal on
  // the way.
  for (QAction* old : m_menu->actions()) {
    m_menu->removeAction(old);
    delete old;
  }
  QFileSystemModel* model = BrowserModel();
  for (int i = 0; i < m_paths.size(); ++i) {
    const QString& path = m_paths[i];
    auto* action = new TPathAction(path, this);
    action->SetIndex(i);
    if (path == m_computerPath)
      action->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    else if (model)
      action->setIcon(model->fileIcon(model->index(path)));
    if (m_useHighlighting && i == m_highlightingIndex)
      action->SetBold(true);
    m_menu->addAction(action);
    connect(action, &QAction::triggered, this, &TPathToolButton::_Triggered);
  }
}

void TPathToolButton::_Triggered()
{
  // The slot is public: called directly, it has no sender and does nothing.
  auto* action = qobject_cast<TPathAction*>(sender());
  if (!action)
    return;
  // Stored before the signals go out, so a slot that asks for HighlightingIndex() gets the new
  // position.
  m_highlightingIndex = action->Index();
  emit SignalIndexChanged(m_highlightingIndex);
  emit SignalOpenPath(action->text());
}
