/*
 * Draws the foldable panes of the master section: a coloured header button over a content widget
 * on a rounded panel. A state code given to the header becomes a group colour, which goes to the
 * side button if there is one and otherwise tints the header itself. The pane drives both parts:
 * unfolding shows the content, checks the header and sets its "expanded" property, from which the
 * header's painting picks the arrow. The parts must be set before the pane is folded or unfolded,
 * as setting them applies no earlier state.
 */
#include "gui/masterwindow/TSubFrame.h"

#include "framework/appkit/ModernStyleData.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace MasterSection {

// Group 1 and unknown numbers, -1 included, get the palette's plain button colour, so a caller
// need not check the number first.
QColor GroupColour(int groupColour)
{
  switch (groupColour) {
  case 2:
    return QColor(0x8a, 0x7a, 0x2e); // waiting: amber
  case 3:
    return QColor(0x2e, 0x8a, 0x3c); // active: green
  case 4:
    return QColor(0xa8, 0x3a, 0x2e); // off or bypassed: red
  case 5:
    return QColor(0x8a, 0x5a, 0x2e); // all bypassed: orange
  default:
    return ModernStyleData::Palette().color(QPalette::Button);
  }
}

TSubFrameHeader::TSubFrameHeader(QWidget* parent) : QToolButton(parent)
{
  setProperty("_zid_GroupColor", 1);
  setProperty("_zid_GroupStyle", 0);
  setCheckable(true);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setToolTip(QCoreApplication::translate("MasterSection::TSubFrameHeader", "Fold/Unfold Pane"));
  setWhatsThis(
      QCoreApplication::translate("MasterSection::TSubFrameHeader", "Expand or collapse this pane."));
  QFont bold = font();
  bold.setWeight(QFont::Bold);
  setFont(bold);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Colour numbers are not state codes: state 1 gives colour 3 (green), state 3 gives colour 4
// (red), state 0 the neutral colour 1. Negative codes also give -1.
int TSubFrameHeader::GroupColourOf(int code)
{
  static const int colours[] = {1, 3, 2, 4, 5};
  return code >= 0 && code <= 4 ? colours[code] : -1;
}

void TSubFrameHeader::AttachSideButton(QWidget* button)
{
  // Attach the button before the first SetState: a state colour reaches it only when the code
  // changes. After a null the header carries the colour itself again.
  m_sideButton = button;
  if (!button)
    return;
  button->setFixedSize(kHeight, kHeight);
  button->setProperty("_zid_Group", true);
  button->setProperty("_zid_GroupStyle", 0);
  button->setProperty("_zid_GroupPosition", 4);
  button->setProperty("_zid_GroupColor", 1);
  button->setProperty("_zid_NoDisabledPanel", true);
}

void TSubFrameHeader::SetState(int code)
{
  // An unchanged code skips the properties and the palette but still repaints the header.
  if (code != m_state) {
    m_state = code;
    const int colour = GroupColourOf(code);
    QWidget* target = m_sideButton ? m_sideButton : this;
    // A code without a colour leaves the previous colour property in place.
    if (colour >= 0)
      target->setProperty("_zid_GroupColor", colour);
    if (m_sideButton) {
      m_sideButton->setProperty("_zid_GroupForcedColor", code != 0);
      if (colour >= 0) {
        QPalette palette = m_sideButton->palette();
        palette.setColor(QPalette::Button, GroupColour(colour));
        m_sideButton->setPalette(palette);
      }
      m_sideButton->update();
    }
  }
  update();
}

void TSubFrameHeader::paintEvent(QPaintEvent*)
{
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // An expanded (checked) header must not look pressed.
  option.state &= ~QStyle::State_On;
  option.rect = QRect(0, 0, width(), height());
  // With a side button the header stays neutral, since the button shows the state; without one, a
  // code that has no colour is drawn as group 1.
  const QColor colour = GroupColour(GroupColourOf(m_state) < 0 ? 1 : GroupColourOf(m_state));
  option.palette.setColor(QPalette::Button, m_sideButton ? GroupColour(1) : colour);
  QPainter painter(this);
  painter.fillRect(rect(), option.palette.color(QPalette::Button));
  style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
  // The fold mark at the left, before the title.
  painter.setPen(palette().color(QPalette::ButtonText));
  // A 6 by 6 box centred vertically: at the fixed height of 22 its top is at 22 / 2 - 3 = 8.
  const QRect mark(4, height() / 2 - 3, 6, 6);
  QPolygon arrow;
  // The property is invalid until SetExpanded has run once; until then the checked state picks the
  // arrow.
  const QVariant expanded = property("expanded");
  if (expanded.isValid() ? expanded.toBool() : isChecked())
    arrow << mark.topLeft() << mark.topRight() << QPoint(mark.center().x(), mark.bottom());
  else
    arrow << mark.topLeft() << mark.bottomLeft() << QPoint(mark.right(), mark.center().y());
  painter.setBrush(palette().color(QPalette::ButtonText));
  painter.drawPolygon(arrow);
}

TSubFrame::TSubFrame(QWidget* parent) : QFrame(parent) {}

void TSubFrame::SetParts(TSubFrameHeader* header, QWidget* content)
{
  m_header = header;
  m_content = content;
}

void TSubFrame::SetExpanded(bool expanded)
{
  m_expanded = expanded;
  if (m_content)
    m_content->setVisible(expanded);
  if (m_header) {
    m_header->setChecked(expanded);
    // A header that cannot be checked still shows whether its pane is open.
    m_header->setProperty("expanded", expanded);
    m_header->update();
  }
}

void TSubFrame::SetPaneVisible(bool visible)
{
  if (m_hiddenForGood)
    return;
  m_visible = visible;
  setVisible(visible);
  emit SignalVisible(visible);
}

void TSubFrame::HideForGood()
{
  // No SignalVisible goes out here, and IsPaneVisible keeps its last value; from now on
  // SetPaneVisible returns without effect.
  m_hiddenForGood = true;
  setVisible(false);
}

void TSubFrame::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor panel = ModernStyleData::Palette().color(QPalette::Window).darker(108);
  painter.setPen(panel);
  painter.setBrush(panel);
  // Insetting by half a pixel puts the one-pixel outline on pixel centres, which keeps the
  // antialiased edge sharp and inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

} // namespace MasterSection
