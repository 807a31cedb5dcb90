#include "gui/appkit/TLineEditItemDelegate.h"

#include <QLineEdit>

QWidget* TLineEditItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const
{
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  return editor;
}

void TLineEditItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setText(index.data(Qt::EditRole).toString());
}

void TLineEditItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    model->setData(index, line->text(), Qt::EditRole);
}
