/*
 * Supplies the default answers for a program without a main window, and the global hook that
 * carries them.
 */
#include "model/document/WaveMainWindowHook.h"

#include "framework/runtime/TAppNotices.h"

TActionRegistry* IWaveMainWindowHook::GetMainRegistry() const
{
  return nullptr;
}

QObject* IWaveMainWindowHook::GetClipboardNotifier() const
{
  return &TAppNotices::Instance();
}

THook<IWaveMainWindowHook> g_waveMainWindowHook("model/document: main window");
