/*
 * Fills the command bar and keeps its entries unique by key: a null action or a key already set is
 * ignored, so the first action stays.
 */
#include "gui/ribbon/TAbstractRibbon.h"

#include <QAction>
#include <QToolBar>

TAbstractRibbon::TAbstractRibbon(QWidget* parent) : TRibbon(parent), m_customize(new QAction(this))
{
  m_customize->setObjectName(QStringLiteral("QuickAccessCustomize"));
}

void TAbstractRibbon::SetQuickAccessAction(const QByteArray& key, QAction* action, bool separatorBefore)
{
  if (!action || m_quickKeys.contains(key))
    return;
  if (separatorBefore)
    QuickAccessBar()->addSeparator();
  QuickAccessBar()->addAction(action);
  m_quickKeys << key;
}
