#pragma once

// An interactive application with the settings group read and the device
// thread running on the staged bundle, the playback engine made with the
// device side's own playback device as in the program, and a probe that
// notes what the real-time callback hands it.

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/IStreamingEngineSource.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TPlaybackDevice.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "engine/devices/tests/TStreamerProbe.h"

#include <gtest/gtest.h>

#include <memory>

class TEngineFixture : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
  // Sets the current configuration's output device and applies it.
  void UseDevice(const QByteArray& id);
  TQuiloEngine& Engine() { return *QuiloEngine(); }
  TAudioStreamingConfig& Config() { return *CurrentAudioStreamingConfig(); }
  // Runs the device thread's idle chance now (from the main thread).
  void IdleTick() { Engine().Idle(); }

  std::unique_ptr<TDeviceTestApplication> m_app;
  TStreamerProbe m_streamer;
  // What the playback engine plays to; a fixture that plays to the device
  // streams through it too (m_source = &m_playbackDevice).
  TPlaybackDevice m_playbackDevice;
  // What the device thread streams through; a fixture that streams
  // through another source sets it before SetUp.
  IStreamingEngineSource* m_source = &m_streamer;
};
