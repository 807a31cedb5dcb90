#pragma once

#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TNumericEditDelegate.h"

// A level in decibels that takes and gives linear gains, with a floor of
// -144 dB.
class TAudioLevelEditControl : public TDecimalNumberEditControl
{
  Q_OBJECT
public:
  static constexpr double kFloorDb = -144;

  explicit TAudioLevelEditControl(QWidget* parent = nullptr);

  // The gain as decibels, rounded to that many decimals when decimals is 0
  // or more, as the initial value.
  void SetGain(double gain, int decimals = -1);
  double GetGain() const;
};

// Edits levels of an item view in place.
class TAudioLevelEditDelegate : public TNumericEditDelegate
{
  Q_OBJECT
public:
  using TNumericEditDelegate::TNumericEditDelegate;

protected:
  TNumericEditControl* CreateEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const override;
};
