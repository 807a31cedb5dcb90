/*
 * Flows widgets into rows, then moves each finished row sideways and centres it vertically.
 * setGeometry and heightForWidth both go through DoLayout, the first to place the items, the
 * second to measure without touching a widget. DoLayout starts each row at the left and AlignRow
 * shifts it from there, so repeated layouts do not add up their shifts. The layout owns the items
 * in m_items, but not their widgets.
 */
#include "gui/transport/TTransportLayout.h"

#include "gui/transport/TransportBarSettings.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

// Shown, or hidden only because an ancestor is not shown yet.
bool IsWidgetVisibleOrPotentiallyVisible(const QWidget* widget)
{
  return widget && !widget->isHidden();
}

void CentreRowVertically(const QList<QWidget*>& widgets)
{
  if (widgets.size() < 2)
    return;
  int tallest = 0;
  for (const QWidget* widget : widgets)
    tallest = std::max(tallest, widget->geometry().height());
  for (QWidget* widget : widgets) {
    const QRect r = widget->geometry();
    // A difference of one pixel is left alone. In a row 30 high a widget of 20 moves down by 5,
    // which relies on DoLayout having given the row one common top.
    if (r.height() <= tallest - 2)
      widget->setGeometry(r.translated(0, (tallest - r.height()) / 2));
  }
}

} // namespace

TTransportLayout::TTransportLayout(QWidget* parent, int margin, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_rowAlignment(g_transportBarSettings.positionH),
      m_horizontalSpacing(horizontalSpacing), m_verticalSpacing(verticalSpacing)
{
  setContentsMargins(margin, margin, margin, margin);
}

TTransportLayout::~TTransportLayout()
{
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void TTransportLayout::SetRowAlignment(int alignment)
{
  m_rowAlignment = alignment;
  DoLayout(geometry(), false);
}

void TTransportLayout::addItem(QLayoutItem* item)
{
  m_items.append(item);
}

QSize TTransportLayout::minimumSize() const
{
  // Rows can wrap down to one item each, so the largest single item decides.
  int width = -1;
  int height = -1;
  for (const QLayoutItem* item : m_items) {
    const QSize size = item->minimumSize();
    width = std::max(width, size.width());
    height = std::max(height, size.height());
  }
  // The left margin stands for all four, which the constructor sets alike.
  const int margin = contentsMargins().left();
  return {width + 2 * margin, height + 2 * margin};
}

void TTransportLayout::setGeometry(const QRect& rect)
{
  QLayout::setGeometry(rect);
  DoLayout(rect, false);
}

QLayoutItem* TTransportLayout::itemAt(int index) const
{
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* TTransportLayout::takeAt(int index)
{
  return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int TTransportLayout::heightForWidth(int width) const
{
  return DoLayout(QRect(0, 0, width, 0), true);
}

int TTransportLayout::SmartSpacing(QStyle::PixelMetric metric) const
{
  QObject* parent = this->parent();
  if (!parent)
    return -1;
  if (parent->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(parent);
    return widget->style()->pixelMetric(metric, nullptr, widget);
  }
  return static_cast<QLayout*>(parent)->spacing();
}

int TTransportLayout::HorizontalSpacing(QWidget* widget) const
{
  // The layout's own spacing comes first, then the parent's, and last the style's distance between
  // two push buttons when the parent yields -1.
  if (m_horizontalSpacing >= 0)
    return m_horizontalSpacing;
  const int spacing = SmartSpacing(QStyle::PM_LayoutHorizontalSpacing);
  if (spacing != -1)
    return spacing;
  return widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
}

int TTransportLayout::VerticalSpacing(QWidget* widget) const
{
  if (m_verticalSpacing >= 0)
    return m_verticalSpacing;
  const int spacing = SmartSpacing(QStyle::PM_LayoutVerticalSpacing);
  if (spacing != -1)
    return spacing;
  return widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
}

int TTransportLayout::DoLayout(const QRect& rect, bool measureOnly) const
{
  const QMargins margins = contentsMargins();
  const QRect effective = rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
  int x = effective.x();
  int y = effective.y();
  int lineHeight = 0;
  QList<QLayoutItem*> row;
  for (QLayoutItem* item : m_items) {
    QWidget* widget = item->widget();
    if (!IsWidgetVisibleOrPotentiallyVisible(widget))
      continue;
    const int spaceX = HorizontalSpacing(widget);
    const int spaceY = VerticalSpacing(widget);
    const QSize hint = item->sizeHint();
    // The right edge of a rectangle 100 wide at 0 is 99, so after an item of 60 and a spacing of
    // 5, one of 40 wraps (105 > 99). While lineHeight is 0 nothing wraps, so a row's first item
    // stays even if it is too wide, rather than leaving an empty row behind.
    if (x + hint.width() > effective.right() && lineHeight > 0) {
      if (!measureOnly)
        AlignRow(row, effective);
      x = effective.x();
      y = y + lineHeight + spaceY;
      row.clear();
      lineHeight = 0;
    }
    if (!measureOnly) {
      item->setGeometry(QRect(QPoint(x, y), hint));
      row.append(item);
    }
    x = x + hint.width() + spaceX;
    lineHeight = std::max(lineHeight, hint.height());
  }
  // No wrap closes the last row, so it is aligned here.
  if (!measureOnly)
    AlignRow(row, effective);
  // y already holds the top margin: with margins of 2, a rectangle at 0 and one row of 30 this
  // gives 2 + 30 - 0 + 2 = 34.
  return y + lineHeight - rect.y() + margins.bottom();
}

void TTransportLayout::AlignRow(const QList<QLayoutItem*>& row, const QRect& effective) const
{
  QList<QWidget*> widgets;
  for (QLayoutItem* item : row) {
    if (QWidget* widget = item->widget())
      widgets.append(widget);
  }
  if (m_rowAlignment == kAlignRight || m_rowAlignment == kAlignCentred) {
    if (row.isEmpty())
      return;
    int left = INT_MAX;
    int right = 0;
    for (const QWidget* widget : widgets) {
      if (widget->isHidden())
        continue;
      left = std::min(left, widget->geometry().left());
      right = std::max(right, widget->geometry().right());
    }
    if (right > left) {
      const int free = (effective.right() - effective.left()) - (right - left);
      // std::clamp needs an upper bound not below the lower one, hence the 0 when the row is wider
      // than the bar.
      const int growth = m_growthToTheLeft ? std::clamp(m_growthToTheLeft(), 0, std::max(free, 0)) : 0;
      // Take centring in a bar 400 wide. A row of 260 leaves free at 140 and moves by 141 / 2 =
      // 70. With an extension of 40 in front the row is 300, free is 100 and the shift is (101 -
      // 40) / 2 = 30, so the part after the extension still starts at 70.
      const int shift = m_rowAlignment == kAlignRight ? (free - 1 >= 2 ? free - 1 : 0)
                                                      : (free + 1 >= 4 ? (free + 1 - growth) / 2 : 0);
      if (shift > 0) {
        for (QWidget* widget : widgets)
          widget->setGeometry(widget->geometry().translated(shift, 0));
      }
    }
  }
  CentreRowVertically(widgets);
}
