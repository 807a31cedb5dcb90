/*
 * Supplies the in-cell editors for a clip's gain and ISRC. For the gain, createEditor asks the
 * model for a start value and passes each change straight back to it. setModelData then writes the
 * final value through setData, and destroyEditor tells the model that editing is over, committed
 * or not.
 */
#include "gui/montage/ClipListDelegates.h"

#include "gui/montage/TClipListModel.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

TClipGainDelegate::TClipGainDelegate(TClipListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QWidget* TClipGainDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
  double value = 0;
  if (!m_model.PrepareGainEditor(index.row(), &value))
    return nullptr;
  auto* editor = new QDoubleSpinBox(parent);
  editor->setDecimals(3);
  editor->setRange(-60.0, 60.0);
  editor->setSuffix(QStringLiteral(" dB"));
  // Set after the range, which would clamp it, and before the connect, so that filling in the
  // start value does not reach EditorValueChanged as a user's change.
  editor->setValue(value);
  // The clip plays at the edited gain at once; the commit records one step.
  connect(editor, QOverload<double>::of(&QDoubleSpinBox::valueChanged), &m_model,
          [model = &m_model](double dB) { model->EditorValueChanged(dB); });
  return editor;
}

// Views call this again when the cell's data changes under an open editor; the base version would
// overwrite the value being turned.
void TClipGainDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
  // The editor starts from the gain the clip had when it opened.
}

void TClipGainDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
  if (auto* box = qobject_cast<QDoubleSpinBox*>(editor))
    model->setData(index, box->value(), Qt::EditRole);
}

void TClipGainDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
  m_model.EditorClosed();
  QStyledItemDelegate::destroyEditor(editor, index);
}

QWidget* TIsrcDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
  auto* editor = new QLineEdit(parent);
  editor->setInputMask(QLatin1String(kInputMask));
  return editor;
}
