#include "engine/meters/TOscilloscopeConfig.h"

#include "engine/meters/PresetColors.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TOscilloscopeConfig::TOscilloscopeConfig()
    : TAbstractPreset(QStringLiteral("OscilloscopeConfig"), QStringLiteral("Presets/Oscilloscope"))
{
}

TOscilloscopeConfig::TOscilloscopeConfig(const TOscilloscopeConfig& other) = default;

TOscilloscopeConfig& TOscilloscopeConfig::operator=(const TOscilloscopeConfig& other)
{
  if (this == &other)
    return *this;
  TAbstractPreset::operator=(other);
  background = other.background;
  grid = other.grid;
  marks = other.marks;
  waveLeft = other.waveLeft;
  waveRight = other.waveRight;
  waveMono = other.waveMono;
  autoZoom = other.autoZoom;
  difference = other.difference;
  return *this;
}

bool TOscilloscopeConfig::operator==(const TOscilloscopeConfig& o) const
{
  return background == o.background && grid == o.grid && marks == o.marks && waveLeft == o.waveLeft &&
         waveRight == o.waveRight && waveMono == o.waveMono && autoZoom == o.autoZoom &&
         difference == o.difference;
}

int TOscilloscopeConfig::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TOscilloscopeConfig*>(&other);
  return o && *this == *o ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TOscilloscopeConfig::Clone() const
{
  return std::make_unique<TOscilloscopeConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TOscilloscopeConfig::CreateDefault() const
{
  return std::make_unique<TOscilloscopeConfig>();
}

bool TOscilloscopeConfig::ResetToDefaults()
{
  const QString title = GetTitle();
  *this = TOscilloscopeConfig();
  SetTitle(title);
  return true;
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
