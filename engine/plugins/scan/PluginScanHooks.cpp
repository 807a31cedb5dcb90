#include "engine/plugins/scan/PluginScanHooks.h"

#include <QThread>

THook<IPluginScanAnswers> g_pluginScanHook("PluginScan");

void IPluginScanAnswers::RunWithProgress(IPluginScanProgressSource& source, int)
{
  TPluginScanProgress progress;
  while (source.Poll(progress))
    QThread::msleep(10);
}
