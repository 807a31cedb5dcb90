#pragma once
// The simulated loopback device for a recording scenario: the program
// records what it plays.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"

#include <gtest/gtest.h>

// The loopback device for the scenario; the connection in force before
// comes back at its end.
class TLoopbackDevice
{
public:
  TLoopbackDevice()
  {
    TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
    m_saved.CopyFrom(config);
    EXPECT_TRUE(EnsureAudioDevice());
    config.m_outputDeviceId = "sim:loop?block=256";
    config.m_outputDeviceName = QStringLiteral("Simulated Loopback");
    config.m_inputDeviceId = config.m_outputDeviceId;
    config.m_outputPorts = {{0, 1}};
    config.m_inputPorts = {0, 1};
    ApplyAudioStreamingConfig(&config);
    TRunningProgram::SettleEvents();
  }
  ~TLoopbackDevice()
  {
    CurrentAudioStreamingConfig()->CopyFrom(m_saved);
    ApplyAudioStreamingConfig(CurrentAudioStreamingConfig());
    TRunningProgram::SettleEvents();
  }

private:
  TAudioStreamingConfig m_saved;
};
