/*
 * Compares, writes and reads the oscilloscope's six colours and two switches. Writer and reader
 * share short tags that do not follow the field names, so a tag changed in one has to change in
 * the other.
 */
#include "engine/meters/TOscilloscopeConfig.h"

#include "engine/meters/PresetColors.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TOscilloscopeConfig::TOscilloscopeConfig()
    : TMeterPreset(QStringLiteral("OscilloscopeConfig"), QStringLiteral("Presets/Oscilloscope"))
{
}

bool TOscilloscopeConfig::operator==(const TOscilloscopeConfig& o) const
{
  // Compare in TMeterPreset uses this result, so a new field must be added here to count as a
  // difference.
  return background == o.background && grid == o.grid && marks == o.marks && waveLeft == o.waveLeft &&
         waveRight == o.waveRight && waveMono == o.waveMono && autoZoom == o.autoZoom &&
         difference == o.difference;
}

void TOscilloscopeConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  WritePresetColor(stream, background, "cbg");
  WritePresetColor(stream, grid, "cgr");
  WritePresetColor(stream, marks, "cma");
  WritePresetColor(stream, waveLeft, "cwl");
  WritePresetColor(stream, waveRight, "cwr");
  WritePresetColor(stream, waveMono, "cwc");
  stream.SetValue(autoZoom, "nor");
  stream.SetValue(difference, "dif");
}

void TOscilloscopeConfig::RestoreState(TTaggedInputStream& stream)
{
  // The base state is read first, as it is written first. Each field is its own fallback, and no
  // range check follows because colours and switches have no numeric limits here.
  TAbstractPreset::RestoreState(stream);
  background = ReadPresetColor(stream, background, "cbg");
  grid = ReadPresetColor(stream, grid, "cgr");
  marks = ReadPresetColor(stream, marks, "cma");
  waveLeft = ReadPresetColor(stream, waveLeft, "cwl");
  waveRight = ReadPresetColor(stream, waveRight, "cwr");
  waveMono = ReadPresetColor(stream, waveMono, "cwc");
  autoZoom = stream.GetValue(autoZoom, "nor");
  difference = stream.GetValue(difference, "dif");
}
