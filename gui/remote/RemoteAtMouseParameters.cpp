#include "gui/remote/RemoteAtMouseParameters.h"

#include "engine/remote/RemoteControlSettings.h"
#include "engine/remote/TControllableParameter.h"
#include "gui/appkit/TNumericEditControl.h"

#include <QApplication>
#include <QCursor>
#include <QWheelEvent>

#include <cmath>

namespace {

TNumericEditControl* FocusedNumericField()
{
  auto* field = qobject_cast<TNumericEditControl*>(QApplication::focusWidget());
  return field && field->isEnabled() && field->isVisible() && !field->isReadOnly() ? field : nullptr;
}

// The knob's steps as a horizontal wheel, whose turn to the right is a
// negative delta: Shift makes them ten times larger, Alt ten times smaller
// (and turns the other way, as Alt with a wheel does).
void TurnWheel(QWidget& widget, EChangeModifier modifier, double step)
{
  if (modifier == EChangeModifier::kCoarse)
    step *= 10;
  else if (modifier == EChangeModifier::kFine)
    step /= 10;
  const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
  if (keys & Qt::ShiftModifier)
    step *= 10;
  else if (keys & Qt::AltModifier)
    step /= 10;
  int delta = int(std::trunc(step * -120));
  if (keys & Qt::AltModifier)
    delta = -delta;
  if (delta == 0)
    return;
  if (QWidget* popup = QApplication::activePopupWidget())
    popup->close();
  if (widget.focusPolicy() & Qt::WheelFocus)
    widget.setFocus(Qt::MouseFocusReason);
  const QPoint global = QCursor::pos();
  QWheelEvent wheel(widget.mapFromGlobal(global), global, QPoint(), QPoint(delta, 0), Qt::NoButton, keys,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &wheel);
}

class TAtMouseParameters : public IControllableParameterProxy
{
public:
  void StepChange(TControllableParameter& parameter, EChangeModifier modifier, double step) override
  {
    if (parameter.Name() != QLatin1String("EditItemAtMouse"))
      return;
    const TRemoteControlSettings& settings = RemoteControlSettings::Current();
    if (TNumericEditControl* field = settings.knobEditsNumericControls ? FocusedNumericField() : nullptr) {
      const double scaled = modifier == EChangeModifier::kCoarse ? step * 10 : step;
      field->StepAtCursor(int(std::lround(scaled)));
      return;
    }
    QWidget* widget = settings.knobEmulatesMouseWheel ? QApplication::widgetAt(QCursor::pos()) : nullptr;
    if (widget && widget->isEnabled() && widget->isVisible())
      TurnWheel(*widget, modifier, step);
  }
  void AbsoluteChange(TControllableParameter& parameter, double) override
  {
    if (parameter.Name() != QLatin1String("SetDefValueAtMouse"))
      return;
    if (TNumericEditControl* field = FocusedNumericField())
      field->SetInitValue(field->DefaultValue());
  }
};

} // namespace

IControllableParameterProxy& AtMouseParameters()
{
  static TAtMouseParameters parameters;
  return parameters;
}
