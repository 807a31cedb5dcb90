#pragma once

class TTimeFormat;

// A view whose main time ruler has a format: the audio-file view answers its
// main wave control's format, the montage view its montage's. The time-format
// supplier reads the current view through it; null while the view has no
// such control or document.
class ITimeRulerFormatSource
{
public:
  virtual ~ITimeRulerFormatSource() = default;
  virtual const TTimeFormat* RulerTimeFormat() const = 0;
};
