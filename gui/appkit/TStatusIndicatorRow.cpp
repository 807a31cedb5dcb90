/*
 * Lays out a row of widgets by hand, without a QLayout, from a list of entries that keeps what
 * callers want apart from what fits. Each change of that list, of the row's size or of a child's
 * hint ends in Fit, which decides anew what is visible. The size hints come from the same width
 * calculation, so the surrounding bar and Fit agree on the room needed.
 */
#include "gui/appkit/TStatusIndicatorRow.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

TStatusIndicatorRow::TStatusIndicatorRow(QWidget* parent) : QWidget(parent)
{
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TStatusIndicatorRow::AddWidget(QWidget* widget, int gapBefore, int dropOrder)
{
  widget->setParent(this);
  m_entries.append({widget, gapBefore, dropOrder, true});
  Relayout();
}

void TStatusIndicatorRow::SetTrailingSpace(int pixels)
{
  m_trailing = pixels;
  Relayout();
}

void TStatusIndicatorRow::SetWanted(QWidget* widget, bool wanted)
{
  for (TEntry& entry : m_entries)
    if (entry.widget == widget)
      entry.wanted = wanted;
  Relayout();
}

// updateGeometry has to come first, so that the bar's layout works with the new hints. Fit still
// runs afterwards, because an unchanged width brings no resize event.
void TStatusIndicatorRow::Relayout()
{
  updateGeometry();
  // The bar gives the row its new width at once, so that what shows is
  // known when the caller returns.
  if (QWidget* bar = parentWidget(); bar && bar->layout() && isVisible())
    bar->layout()->activate();
  Fit();
}

// The pointers lead into m_entries and hold only until that list changes, so they are not to be
// stored.
QList<const TStatusIndicatorRow::TEntry*> TStatusIndicatorRow::Wanted(bool onlyKept) const
{
  QList<const TEntry*> wanted;
  for (const TEntry& entry : m_entries)
    if (entry.wanted && (!onlyKept || entry.dropOrder == kNeverDropped))
      wanted.append(&entry);
  return wanted;
}

// The first entry's gap is left out, as nothing stands before it: widths 40 and 30, a gap of 6 and
// a trailing space of 10 make 86.
int TStatusIndicatorRow::WidthOf(const QList<const TEntry*>& entries) const
{
  int width = 0;
  for (const TEntry* entry : entries)
    width += (entry == entries.first() ? 0 : entry->gapBefore) + entry->widget->sizeHint().width();
  return width + m_trailing;
}

int TStatusIndicatorRow::HeightOf(const QList<const TEntry*>& entries) const
{
  int height = 0;
  for (const TEntry* entry : entries)
    height = std::max(height, entry->widget->sizeHint().height());
  return height;
}

// The width counts only the widgets that are never dropped, so the bar may squeeze the row; the
// height counts all wanted ones, so it does not jump when some drop out.
QSize TStatusIndicatorRow::minimumSizeHint() const
{
  return QSize(WidthOf(Wanted(true)), HeightOf(Wanted(false)));
}

QSize TStatusIndicatorRow::sizeHint() const
{
  const QList<const TEntry*> wanted = Wanted(false);
  return QSize(WidthOf(wanted), HeightOf(wanted));
}

void TStatusIndicatorRow::Fit()
{
  // Should showing or placing a child lead back here, the nested call leaves the work to the outer
  // one.
  if (m_fitting)
    return;
  m_fitting = true;
  QList<const TEntry*> shown = Wanted(false);
  QList<const TEntry*> droppable;
  for (const TEntry* entry : std::as_const(shown))
    if (entry->dropOrder != kNeverDropped)
      droppable.append(entry);
  // Stable, so widgets of equal order drop in the order they were added: orders 2, 1, 1 lose the
  // second, then the third, then the first.
  std::stable_sort(droppable.begin(), droppable.end(),
                   [](const TEntry* a, const TEntry* b) { return a->dropOrder < b->dropOrder; });
  // A row not on screen has no width yet to fit: it shows what is wanted.
  for (const TEntry* dropped : std::as_const(droppable)) {
    if (!isVisible() || WidthOf(shown) <= width())
      break;
    shown.removeOne(dropped);
  }
  // Right-aligned, each widget at its own width and centred in the height.
  int x = std::max(0, width() - WidthOf(shown));
  for (const TEntry& entry : std::as_const(m_entries)) {
    // Compares addresses, so the loop must walk m_entries itself and not a copy.
    const bool visible = shown.contains(&entry);
    if (visible) {
      const QSize hint = entry.widget->sizeHint();
      x += &entry == shown.first() ? 0 : entry.gapBefore;
      entry.widget->setGeometry(x, std::max(0, (height() - hint.height()) / 2), hint.width(),
                                std::min(hint.height(), std::max(1, height())));
      x += hint.width();
    }
    entry.widget->setVisible(visible);
  }
  m_fitting = false;
}

bool TStatusIndicatorRow::event(QEvent* event)
{
  // An indicator's new text may need more room, or leave some.
  if (event->type() == QEvent::LayoutRequest) {
    // Tells the bar about the new hint; Fit then makes do with the present width until the bar
    // resizes the row.
    updateGeometry();
    Fit();
  }
  return QWidget::event(event);
}

void TStatusIndicatorRow::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  Fit();
}

void TStatusIndicatorRow::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  Fit();
}
