#include "gui/themes/ThemeAnswers.h"

#include "framework/shell/DisplayThemeHook.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/themes/DisplayThemes.h"

#include <QtGlobal>

// Outside any namespace, as the resource system asks.
static void InitFactoryStyles()
{
  Q_INIT_RESOURCE(FactoryStyles);
}

namespace {

class TDisplayThemeAnswer : public IDisplayThemeHook
{
public:
  void FollowMontageTheme(int previous, int current) override
  {
    if (CurrentMontageTheme() != previous)
      return;
    SetCurrentMontageTheme(current);
    ShowIfFailed(ApplyMontageStylePreset(current));
  }
  void FollowWaveTheme(int previous, int current) override
  {
    if (CurrentWaveTheme() != previous)
      return;
    SetCurrentWaveTheme(current);
    ShowIfFailed(ApplyWaveStylePreset(current));
  }
  // No montage is open yet: montages do not exist in the program so far.
  void RefreshOpenMontageColors() override {}
};

} // namespace

void InitFactoryStyleResources()
{
  InitFactoryStyles();
}

void InstallThemeAnswers()
{
  InitFactoryStyleResources();
  RegisterThemeSetting();
  static TDisplayThemeAnswer answer;
  g_displayThemeHook.Install(&answer);
}

void RemoveThemeAnswers()
{
  g_displayThemeHook.Install(nullptr);
}
