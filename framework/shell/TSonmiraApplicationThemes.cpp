#include "framework/shell/DisplayThemeHook.h"
#include "framework/shell/TSonmiraApplication.h"

THook<IDisplayThemeHook> g_displayThemeHook("framework/shell: display styles and themes");

int TSonmiraApplication::ChangeTheme(int newTheme)
{
  const int previous = TGuiApplication::ChangeTheme(newTheme);
  if (previous == -1)
    return -1;
  // A set follows only while it shows the look the application showed.
  g_displayThemeHook->FollowMontageTheme(previous, newTheme);
  g_displayThemeHook->RefreshOpenMontageColors();
  emit SignalUpdatedMontageColors();
  g_displayThemeHook->FollowWaveTheme(previous, newTheme);
  emit SignalUpdatedWaveStyleCondition();
  emit SignalUpdatedWaveStyle(kChangeStyle);
  return previous;
}

void TSonmiraApplication::OnEditedTheme()
{
  TGuiApplication::OnEditedTheme();
  g_displayThemeHook->RefreshOpenMontageColors();
  emit SignalUpdatedMontageColors();
  emit SignalUpdatedWaveStyleCondition();
  emit SignalUpdatedWaveStyle(kChangeStyle);
}
