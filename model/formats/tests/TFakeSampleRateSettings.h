#pragma once
// The "DefSampleRate" preference as a test sets it, for the object's
// lifetime; the rate held before comes back when it goes.
#include "model/file/TAudioFile.h"

class TFakeSampleRateSettings
{
public:
  explicit TFakeSampleRateSettings(int rate) { AudioFilePreferences().defaultSampleRate = rate; }
  ~TFakeSampleRateSettings() { AudioFilePreferences().defaultSampleRate = m_saved; }
  TFakeSampleRateSettings(const TFakeSampleRateSettings&) = delete;
  TFakeSampleRateSettings& operator=(const TFakeSampleRateSettings&) = delete;

private:
  const int m_saved = AudioFilePreferences().defaultSampleRate;
};
