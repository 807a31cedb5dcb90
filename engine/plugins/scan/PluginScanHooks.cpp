/*
 * Defines the scan's hook and the neutral progress run, which polls at 10 ms pauses until Poll
 * answers false.
 */
#include "engine/plugins/scan/PluginScanHooks.h"

#include <QThread>

THook<IPluginScanAnswers> g_pluginScanHook("PluginScan");

void IPluginScanProgressSource::WaitForEnd(int ms)
{
  QThread::msleep(ms);
}

void IPluginScanAnswers::RunWithProgress(IPluginScanProgressSource& source, int)
{
  TPluginScanProgress progress;
  while (source.Poll(progress))
    source.WaitForEnd(10);
}
