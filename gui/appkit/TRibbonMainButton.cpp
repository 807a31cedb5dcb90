/*
 * Reads the backstage action only when the button's own action fires, so it can be set or swapped
 * later without connecting again.
 */
#include "gui/appkit/TRibbonMainButton.h"

#include <QAction>

TRibbonMainButton::TRibbonMainButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QToolButton(parent), m_action(new QAction(icon, text, this))
{
  setObjectName(QStringLiteral("RibbonMainButton"));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setDefaultAction(m_action);
  connect(m_action, &QAction::triggered, this, [this] {
    if (m_backstageAction)
      m_backstageAction->trigger();
  });
}
