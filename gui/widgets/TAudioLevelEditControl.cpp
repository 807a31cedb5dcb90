/*
 * Shows a level in decibels while callers pass and read a linear gain. SetGain converts with
 * GainToDb on the way in, GetGain converts back with DbToGain, and the delegate places the same
 * field into item views.
 */
#include "gui/widgets/TAudioLevelEditControl.h"

#include "model/audio/LevelMath.h"

#include <QSignalBlocker>

#include <cmath>

TAudioLevelEditControl::TAudioLevelEditControl(QWidget* parent) : TDecimalNumberEditControl(parent)
{
  // Gains from the floor up to as much above 0 dB.
  SetMinMax(kFloorDb, -kFloorDb);
  SetSuffix(QStringLiteral("dB"));
  SetDecimals(2);
  SetSigned(true);
  SetDefaultValue(0);
  const QSignalBlocker blocker(this);
  SetInitValue(0);
}

void TAudioLevelEditControl::SetGain(double gain, int decimals)
{
  double dB = GainToDb(gain, kFloorDb);
  if (decimals >= 0) {
    // With decimals at 2 the scale is 100, so -6.0206 dB becomes -6.02 dB.
    const double scale = std::pow(10.0, decimals);
    dB = std::round(dB * scale) / scale;
  }
  SetInitValue(dB);
}

double TAudioLevelEditControl::GetGain() const
{
  return DbToGain(GetSafeValue());
}

TNumericEditControl* TAudioLevelEditDelegate::CreateEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                           const QModelIndex&) const
{
  auto* editor = new TAudioLevelEditControl(parent);
  ApplyEditorLook(editor);
  return editor;
}
