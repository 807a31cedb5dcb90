#include "wave/WaveMainWindowHook.h"

#include "app/TSonmiraApplication.h"

TActionRegistry* IWaveMainWindowHook::GetMainRegistry() const
{
  const TSonmiraApplication* application = TSonmiraApplication::Instance();
  return application ? application->MainActionRegistry() : nullptr;
}

THook<IWaveMainWindowHook> g_waveMainWindowHook("wave: main window");
