/*
 * Builds the cell editor for times: a TTimeEditControl given the delegate's context and joined to
 * its supplier.
 */
#include "gui/widgets/TTimeEditDelegate.h"

TTimeEditDelegate::TTimeEditDelegate(QAbstractItemView* view, TTimeEditControl::ETimeContext context,
                                     TTimeFormatSupplier* supplier, QObject* parent)
    : TNumericEditDelegate(view, parent), m_supplier(supplier), m_context(context)
{
}

TNumericEditControl* TTimeEditDelegate::CreateEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                     const QModelIndex&) const
{
  auto* editor = new TTimeEditControl(parent);
  // Context comes before supplier, so it is already in place when the control is connected.
  editor->SetTimeContext(m_context);
  editor->ConnectToSupplier(m_supplier);
  ApplyEditorLook(editor); // an editor always shows its sub-fields
  return editor;
}
