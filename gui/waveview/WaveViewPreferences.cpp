#include "gui/waveview/WaveViewPreferences.h"

#include "framework/shell/TSonmiraApplication.h"
#include "gui/waveview/TWaveStyle.h"

TActionRegistry* IWaveViewWindowHook::GetActionRegistry() const
{
  TSonmiraApplication* app = TSonmiraApplication::Instance();
  return app ? app->MainActionRegistry() : nullptr;
}

TWaveViewPreferences& WaveViewPreferences()
{
  static TWaveViewPreferences preferences;
  return preferences;
}

THook<IWaveViewWindowHook> g_waveViewWindowHook("gui/waveview: main window", EHookNeed::kOptional);

std::vector<TWaveStyle>& WaveStyleList()
{
  static std::vector<TWaveStyle> styles(1);
  return styles;
}
