#include "gui/appkit/TRibbonPanelFold.h"

#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"

#include <QAbstractButton>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr int kFoldIconPixels = 32;

// Lends the panel to the menu while the menu holds the action.
class TPanelHolder : public QWidgetAction
{
public:
  TPanelHolder(TRibbonPanel* panel, QObject* parent) : QWidgetAction(parent), m_panel(panel) {}

protected:
  QWidget* createWidget(QWidget* parent) override
  {
    auto* frame = new QWidget(parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    if (m_panel) {
      m_panel->setParent(frame);
      layout->addWidget(m_panel);
      m_panel->show();
    }
    return frame;
  }
  // The panel was taken back before, unless the section is going away
  // with it (and then it goes with the menu).
  void deleteWidget(QWidget* widget) override { delete widget; }

private:
  QPointer<TRibbonPanel> m_panel;
};

QIcon FirstPicture(const TRibbonPanel& panel)
{
  for (QWidget* control : panel.Controls())
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->icon().isNull())
      return button->icon();
  return {};
}

} // namespace

TRibbonPanelFold::TRibbonPanelFold(TRibbonPanel* panel)
    : QObject(panel->Section()), m_panel(panel), m_button(new QToolButton(panel->Section())),
      m_menu(new QMenu(m_button))
{
  m_button->setObjectName(panel->objectName() + QStringLiteral("Fold"));
  m_button->setAutoRaise(true);
  m_button->setPopupMode(QToolButton::InstantPopup);
  m_button->setIconSize({kFoldIconPixels, kFoldIconPixels});
  m_button->setMenu(m_menu);
  m_button->hide();
  Refresh();
}

void TRibbonPanelFold::Refresh()
{
  if (!m_button || !m_panel)
    return;
  const QIcon picture = FirstPicture(*m_panel);
  // This runs while the section measures itself, and a new icon asks for a
  // new layout: set it only when it changed, or every layout asks for the
  // next one and the window repaints without end.
  if (m_button->icon().cacheKey() != picture.cacheKey())
    m_button->setIcon(picture);
  m_button->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
  // Titles are written as button texts are ("&&" for "&").
  m_button->setText(m_panel->Title());
}

void TRibbonPanelFold::SetFolded(bool folded)
{
  if (folded == IsFolded() || !m_menu || !m_panel)
    return;
  if (folded) {
    m_holder = new TPanelHolder(m_panel, m_menu);
    m_menu->addAction(m_holder);
    // A command chosen in the dropped-down panel closes it, as menus do.
    for (auto* control : m_panel->findChildren<QAbstractButton*>())
      connect(control, &QAbstractButton::clicked, m_menu, &QMenu::close, Qt::UniqueConnection);
    return;
  }
  m_menu->close();
  m_panel->hide();
  m_panel->setParent(m_panel->Section());
  m_menu->removeAction(m_holder);
  delete m_holder;
  m_holder = nullptr;
}
