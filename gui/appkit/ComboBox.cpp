/*
 * Reads, fills and selects combo box entries by their item data instead of their position, and
 * draws separators in the popup. The selecting functions all come down to SelectFromVariant, which
 * SetItemsInt also uses to restore the choice after a refill. Reading and selecting accept a null
 * combo; the functions that fill or set up a box need a real one.
 */
#include "gui/appkit/ComboBox.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ComboBox {

int GetSelectedInt(const QComboBox* combo, int defaultValue)
{
  if (!combo || combo->currentIndex() < 0)
    return defaultValue;
  bool ok = false;
  // Data that does not convert gives the default: the text "12" yields 12, while "abc" or an entry
  // without data yields defaultValue.
  const int value = combo->currentData().toInt(&ok);
  return ok ? value : defaultValue;
}

QByteArray GetSelectedBA(const QComboBox* combo)
{
  if (!combo || combo->currentIndex() < 0)
    return QByteArray();
  return combo->currentData().toByteArray();
}

TString<char> GetSelectedAString(const QComboBox* combo)
{
  return TString<char>(GetSelectedBA(combo).toStdString());
}

bool HasIntValue(const QComboBox* combo, int value)
{
  return combo && combo->findData(value) >= 0;
}

void SetItemsInt(QComboBox* combo, const QList<QPair<QString, int>>& items)
{
  // Has to be read before clear(), which drops the current entry.
  const QVariant current = combo->currentData();
  // Holds back the combo's signals to the end of the function, so listeners do not hear of the
  // refill, nor of a selection that changed through it. A caller that depends on the new value has
  // to read it afterwards.
  const QSignalBlocker blocker(combo);
  combo->clear();
  for (const auto& [text, value] : items)
    combo->addItem(text, value);
  // If 3 was current and the new entries carry 1 and 2, the first becomes current; an empty list
  // leaves no selection.
  if (!current.isValid() || !SelectFromVariant(combo, current))
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void SortAndSetItemsInt(QComboBox* combo, QList<QPair<QString, int>> items)
{
  // Entries that compare equal in the user's language keep the order they were given in.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return QString::localeAwareCompare(a.first, b.first) < 0;
  });
  SetItemsInt(combo, items);
}

void SetItemData(QComboBox* combo, int index, const QVariant& value)
{
  if (index >= 0 && index < combo->count())
    combo->setItemData(index, value);
}

bool SelectFromVariant(QComboBox* combo, const QVariant& value)
{
  if (!combo)
    return false;
  // The first entry with equal data wins when several share it.
  const int index = combo->findData(value);
  if (index < 0)
    return false;
  combo->setCurrentIndex(index);
  return true;
}

bool SelectFromInt(QComboBox* combo, int value)
{
  return SelectFromVariant(combo, value);
}

bool SelectFromBA(QComboBox* combo, const QByteArray& value)
{
  return SelectFromVariant(combo, value);
}

void AddLineSeparator(QComboBox* combo)
{
  combo->insertSeparator(combo->count());
}

namespace {

// Draws the rows that insertSeparator marked as a thin line.
class TSeparatorDelegate : public QStyledItemDelegate
{
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static bool IsSeparator(const QModelIndex& index)
  {
    // insertSeparator leaves this text in the accessible description of its row, which is how such
    // a row is told from a normal one.
    return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    if (!IsSeparator(index))
      return QStyledItemDelegate::paint(painter, option, index);
    const int y = option.rect.center().y();
    // The painter is shared with the other rows, so the pen must be restored.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.left() + 4, y, option.rect.right() - 4, y);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    // Five pixels high, and no width of its own, so a separator never widens the popup.
    return IsSeparator(index) ? QSize(0, 5) : QStyledItemDelegate::sizeHint(option, index);
  }
};

} // namespace

void AddCustomSeparatorSupport(QComboBox* combo)
{
  // The combo is the delegate's parent and deletes it.
  combo->setItemDelegate(new TSeparatorDelegate(combo));
}

void AdjustToContents(QComboBox* combo)
{
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The policy alone acts at the next layout; adjustSize resizes the box at once.
  combo->adjustSize();
}

void NoInsert(QComboBox* combo)
{
  combo->setInsertPolicy(QComboBox::NoInsert);
}

} // namespace ComboBox
