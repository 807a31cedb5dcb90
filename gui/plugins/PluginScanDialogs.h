#pragma once

#include "engine/plugins/scan/PluginScanHooks.h"

// The windows of the start-up plug-in scan: the question about a plug-in
// that crashed the previous run, the questions about one that does not
// respond, and the "Checking Plug-ins" progress window.
class TPluginScanDialogs : public IPluginScanAnswers
{
public:
  bool AskIgnoreCrashedPlugin(const QString& path) override;
  bool AskWaitForPlugin(const QString& title) override;
  bool AskIgnorePermanently(const QString& title) override;
  void RunWithProgress(IPluginScanProgressSource& source, int delayMs) override;
};
