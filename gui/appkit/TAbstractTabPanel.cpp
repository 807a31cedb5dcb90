/*
 * Names a tab panel after its content, which also serves as the title while no window title is
 * set, and hands on the focus it is given.
 */
#include "gui/appkit/TAbstractTabPanel.h"

#include "framework/appkit/StyledTitles.h"

TAbstractTabPanel::TAbstractTabPanel(const TContent& content, QWidget* parent)
    : QWidget(parent), m_content(content)
{
  setObjectName(QString::fromUtf8(content.name));
}

TAbstractTabPanel::~TAbstractTabPanel() = default;

QString TAbstractTabPanel::Title() const
{
  return windowTitle().isEmpty() ? QString::fromUtf8(m_content.name) : windowTitle();
}

QString TAbstractTabPanel::ShownTitle() const
{
  return PlainTitleText(Title());
}

void TAbstractTabPanel::SetDefaultFocus()
{
  // The focus chain runs through the whole window, so a candidate outside the panel is refused and
  // the panel takes the focus itself.
  if (QWidget* w = focusProxy() ? focusProxy() : nextInFocusChain(); w && isAncestorOf(w))
    w->setFocus(Qt::OtherFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}
