#pragma once

#include "model/audio/TSamplePattern.h"

#include <QtGlobal>

// What a meter manager asks of playback and of the recording input: whether
// they run, where the device is and in which format they play. The
// program's answer asks the playback engine; tests give their own.
class IMeterStreamSources
{
public:
  virtual ~IMeterStreamSources() = default;
  virtual bool IsPlaybackRunning() const { return false; }
  // Frames between the pushed audio and the device.
  virtual int GetPlaybackLatency() const { return 0; }
  // The frames the device played of the current stream.
  virtual qint64 GetDevicePosition() const { return 0; }
  // 2 while the playback engine monitors the recording input.
  virtual int GetPlaybackStartMode() const { return 0; }
  // The format playback streams in now (no channels: none).
  virtual TSamplePattern GetPlaybackPattern() const { return TSamplePattern(); }
  virtual bool IsRecordInputRunning() const { return false; }
  // The record dialog's input format; false without a record dialog.
  virtual bool GetRecordInputPattern(TSamplePattern& pattern) const { return false; }
  // Closes the record dialog when it is hidden.
  virtual void CloseHiddenRecordDialog() {}
};

// The program's answer, over the playback engine.
IMeterStreamSources& PlaybackMeterSources();
