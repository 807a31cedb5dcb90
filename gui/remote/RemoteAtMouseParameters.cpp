#include "gui/remote/RemoteAtMouseParameters.h"

#include "engine/processing/TPluginUi.h"
#include "engine/remote/RemoteControlSettings.h"
#include "engine/remote/TRemoteControlManager.h"
#include "gui/appkit/TNumericEditControl.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>
#include <optional>

namespace {

const IRemotePluginWindows* g_pluginWindows = nullptr;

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

// While a modal window is up, only what lies in it may be turned: the
// windows below it take no input from the user either.
bool WidgetCanBeChanged(const QWidget& widget)
{
  const QWidget* modal = QApplication::activeModalWidget();
  return !modal || widget.window() == modal;
}

// A plug-in parameter's whole range is the setting's number of steps; the
// coarse and fine changes are ten times that and a tenth of it.
double PluginStep(double step, EChangeModifier modifier)
{
  step /= RemoteControlSettings::Current().stepsPerQbxParameterRange;
  if (modifier == EChangeModifier::kCoarse)
    return step * 10;
  if (modifier == EChangeModifier::kFine)
    return step / 10;
  return step;
}

// What the knob acts on: chosen anew at every change unless the lock keeps
// it on the target it had.
class TAtMouseParameters : public QObject, public IParametersAtMouse
{
public:
  explicit TAtMouseParameters(TRemoteControlManager& manager) : m_manager(manager) {}

  void StepChange(TControllableParameter& parameter, EChangeModifier modifier, double step) override
  {
    if (parameter.Name() != QLatin1String("EditItemAtMouse") || SelectTarget(false) == ESelection::kNone)
      return;
    if (auto* field = NumericField()) {
      const double scaled = modifier == EChangeModifier::kCoarse ? step * 10 : step;
      field->StepAtCursor(int(std::lround(scaled)));
    } else if (TPluginUi* editor = PluginEditor()) {
      editor->StepParameter(m_parameterId, PluginStep(step, modifier));
    } else if (m_kind == ETarget::kWidget && m_target && m_target->isEnabled() && m_target->isVisible() &&
               WidgetCanBeChanged(*m_target) && RemoteControlSettings::Current().knobEmulatesMouseWheel) {
      TurnWheel(*m_target, modifier, step);
    }
  }
  void AbsoluteChange(TControllableParameter& parameter, double value) override
  {
    const QString& name = parameter.Name();
    if (name == QLatin1String("LockParamAtMouse")) {
      ToggleLock();
    } else if (name == QLatin1String("SetDefValueAtMouse")) {
      if (SelectTarget(false) == ESelection::kNone)
        return;
      if (auto* field = NumericField())
        field->SetInitValue(field->DefaultValue());
    } else if (name == QLatin1String("EditItemAtMouse") && SelectTarget(false) != ESelection::kNone) {
      if (TPluginUi* editor = PluginEditor())
        editor->SetParameterValue(m_parameterId, value);
    }
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    if (parameter.Name() == QLatin1String("LockParamAtMouse"))
      return m_lock ? 1.0 : 0.0;
    return -1;
  }

  // Over the target the knob is locked on (or over nothing) the lock goes;
  // over another plug-in parameter or widget it moves there. A numeric
  // field is not locked on: the focus chooses it anyway.
  void ToggleLock() override
  {
    if (SelectTarget(true) != ESelection::kOther)
      SetLock(std::nullopt);
    else if (m_kind == ETarget::kPluginParameter || m_kind == ETarget::kWidget)
      SetLock(Identity());
  }

private:
  enum class ETarget
  {
    kNone,
    kNumericField,
    kPluginParameter,
    kWidget,
  };
  enum class ESelection
  {
    kNone,
    kLocked,
    kOther,
  };
  // A target within the running program, for the lock to recognise.
  struct TIdentity
  {
    ETarget kind = ETarget::kNone;
    const QObject* object = nullptr;
    QByteArray parameterId;
    bool operator==(const TIdentity& other) const = default;
  };

  TIdentity Identity() const { return {m_kind, m_target.data(), m_parameterId}; }

