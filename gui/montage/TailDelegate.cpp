/*
 * Edits a frame count as seconds: the editor's bounds and value are divided by the rate, and the
 * result is multiplied by it again. All three methods must use the same Rate().
 */
#include "gui/montage/TailDelegate.h"

#include "framework/appkit/TTableModel.h"

#include <QDoubleSpinBox>

TTailDelegate::TTailDelegate(int sampleRate, QObject* parent)
    : QStyledItemDelegate(parent), m_rate(sampleRate)
{
}

QWidget* TTailDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
  auto* editor = new QDoubleSpinBox(parent);
  // Three decimals make the finest step a millisecond, 44.1 frames at 44100.
  editor->setDecimals(3);
  editor->setSuffix(QStringLiteral(" s"));
  editor->setRange(index.data(TTableModel::kEditorMinimumRole).toDouble() / Rate(),
                   index.data(TTableModel::kEditorMaximumRole).toDouble() / Rate());
  return editor;
}

void TTailDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  if (auto* box = qobject_cast<QDoubleSpinBox*>(editor))
    box->setValue(index.data(Qt::EditRole).toDouble() / Rate());
}

void TTailDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
  // At 44100, 1.5 s goes to the model as 66150 frames.
  if (auto* box = qobject_cast<QDoubleSpinBox*>(editor))
    model->setData(index, box->value() * Rate(), Qt::EditRole);
}
