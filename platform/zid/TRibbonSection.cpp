/*
 * Builds one page of a ribbon as a row of panels and reports its state to the owning ribbon.
 * Panels are appended to a horizontal layout, and changes of visibility or enabled state are
 * passed on once the ribbon lists this section. Events from publishers are repackaged and emitted
 * as one Qt signal.
 */
#include "platform/zid/TRibbonSection.h"

#include "platform/zid/TRibbon.h"
#include "platform/zid/TRibbonPanel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>

TRibbonSection::TRibbonSection(TRibbon* ribbon, const QByteArray& name, const QIcon& icon, const QString& title,
                               const QByteArray& activationCommand, int type, QWidget* parent)
    : QWidget(parent),
      TEventSubscriber(QString::fromLatin1(name)),
      m_ribbon(ribbon),
      m_name(name),
      m_icon(icon),
      m_title(title),
      m_activationCommand(activationCommand),
      m_type(type),
      m_layout(new QHBoxLayout(this))
{
  setObjectName(QString::fromLatin1(name));
  m_layout->setContentsMargins(2, 2, 2, 2);
  m_layout->setSpacing(2);
  // The stretch stays the last item and packs the panels at the start; AddPanel inserts at count()
  // - 1 to stay in front of it.
  m_layout->addStretch(1);
}

TRibbonSection::~TRibbonSection()
{
  LeaveAllPublishers();
}

TRibbonPanel* TRibbonSection::AddPanel(const QString& title, int layout)
{
  // For a second panel, the first panel and the stretch make count 2: the line goes to index 1,
  // then the panel to index 2.
  if (!m_panels.isEmpty()) {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_layout->insertWidget(m_layout->count() - 1, line);
  }
  auto* panel = new TRibbonPanel(this, title, layout);
  if (m_fixedPanelWidths)
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  m_layout->insertWidget(m_layout->count() - 1, panel);
  m_panels << panel;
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
  // isHidden() is the section's own state, so a change is noticed even while a parent is hidden.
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

void TRibbonSection::OnEvent(int code, long value, double number, void* object, TEventPublisher*, int)
{
  // The event lives on the stack, so receivers must be done with the pointer when the emit
  // returns.
  TGenericEvent event{code, value, number, object};
  emit SignalGenericEvent(&event);
}

void TRibbonSection::_ResetLayoutFully()
{
  for (TRibbonPanel* panel : m_panels)
    panel->updateGeometry();
  m_layout->invalidate();
  m_layout->activate();
}
