#pragma once

#include "gui/appkit/TNumericEditDelegate.h"
#include "gui/widgets/TTimeEditControl.h"

// Edits times of an item view with a time edit control that follows a
// time-format supplier (the markers windows use the position context, the
// montage effects window the range context for durations).
class TTimeEditDelegate : public TNumericEditDelegate
{
  Q_OBJECT
public:
  TTimeEditDelegate(QAbstractItemView* view, TTimeEditControl::ETimeContext context,
                    TTimeFormatSupplier* supplier, QObject* parent = nullptr);

protected:
  TNumericEditControl* CreateEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const override;

private:
  TTimeFormatSupplier* m_supplier;
  TTimeEditControl::ETimeContext m_context;
};
