#pragma once

#include "engine/meters/TMeterPreset.h"

#include <QColor>

// The oscilloscope's colours, auto-zoom and difference mode, a preset of
// kind "OscilloscopeConfig" in "Presets/Oscilloscope".
class TOscilloscopeConfig : public TMeterPreset<TOscilloscopeConfig>
{
public:
  TOscilloscopeConfig();
  // The six colours and both switches; not the preset base.
  bool operator==(const TOscilloscopeConfig& other) const;

  // "bas", "cbg", "cgr", "cma", "cwl", "cwr", "cwc", "nor", "dif"; a missing
  // item keeps its value.
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  QColor background{0x00, 0x00, 0x00};
  QColor grid{0x50, 0x50, 0x50};
  QColor marks{0xE1, 0xF0, 0xFB};
  QColor waveLeft{0x4B, 0x67, 0xCB};
  QColor waveRight{0xBB, 0x41, 0x41};
  QColor waveMono{0x02, 0x74, 0x04};
  bool autoZoom = false;   // "nor"
  bool difference = false; // "dif"
};
