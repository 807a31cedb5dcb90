/*
 * Edits cells through a QLineEdit: the view has it created, filled from the edit role, and its
 * text written back to that same role.
 */
#include "gui/appkit/TLineEditItemDelegate.h"

#include <QAbstractItemView>
#include <QLineEdit>

QWidget* TLineEditItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const
{
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  // The editor sits on the view's viewport.
  if (auto* view = qobject_cast<QAbstractItemView*>(parent ? parent->parentWidget() : nullptr)) {
    QString name;
    // The slot answers through the reference, so it must be connected directly and fill the name
    // before emit returns.
    emit SignalWantObjectName(view, index, name);
    if (!name.isEmpty())
      editor->setObjectName(name);
  }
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
