#pragma once

// The simulated output device at a given rate with its channels (playback
// channel c on port c), recording what it plays into a file of interleaved
// float frames; the connection in force before comes back when the
// scenario ends. Without the fade every frame sent is the file's; with it
// a playback's first 10 ms rise from silence, as a user's setting has it.

#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"

#include <gtest/gtest.h>

#include <QFileInfo>

class TSimulatedOutput
{
public:
  TSimulatedOutput(const QString& recording, int rate, int channels = 2, bool fade = false)
  {
    TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
    m_id = config.m_outputDeviceId;
    m_name = config.m_outputDeviceName;
    m_ports = config.m_outputPorts;
    m_fade = config.m_fade;
    EXPECT_TRUE(EnsureAudioDevice());
    config.m_outputDeviceId = "sim:out?rate=" + QByteArray::number(rate) +
                              "&ch=" + QByteArray::number(channels) + "&block=256&file=" + recording.toUtf8();
    config.m_outputDeviceName = QStringLiteral("Simulated Output");
    TPortList ports;
    for (int c = 0; c < channels; ++c)
      ports.push_back(c);
    config.m_outputPorts = {ports};
    config.m_fade = fade;
    ApplyAudioStreamingConfig(&config);
    TRunningProgram::SettleEvents();
  }
  ~TSimulatedOutput()
  {
    TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
    config.m_outputDeviceId = m_id;
    config.m_outputDeviceName = m_name;
    config.m_outputPorts = m_ports;
    config.m_fade = m_fade;
    ApplyAudioStreamingConfig(&config);
    TRunningProgram::SettleEvents();
  }

  // Where the next frame the device records will start: the recording's
  // size down to a whole frame. A block's write reaches the file a page at a
  // time, and a page is no whole number of frames of 3, 5, 6 or 7 channels.
  static qint64 EndOfWholeFrames(const QString& recording, int channels)
  {
    const qint64 size = QFileInfo(recording).size();
    return size - size % (qint64(channels) * qint64(sizeof(float)));
  }

private:
  QByteArray m_id;
  QString m_name;
  decltype(TAudioStreamingConfig::m_outputPorts) m_ports;
  bool m_fade;
};
