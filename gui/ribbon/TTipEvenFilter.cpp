#include "gui/ribbon/TTipEvenFilter.h"

#include "gui/appkit/TRibbonPanel.h"

#include <QAbstractButton>
#include <QEvent>

TTipEvenFilter::TTipEvenFilter(TRibbonPanel* panel)
    : QObject(panel), m_panel(panel), m_savedTitle(panel->Title())
{
  // A widget tells of its end before it takes its buttons down, and taking
  // a hovered button down sends it a last leave event.
  connect(panel, &QObject::destroyed, this, [this] { m_panel = nullptr; });
}

TTipEvenFilter::~TTipEvenFilter() = default;

bool TTipEvenFilter::eventFilter(QObject* watched, QEvent* event)
{
  if (!m_panel)
    return false;
  if (event->type() == QEvent::Enter) {
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
      m_panel->SetTitle(button->toolTip(), Qt::AlignLeft);
      m_panel->update();
    }
  } else if (event->type() == QEvent::Leave) {
    m_panel->SetTitle(m_savedTitle, Qt::AlignLeft);
    m_panel->update();
  }
  return false;
}
