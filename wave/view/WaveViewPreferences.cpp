/*
 * Defines the view's two optional hooks and a default registry lookup that yields null without an
 * application.
 */
#include "wave/view/WaveViewPreferences.h"

#include "app/TSonmiraApplication.h"
#include "wave/view/TWaveStyle.h"

TActionRegistry* IWaveViewWindowHook::GetActionRegistry() const
{
  TSonmiraApplication* app = TSonmiraApplication::Instance();
  return app ? app->MainActionRegistry() : nullptr;
}

THook<IWaveViewPreferencesHook> g_waveViewPreferencesHook("wave view: preferences", EHookNeed::kOptional);
THook<IWaveViewWindowHook> g_waveViewWindowHook("wave view: main window", EHookNeed::kOptional);

std::vector<TWaveStyle>& WaveStyleList()
{
  // Starts with one default-constructed style; callers share this list by reference.
  static std::vector<TWaveStyle> styles(1);
  return styles;
}
