/*
 * Carries a changed or edited theme on to the montage and wave displays. The base class acts
 * first; then the open montages are refreshed through the hook before the signals announce the new
 * colors and wave style.
 */
#include "framework/runtime/TAppSignals.h"
#include "framework/shell/DisplayThemeHook.h"
#include "framework/shell/TSonmiraApplication.h"

THook<IDisplayThemeHook> g_displayThemeHook("framework/shell: display styles and themes");

int TSonmiraApplication::ChangeTheme(int newTheme)
{
  const int previous = TGuiApplication::ChangeTheme(newTheme);
  // On -1 from the base class nothing is followed or announced, and the caller gets the same -1.
  if (previous == -1)
    return -1;
  // A set follows only while it shows the look the application showed.
  g_displayThemeHook->FollowMontageTheme(previous, newTheme);
  g_displayThemeHook->RefreshOpenMontageColors();
  emit TAppSignals::Instance().SignalUpdatedMontageColors();
  g_displayThemeHook->FollowWaveTheme(previous, newTheme);
  emit TAppSignals::Instance().SignalUpdatedWaveStyleCondition();
  emit TAppSignals::Instance().SignalUpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
  return previous;
}

// Unlike ChangeTheme, there is no pair of old and new theme here, so no set is asked to follow.
void TSonmiraApplication::OnEditedTheme()
{
  TGuiApplication::OnEditedTheme();
  g_displayThemeHook->RefreshOpenMontageColors();
  emit TAppSignals::Instance().SignalUpdatedMontageColors();
  emit TAppSignals::Instance().SignalUpdatedWaveStyleCondition();
  emit TAppSignals::Instance().SignalUpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
}
