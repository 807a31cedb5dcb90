#pragma once

#include <QPointer>
#include <QToolButton>

// The ribbon's main button, left of the tabs. Its default action carries the
// button's icon and text; a click triggers the action that shows and hides
// the backstage view, once one is set.
class TRibbonMainButton : public QToolButton
{
  Q_OBJECT
public:
  TRibbonMainButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

  QAction* DefaultAction() const { return m_action; }
  void SetShowBackstageViewAction(QAction* action) { m_backstageAction = action; }
  QAction* ShowBackstageViewAction() const { return m_backstageAction; }

private:
  QAction* m_action;
  QPointer<QAction> m_backstageAction;
};
