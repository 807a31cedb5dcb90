#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QToolButton;
class QWidgetAction;
class TRibbonPanel;

// The folded form of a ribbon panel: a drop-down button that shows the
// panel's title and opens a menu holding the panel's own controls, so that
// folding and unfolding move the controls and never copy them. The section
// puts the button in the panel's place while the panel is folded.
class TRibbonPanelFold : public QObject
{
  Q_OBJECT
public:
  explicit TRibbonPanelFold(TRibbonPanel* panel);

  QToolButton* Button() const { return m_button; }
  QMenu* Menu() const { return m_menu; }
  bool IsFolded() const { return m_holder != nullptr; }
  // Folding moves the panel into the menu; unfolding gives it back to the
  // section, hidden, for the section to lay out.
  //
  // The fold, its button and its menu belong to the section, which may be
  // destroyed with the panel still in the menu.
  void SetFolded(bool folded);
  // The button follows the panel's title and first picture.
  void Refresh();

private:
  QPointer<TRibbonPanel> m_panel;
  QPointer<QToolButton> m_button;
  QPointer<QMenu> m_menu;
  QWidgetAction* m_holder = nullptr;
};
