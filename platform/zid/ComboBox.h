#pragma once

#include <QByteArray>
#include <QVariant>

class QComboBox;

// Helpers for combo boxes whose entries carry their value as item data.
namespace ComboBox {

// The current entry's data as a number or bytes; the default without a
// current entry or with data of another kind.
int GetSelectedInt(const QComboBox* combo, int defaultValue = -1);
QByteArray GetSelectedBA(const QComboBox* combo);

// Makes the entry with that data current; false (selection unchanged) when
// no entry has it.
bool SelectFromInt(QComboBox* combo, int value);
bool SelectFromVariant(QComboBox* combo, const QVariant& value);
bool SelectFromBA(QComboBox* combo, const QByteArray& value);

// A separator line after the last entry.
void AddLineSeparator(QComboBox* combo);
// Widens the box so that its longest entry shows.
void AdjustToContents(QComboBox* combo);
// The user's text never becomes a new entry of an editable box.
void NoInsert(QComboBox* combo);

} // namespace ComboBox
