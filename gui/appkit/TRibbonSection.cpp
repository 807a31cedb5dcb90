/*
 * Lays out a ribbon section as a row of panels and separators and folds panels from the right
 * until the row fits. A resize or _ResetLayoutFully leads to FitPanels, which sets the separators,
 * lowers the unfolded count until RowWidth fits, and passes each panel to PutFolded. RowWidth also
 * feeds the size hints, so that hints and folding rest on one sum. A folded panel's button holds
 * its place in the layout.
 */
#include "gui/appkit/TRibbonSection.h"

#include "gui/appkit/TRibbon.h"
#include "gui/appkit/TRibbonPanel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

TRibbonSection::TRibbonSection(TRibbon* ribbon, const QByteArray& name, const QIcon& icon,
                               const QString& title, const QByteArray& activationCommand, int type,
                               QWidget* parent)
    : QWidget(parent), m_ribbon(ribbon), m_name(name), m_icon(icon), m_title(title),
      m_activationCommand(activationCommand), m_type(type), m_layout(new QHBoxLayout(this))
{
  setObjectName(QString::fromLatin1(name));
  m_layout->setContentsMargins(2, 2, 2, 2);
  m_layout->setSpacing(2);
  // Stays the last item: AddPanel inserts at count() - 1, just before this stretch.
  m_layout->addStretch(1);
}

TRibbonSection::~TRibbonSection() = default;

TRibbonPanel* TRibbonSection::AddPanel(const QString& title, int layout)
{
  return AddPanel(new TRibbonPanel(this, title, layout));
}

TRibbonPanel* TRibbonSection::AddPanel(TRibbonPanel* panel)
{
  QFrame* line = nullptr;
  if (!m_panels.isEmpty()) {
    line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_layout->insertWidget(m_layout->count() - 1, line);
  }
  if (m_fixedPanelWidths)
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  m_layout->insertWidget(m_layout->count() - 1, panel);
  // Both lists grow together, with a null separator for the first panel, because
  // ShowSeparatorsBetweenShownPanels uses one index for both.
  m_panels << panel;
  m_separators << line;
  return panel;
}

TRibbonPanel* TRibbonSection::FindPanel(const QString& title) const
{
  for (TRibbonPanel* panel : m_panels)
    if (panel->Name() == title)
      return panel;
  return nullptr;
}

void TRibbonSection::setVisible(bool visible)
{
  // Read before the base call changes it; isHidden() is the section's own flag, whatever its
  // parents do.
  const bool changed = isHidden() == visible;
  QWidget::setVisible(visible);
  if (changed && m_ribbon && m_ribbon->IndexOfSection(this) >= 0)
    m_ribbon->SectionStateChanged();
}

void TRibbonSection::changeEvent(QEvent* event)
{
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && m_ribbon && m_ribbon->IndexOfSection(this) >= 0)
    m_ribbon->SectionStateChanged();
}

QSize TRibbonSection::sizeHint() const
{
  // The height of the panels unfolded, whichever are folded now: folding
  // follows the width, and the ribbon must not change its height with it.
  int height = 0;
  for (const TRibbonPanel* panel : m_panels)
    if (panel->IsAllowedVisible())
      height = std::max(height, panel->sizeHint().height());
  const QMargins margins = m_layout->contentsMargins();
  height = height > 0 ? height + margins.top() + margins.bottom() : QWidget::sizeHint().height();
  return {RowWidth(ShownPanelCount()), std::max(height, QWidget::sizeHint().height())};
}

QSize TRibbonSection::minimumSizeHint() const
{
  return {RowWidth(0), QWidget::minimumSizeHint().height()};
}

void TRibbonSection::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  FitPanels(event->size().width());
}

