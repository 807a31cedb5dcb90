#pragma once

#include "foundation/core/TString.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QComboBox;

// Helpers for combo boxes whose entries carry their value as item data.
namespace ComboBox {

// The current entry's data as a number or bytes; the default without a
// current entry or with data of another kind.
int GetSelectedInt(const QComboBox* combo, int defaultValue = -1);
QByteArray GetSelectedBA(const QComboBox* combo);
// The current entry's data as an 8-bit text.
TString<char> GetSelectedAString(const QComboBox* combo);
bool HasIntValue(const QComboBox* combo, int value);

// Replaces the entries by texts with numbers, keeping the current number
// when it is still there; the sorted form orders the entries by their text.
void SetItemsInt(QComboBox* combo, const QList<QPair<QString, int>>& items);
void SortAndSetItemsInt(QComboBox* combo, QList<QPair<QString, int>> items);
void SetItemData(QComboBox* combo, int index, const QVariant& value);

// Makes the entry with that data current; false (selection unchanged) when
// no entry has it.
bool SelectFromInt(QComboBox* combo, int value);
bool SelectFromVariant(QComboBox* combo, const QVariant& value);
bool SelectFromBA(QComboBox* combo, const QByteArray& value);

// A separator line after the last entry.
void AddLineSeparator(QComboBox* combo);
// Lets the popup of a combo with its own list view draw the separators
// that AddLineSeparator adds.
void AddCustomSeparatorSupport(QComboBox* combo);
// Widens the box so that its longest entry shows.
void AdjustToContents(QComboBox* combo);
// The user's text never becomes a new entry of an editable box.
void NoInsert(QComboBox* combo);

} // namespace ComboBox
