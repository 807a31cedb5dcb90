/*
 * Keeps a hidden quick access bar that callers fill by key and then show, and stores the logo
 * picture.
 */
#include "ui/workspace/TAbstractRibbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>

TAbstractRibbon::TAbstractRibbon(QWidget* parent)
    : QWidget(parent), m_quickBar(new QToolBar(this)), m_customize(new QAction(this))
{
  m_quickBar->setObjectName(QStringLiteral("QuickAccessBar"));
  m_quickBar->setIconSize({16, 16});
  m_quickBar->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_quickBar);
  layout->addStretch(1);
  m_customize->setObjectName(QStringLiteral("QuickAccessCustomize"));
}

void TAbstractRibbon::SetLogoPixmap(const QPixmap& pixmap, int, bool)
{
  m_logo = pixmap;
}

// The first action set for a key stays: a repeated key or a null action changes nothing, not even
// a separator. The tool bar does not take ownership of the action.
void TAbstractRibbon::SetQuickAccessAction(const QByteArray& key, QAction* action, bool separatorBefore)
{
  if (!action || m_quickKeys.contains(key))
    return;
  if (separatorBefore)
    m_quickBar->addSeparator();
  m_quickBar->addAction(action);
  m_quickKeys << key;
}

void TAbstractRibbon::ShowQuickAccessBar(bool show)
{
  m_quickBar->setVisible(show);
}