// Measures a trial number of unfolded panels without changing them. With margins of 2 and 2,
// spacing 2, and panels of 100 and 80 around a line of 3, two unfolded give 4 + 183 + 4 = 191; if
// the second panel folds to 40, one unfolded gives 151.
int TRibbonSection::RowWidth(int unfolded) const
{
  const QMargins margins = m_layout->contentsMargins();
  int width = margins.left() + margins.right();
  int items = 0;
  int panelIndex = 0;
  for (int i = 0; i < m_layout->count(); ++i) {
    QWidget* widget = m_layout->itemAt(i)->widget();
    if (!widget)
      continue;
    auto* panel = qobject_cast<TRibbonPanel*>(widget);
    // The layout holds a folded panel's button instead of the panel; the property set in PutFolded
    // leads back to the panel.
    if (!panel)
      if (auto* button = qobject_cast<QToolButton*>(widget))
        panel = qobject_cast<TRibbonPanel*>(button->property("_zid_FoldedPanel").value<QObject*>());
    if (panel) {
      if (!panel->IsAllowedVisible())
        continue;
      // Counts allowed panels only, and has to agree with the count by which FitPanels assigns the
      // folds.
      const bool folded = panelIndex++ >= unfolded;
      width += folded ? panel->FoldedWidth() : panel->UnfoldedWidth();
    } else if (widget->isHidden()) {
      continue;
    } else {
      width += widget->sizeHint().width();
    }
    ++items;
  }
  return width + std::max(0, items - 1) * m_layout->spacing();
}

void TRibbonSection::FitPanels(int width)
{
  // Folding moves and shows widgets, which can lead back here; the inner call returns at once.
  if (m_fitting)
    return;
  m_fitting = true;
  // An expandable panel takes the widest of its widths first; the others fold around it.
  for (TRibbonPanel* panel : m_panels)
    if (panel->property("_zid_ExpandableRibbonPanel").toBool()) {
      const QList<int> widths = panel->GetPreferredWidths();
      if (!widths.isEmpty())
        panel->SetExpandedWidth(widths.last());
    }
  // Has to come before the measuring, since RowWidth leaves hidden separators out.
  ShowSeparatorsBetweenShownPanels();
  int unfolded = ShownPanelCount();
  while (unfolded > 0 && RowWidth(unfolded) > width)
    --unfolded;
  int index = 0;
  // A panel that may not show uses up no index and is not left folded.
  for (TRibbonPanel* panel : m_panels)
    PutFolded(panel, panel->IsAllowedVisible() && index++ >= unfolded);
  m_fitting = false;
}

int TRibbonSection::ShownPanelCount() const
{
  return int(std::count_if(m_panels.begin(), m_panels.end(),
                           [](const TRibbonPanel* panel) { return panel->IsAllowedVisible(); }));
}

void TRibbonSection::ShowSeparatorsBetweenShownPanels()
{
  // A panel that may not show takes its separator with it; the first shown
  // panel has none before it, whichever panel that is.
  bool shownBefore = false;
  for (int i = 0; i < m_panels.size(); ++i) {
    const bool shown = m_panels[i]->IsAllowedVisible();
    if (QFrame* line = m_separators[i])
      line->setVisible(shown && shownBefore);
    shownBefore = shownBefore || shown;
  }
}

void TRibbonSection::PutFolded(TRibbonPanel* panel, bool folded)
{
  if (panel->IsFolded() == folded)
    return;
  if (folded) {
    // The place is read first, because folding moves the panel into the menu and so out of this
    // layout.
    const int place = m_layout->indexOf(panel);
    panel->SetFolded(true);
    QToolButton* button = panel->FoldButton();
    button->setProperty("_zid_FoldedPanel", QVariant::fromValue<QObject*>(panel));
    m_layout->insertWidget(place, button);
    m_layout->removeWidget(panel);
    button->show();
  } else {
    QToolButton* button = panel->FoldButton();
    const int place = m_layout->indexOf(button);
    panel->SetFolded(false);
    m_layout->removeWidget(button);
    button->hide();
    m_layout->insertWidget(place, panel);
    // SetFolded(false) gives the panel back hidden, so an allowed one has to be shown again here.
    panel->setVisible(panel->IsAllowedVisible());
  }
}

void TRibbonSection::_ResetLayoutFully()
{
  // Announces that the panels' size hints may have changed, so that the refit and the layout use
  // new ones; activate() then places the widgets before this returns.
  for (TRibbonPanel* panel : m_panels)
    panel->updateGeometry();
  FitPanels(width());
  m_layout->invalidate();
  m_layout->activate();
}
