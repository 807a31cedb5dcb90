#include "engine/meters/TOscilloscopeConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

void WriteColor(TTaggedOutputStream& stream, const QColor& color, const char* tag)
{
  stream.SetValue(TRgbColor{quint32(color.rgba())}, tag);
}

QColor ReadColor(const TTaggedInputStream& stream, const QColor& current, const char* tag)
{
  return QColor::fromRgba(stream.GetValue(TRgbColor{quint32(current.rgba())}, tag).argb);
}

} // namespace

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
  WriteColor(stream, background, "cbg");
  WriteColor(stream, grid, "cgr");
  WriteColor(stream, marks, "cma");
  WriteColor(stream, waveLeft, "cwl");
  WriteColor(stream, waveRight, "cwr");
  WriteColor(stream, waveMono, "cwc");
  stream.SetValue(autoZoom, "nor");
  stream.SetValue(difference, "dif");
}

void TOscilloscopeConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  background = ReadColor(stream, background, "cbg");
  grid = ReadColor(stream, grid, "cgr");
  marks = ReadColor(stream, marks, "cma");
  waveLeft = ReadColor(stream, waveLeft, "cwl");
  waveRight = ReadColor(stream, waveRight, "cwr");
  waveMono = ReadColor(stream, waveMono, "cwc");
  autoZoom = stream.GetValue(autoZoom, "nor");
  difference = stream.GetValue(difference, "dif");
}
