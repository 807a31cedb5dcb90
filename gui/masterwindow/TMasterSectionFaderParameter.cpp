#include "gui/masterwindow/TMasterSectionFaderParameter.h"

#include "engine/remote/TRemoteControlManager.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/masterwindow/TSlider.h"
#include "gui/masterwindow/TWindow.h"

#include <algorithm>
#include <cmath>

namespace MasterSection {

namespace {

constexpr int kStandardZeroDbPosition = 7618;

int ZeroDbPosition()
{
  const TLevelSliderHost* host = TLevelSliderHost::Instance();
  return host ? host->ZeroDbPosition() : kStandardZeroDbPosition;
}

TSlider* FaderOf(int channel)
{
  TWindow* window = TWindow::Instance();
  if (!window || !window->Frame() || channel < 0 || channel >= 8)
    return nullptr;
  return window->Frame()->Channel(channel)->Fader();
}

} // namespace

double RemoteValueOfFaderPosition(int position)
{
  const int z = ZeroDbPosition();
  if (position == z)
    return 0.5;
  if (position < z)
    return position * 0.5 / z;
  return (position - z) * 0.5 / (10000 - z) + 0.5;
}

int FaderPositionOfRemoteValue(double value)
{
  const int z = ZeroDbPosition();
  if (value == 0.5)
    return z;
  const double exact = value <= 0.5 ? z * 2 * value : (10000 - z) * 2 * (value - 0.5) + z;
  return int(std::lround(exact));
}

} // namespace MasterSection

void TMasterSectionFaderControllableParameter::OnAbsoluteChange(double value)
{
  if (MasterSection::TSlider* fader = MasterSection::FaderOf(m_channel))
    fader->setValue(MasterSection::FaderPositionOfRemoteValue(value));
}

double TMasterSectionFaderControllableParameter::GetNormalizedValue() const
{
  const MasterSection::TSlider* fader = MasterSection::FaderOf(m_channel);
  return fader ? MasterSection::RemoteValueOfFaderPosition(fader->value()) : -1;
}

void TMasterSectionFaderControllableParameter::OnStepChange(double direction, int modifier)
{
  double step = 0;
  switch (modifier) {
  case kFineStep:
    step = 0.001;
    break;
  case kNormalStep:
    step = 0.01;
    break;
  case kCoarseStep:
    step = 0.05;
    break;
  default:
    return;
  }
  const double current = GetNormalizedValue();
  if (current < 0)
    return;
  OnAbsoluteChange(std::clamp(current + (direction < 0 ? -step : step), 0.0, 1.0));
}

namespace {

// Carries a registered fader parameter's changes to the fader of its channel.
class TMasterSectionFaders : public IControllableParameterProxy
{
public:
  void StepChange(TControllableParameter& parameter, EChangeModifier modifier, double step) override
  {
    TMasterSectionFaderControllableParameter(parameter.Index()).OnStepChange(step, int(modifier));
  }
  void AbsoluteChange(TControllableParameter& parameter, double value) override
  {
    TMasterSectionFaderControllableParameter(parameter.Index()).OnAbsoluteChange(value);
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    return TMasterSectionFaderControllableParameter(parameter.Index()).GetNormalizedValue();
  }
};

TMasterSectionFaders g_faders;

} // namespace

void AttachRemoteMasterSectionFaders(TRemoteControlManager& manager)
{
  const QString key = QString::fromLatin1(TMasterSectionFaderControllableParameter::kContext) +
                      QString::fromLatin1(TMasterSectionFaderControllableParameter::kName);
  for (const auto& parameter : manager.Parameters())
    if (parameter->Key() == key)
      parameter->SetOwner(&g_faders);
}