  TNumericEditControl* NumericField() const
  {
    auto* field = m_kind == ETarget::kNumericField ? qobject_cast<TNumericEditControl*>(m_target) : nullptr;
    return field && field->isEnabled() && field->isVisible() && !field->isReadOnly() ? field : nullptr;
  }
  TPluginUi* PluginEditor() const
  {
    if (m_kind != ETarget::kPluginParameter || !m_target || !g_pluginWindows || !m_target->isEnabled() ||
        !m_target->isVisible())
      return nullptr;
    return g_pluginWindows->EditorOf(m_target);
  }

  void SetTarget(ETarget kind, QWidget* target, const QByteArray& parameterId = {})
  {
    m_kind = kind;
    m_target = target;
    m_parameterId = parameterId;
    // A locked window or widget that goes takes the lock with it.
    if (kind == ETarget::kPluginParameter || kind == ETarget::kWidget)
      connect(target, &QObject::destroyed, this, &TAtMouseParameters::PotentialUnlock, Qt::UniqueConnection);
  }

  // The focused numeric field first (as the option allows), then the
  // parameter under the mouse in a plug-in window whose editor finds it,
  // then the numeric field or, as the option allows, the widget under the
  // mouse.
  ESelection SelectTarget(bool force)
  {
    if (!force && m_lock && m_kind != ETarget::kNone && m_target)
      return ESelection::kLocked;
    SetTarget(ETarget::kNone, nullptr);
    const TRemoteControlSettings& settings = RemoteControlSettings::Current();
    if (TNumericEditControl* field = settings.knobEditsNumericControls ? FocusedNumericField() : nullptr) {
      SetTarget(ETarget::kNumericField, field);
      return ESelection::kOther;
    }
    const QPoint cursor = QCursor::pos();
    QWidget* atCursor = QApplication::widgetAt(cursor);
    QWidget* window = atCursor ? atCursor->window() : QApplication::topLevelAt(cursor);
    if (!window || !window->isEnabled())
      return ESelection::kNone;
    const bool pluginWindow = g_pluginWindows && g_pluginWindows->IsPluginWindow(window);
    if (pluginWindow && !g_pluginWindows->EditorOf(window))
      return ESelection::kNone;
    if (pluginWindow && g_pluginWindows->FindsParametersByPosition(window)) {
      const QByteArray id = g_pluginWindows->ParameterAt(window, cursor, atCursor);
      if (id.isEmpty())
        return ESelection::kNone;
      SetTarget(ETarget::kPluginParameter, window, id);
    } else if (atCursor && atCursor->isEnabled()) {
      if (auto* field = qobject_cast<TNumericEditControl*>(atCursor))
        SetTarget(ETarget::kNumericField, field);
      else if (settings.knobEmulatesMouseWheel)
        SetTarget(ETarget::kWidget, atCursor);
    }
    if (m_kind == ETarget::kNone)
      return ESelection::kNone;
    return m_lock && *m_lock == Identity() ? ESelection::kLocked : ESelection::kOther;
  }

  void SetLock(std::optional<TIdentity> lock)
  {
    m_lock = std::move(lock);
    m_manager.NotifyParameterValue(Remote::kGlobalContext, QStringLiteral("LockParamAtMouse"), 0,
                                   m_lock ? 1.0 : 0.0);
  }

  // A window or widget that was a target goes (a widget tells it before
  // its guards clear).
  void PotentialUnlock(QObject* gone)
  {
    if (!m_lock)
      return;
    const bool alive =
        m_target && m_target != gone &&
        (m_kind == ETarget::kPluginParameter ||
         (m_kind == ETarget::kWidget && RemoteControlSettings::Current().knobEmulatesMouseWheel));
    if (alive)
      return;
    SetTarget(ETarget::kNone, nullptr);
    SetLock(std::nullopt);
  }

  TRemoteControlManager& m_manager;
  ETarget m_kind = ETarget::kNone;
  QPointer<QWidget> m_target;
  QByteArray m_parameterId;
  std::optional<TIdentity> m_lock;
};

} // namespace

void SetRemotePluginWindows(const IRemotePluginWindows* windows)
{
  g_pluginWindows = windows;
}

std::unique_ptr<IParametersAtMouse> MakeParametersAtMouse(TRemoteControlManager& manager)
{
  return std::make_unique<TAtMouseParameters>(manager);
}
