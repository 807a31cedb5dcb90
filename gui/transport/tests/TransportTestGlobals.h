#pragma once

#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TransportSettings.h"
#include "gui/waveview/WaveViewPreferences.h"

// The transport's process-wide option sets, roll times and flags, fresh for
// one test and put away after it; the shell's action seeds are made once.
class TTransportTestGlobals
{
public:
  explicit TTransportTestGlobals(TActionRegistry& registry)
  {
    static const bool seeded = [] {
      RegisterShellActionSeeds();
      return true;
    }();
    (void)seeded;
    RegisterTransportActions(registry);
    g_waveTransportConfig = CreateWaveTransportConfig();
    g_montageTransportConfig = CreateMontageTransportConfig();
    LendTransportOptions();
    RollTimeTable = {1000, 3000, 10000, 1000, 3000, 10000};
    g_transportFlags = {};
    WaveViewPreferences() = {};
  }
  ~TTransportTestGlobals()
  {
    delete g_waveTransportConfig;
    delete g_montageTransportConfig;
    g_waveTransportConfig = g_montageTransportConfig = nullptr;
    LendTransportOptions();
    g_transportFlags = {};
    WaveViewPreferences() = {};
  }
  TTransportTestGlobals(const TTransportTestGlobals&) = delete;
  TTransportTestGlobals& operator=(const TTransportTestGlobals&) = delete;
};
