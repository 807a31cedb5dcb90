/*
 * Edits numeric cells of an item view with a TNumericEditControl. The view asks for an editor,
 * which takes its look from the view and its limits from the index; setEditorData then fills it,
 * and the end of editing commits it through setModelData.
 */
#include "gui/appkit/TNumericEditDelegate.h"

#include "gui/appkit/TNumericEditControl.h"

#include <QAbstractItemView>

TNumericEditDelegate::TNumericEditDelegate(QAbstractItemView* view, QObject* parent)
    : QStyledItemDelegate(parent), m_view(view)
{
}

QWidget* TNumericEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
  return ConnectEditor(CreateEditor(parent, option, index), index);
}

TNumericEditControl* TNumericEditDelegate::CreateEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                        const QModelIndex&) const
{
  auto* editor = new TNumericEditControl(parent);
  ApplyEditorLook(editor);
  return editor;
}

void TNumericEditDelegate::ApplyEditorLook(TNumericEditControl* editor) const
{
  editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The view is optional; without one the editor keeps its own palette.
  if (m_view)
    editor->setPalette(m_view->palette());
  // This also runs Redefine, so the definition of a subclass editor is built here.
  editor->SetSubFieldsOnFocusOnly(false);
}

QWidget* TNumericEditDelegate::ConnectEditor(TNumericEditControl* editor, const QModelIndex& index) const
{
  if (!editor)
    return nullptr;
  const QVariant minimum = index.data(kEditorMinimumRole);
  const QVariant maximum = index.data(kEditorMaximumRole);
  // A limit that is missing keeps the editor's own: with only a minimum of 0 given, the maximum
  // stays as it was. The limits are set before the data arrives, so the cell's value is clamped to
  // them.
  if (minimum.isValid() || maximum.isValid())
    editor->SetMinMax(minimum.isValid() ? minimum.toDouble() : editor->Minimum(),
                      maximum.isValid() ? maximum.toDouble() : editor->Maximum());
  // The signal is not const but editors are created in const methods, hence the cast. This commits
  // the value without closing the editor.
  connect(editor, &QLineEdit::editingFinished, this,
          [this, editor] { emit const_cast<TNumericEditDelegate*>(this)->commitData(editor); });
  return editor;
}

void TNumericEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  // Data that does not convert to a number shows as 0, clamped to the limits.
  if (auto* control = qobject_cast<TNumericEditControl*>(editor))
    control->SetInitValue(index.data(Qt::EditRole).toDouble());
}

void TNumericEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
  // Reads the text rather than the last shown value, so input still being typed is stored too;
  // unreadable text gives the last good value.
  if (auto* control = qobject_cast<TNumericEditControl*>(editor))
    model->setData(index, control->GetSafeValue(), Qt::EditRole);
}
