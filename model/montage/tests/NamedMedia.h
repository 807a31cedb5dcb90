#pragma once

// A medium that exists for the montage only by its name, pattern and length.

#include "model/audio/TAbstractMedia.h"
#include "model/audio/TSamplePattern.h"

// A medium of a file that exists for the montage only by its name.
class TNamedMedia : public TAbstractMedia
{
public:
  TNamedMedia(int channels, int rate, frame_t length)
      : TAbstractMedia(nullptr), m_pattern(0x8105, channels, true, rate), m_length(length)
  {
  }
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = m_pattern;
    return true;
  }
  frame_t GetMediaLength() const override { return m_length; }
  QString GetMediaTitle() const override { return QStringLiteral("take"); }
  TFileName GetMediaFileName() const override { return TFileName(QStringLiteral("/audio/take.wav")); }

private:
  TSamplePattern m_pattern;
  frame_t m_length;
};
