/*
 * These functions read and set the current entry of a combo box through its item data, not its
 * text. The two typed selectors pass through SelectFromVariant, so they share its search and its
 * result.
 */
#include "platform/zid/ComboBox.h"

#include <QComboBox>

namespace ComboBox {

int GetSelectedInt(const QComboBox* combo, int defaultValue)
{
  if (!combo || combo->currentIndex() < 0)
    return defaultValue;
  bool ok = false;
  // The conversion decides, not the stored type: the text "12" gives 12, while "abc" or an entry
  // without data gives the default.
  const int value = combo->currentData().toInt(&ok);
  return ok ? value : defaultValue;
}

QByteArray GetSelectedBA(const QComboBox* combo)
{
  if (!combo || combo->currentIndex() < 0)
    return QByteArray();
  return combo->currentData().toByteArray();
}

bool SelectFromVariant(QComboBox* combo, const QVariant& value)
{
  if (!combo)
    return false;
  // With duplicate data the first matching entry is found.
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

void AdjustToContents(QComboBox* combo)
{
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo->adjustSize();
}

void NoInsert(QComboBox* combo)
{
  combo->setInsertPolicy(QComboBox::NoInsert);
}

} // namespace ComboBox
