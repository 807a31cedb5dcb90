#include "gui/themes/ThemeFollowing.h"

#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/themes/DisplayThemes.h"

namespace {

// A set follows only while it shows the look the application showed.
void FollowMontageTheme(int previous, int current)
{
  if (CurrentMontageTheme() != previous)
    return;
  SetCurrentMontageTheme(current);
  ShowIfFailed(ApplyMontageStylePreset(current));
}

void FollowWaveTheme(int previous, int current)
{
  if (CurrentWaveTheme() != previous)
    return;
  SetCurrentWaveTheme(current);
  ShowIfFailed(ApplyWaveStylePreset(current));
}

// Every open montage would take its clip colours from the set again; the
// program opens no montage so far.
void RefreshOpenMontageColors() {}

void TellTheViews()
{
  TAppSignals& appSignals = TAppSignals::Instance();
  emit appSignals.SignalUpdatedWaveStyleCondition();
  emit appSignals.SignalUpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
}

} // namespace

int ChangeApplicationTheme(TGuiApplication& application, int newTheme)
{
  const int previous = application.TGuiApplication::ChangeTheme(newTheme);
  if (previous == -1)
    return -1;
  FollowMontageTheme(previous, newTheme);
  RefreshOpenMontageColors();
  emit TAppSignals::Instance().SignalUpdatedMontageColors();
  FollowWaveTheme(previous, newTheme);
  TellTheViews();
  return previous;
}

void EditApplicationTheme(TGuiApplication& application)
{
  application.TGuiApplication::OnEditedTheme();
  RefreshOpenMontageColors();
  emit TAppSignals::Instance().SignalUpdatedMontageColors();
  TellTheViews();
}
