#include "model/document/WaveMainWindowHook.h"

#include "framework/shell/TSonmiraApplication.h"

TActionRegistry* IWaveMainWindowHook::GetMainRegistry() const
{
  const TSonmiraApplication* application = TSonmiraApplication::Instance();
  return application ? application->MainActionRegistry() : nullptr;
}

QObject* IWaveMainWindowHook::GetClipboardNotifier() const
{
  return TSonmiraApplication::Instance();
}

THook<IWaveMainWindowHook> g_waveMainWindowHook("model/document: main window");
