/*
 * Holds the items of a gallery and shows them as a grid of tool buttons. A group owns its items
 * and signals each change; the gallery showing it answers by throwing all its buttons away and
 * building them anew, so a button's place in the layout equals its item's position in the group.
 * Clicks travel by that position, which is looked up again in the group before the signal goes
 * out. The checked position lives in the gallery, not in the group, and so survives a refill.
 */
#include "gui/appkit/TRibbonGallery.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

QIcon SwatchIcon(const QColor& color, bool framed, bool rounded)
{
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(framed ? QPen(color.darker(160)) : Qt::NoPen);
  painter.setBrush(color);
  // The half-pixel inset centres the one-pixel frame on whole pixels: a left edge at 1.5 fills
  // column 1 and the right edge at 22.5 fills column 22.
  const QRectF box(1.5, 1.5, 21, 21);
  if (rounded)
    painter.drawRoundedRect(box, 4, 4);
  else
    painter.drawRect(box);
  return QIcon(pixmap);
}

} // namespace

TGalleryItemColor::TGalleryItemColor(const QColor& color, const QString& text, bool framed, bool rounded)
    : TGalleryItem(SwatchIcon(color, framed, rounded), text), m_color(color)
{
}

// Destroys the items before signalling, so pointers got from ItemAt must not be kept across this
// call.
void TRibbonGalleryGroup::Clear()
{
  m_items.clear();
  emit SignalChanged();
}

// Takes ownership and ignores null. The signal goes out once per item, so a connected gallery
// refills on each append.
void TRibbonGalleryGroup::AppendItem(std::unique_ptr<TGalleryItem> item)
{
  if (!item)
    return;
  m_items.push_back(std::move(item));
  emit SignalChanged();
}

TGalleryItem* TRibbonGalleryGroup::ItemAt(int position) const
{
  return position >= 0 && position < ItemCount() ? m_items[size_t(position)].get() : nullptr;
}

TRibbonGallery::TRibbonGallery(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
  m_grid->setContentsMargins(2, 2, 2, 2);
  m_grid->setSpacing(2);
}

// The old group is disconnected first, so its changes no longer refill this gallery and setting
// the same group twice leaves one connection. Null empties the grid.
void TRibbonGallery::SetGalleryGroup(TRibbonGalleryGroup* group)
{
  if (m_group)
    disconnect(m_group, nullptr, this, nullptr);
  m_group = group;
  if (group)
    connect(group, &TRibbonGalleryGroup::SignalChanged, this, &TRibbonGallery::Refill);
  Refill();
}

// Both counts are raised to at least 1; Refill divides by the column count.
void TRibbonGallery::SetAutoSizedItemsFromDesiredRowAndColumnCount(int rows, int columns)
{
  m_rows = std::max(1, rows);
  m_columns = std::max(1, columns);
  Refill();
}

// Any position without a button, such as -1, unchecks them all. setChecked does not emit clicked,
// so this never ends up in ClickItem.
void TRibbonGallery::SetCheckedItem(int position)
{
  m_checked = position;
  for (int i = 0; i < m_grid->count(); ++i)
    if (auto* button = qobject_cast<QToolButton*>(m_grid->itemAt(i)->widget()))
      button->setChecked(i == position);
}

void TRibbonGallery::ClickItem(int position)
{
  if (!m_group || !m_group->ItemAt(position))
    return;
  emit SignalItemClicked(position, m_group->ItemAt(position));
  // Only the nearest menu up the parent chain is closed, and only after the listeners of the click
  // have run.
  if (m_closesMenu)
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
      if (auto* menu = qobject_cast<QMenu*>(w)) {
        menu->close();
        break;
      }
}

void TRibbonGallery::Refill()
{
  // The layout hands over its item but not the widget in it, so both are deleted here.
  while (QLayoutItem* item = m_grid->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (!m_group)
    return;
  for (int i = 0; i < m_group->ItemCount(); ++i) {
    TGalleryItem* item = m_group->ItemAt(i);
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setChecked(i == m_checked);
    button->setIcon(item->Icon());
    button->setIconSize(m_group->Size() - QSize(4, 4));
    button->setFixedSize(m_group->Size());
    button->setToolTip(item->Text());
    // Capturing the position is enough, because a change of the group replaces the buttons along
    // with their captured positions.
    connect(button, &QToolButton::clicked, this, [this, i] { ClickItem(i); });
    // Fills row by row: with 10 columns, item 23 lands in row 2, column 3.
    m_grid->addWidget(button, i / m_columns, i % m_columns);
  }
}
