/*
 * By default the main window's registry and the clipboard notifier come from the application
 * object; without one, both answers are null.
 */
#include "wave/WaveMainWindowHook.h"

#include "app/TSonmiraApplication.h"

TActionRegistry* IWaveMainWindowHook::GetMainRegistry() const
{
  const TSonmiraApplication* application = TSonmiraApplication::Instance();
  return application ? application->MainActionRegistry() : nullptr;
}

QObject* IWaveMainWindowHook::GetClipboardNotifier() const
{
  return TSonmiraApplication::Instance();
}

THook<IWaveMainWindowHook> g_waveMainWindowHook("wave: main window");
