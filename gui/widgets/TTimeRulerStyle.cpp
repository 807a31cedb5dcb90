/*
 * Saves, restores and compares the look of a time ruler. WriteState and RestoreState share one
 * tagged section and the same six short keys, so a key changed in one must change in the other.
 * Colours travel as 32-bit ARGB values.
 */
#include "gui/widgets/TTimeRulerStyle.h"

#include "foundation/core/TTaggedSectionScope.h"

namespace {

TRgbColor ToRgb(const QColor& color)
{
  // Alpha is kept: the default grey becomes 0xFF808080.
  return TRgbColor{quint32(color.rgba())};
}

QColor FromRgb(TRgbColor rgb)
{
  return QColor::fromRgba(rgb.argb);
}

} // namespace

QColor TTimeRulerStyle::DefaultRulerColor()
{
  return QColor(0x80, 0x80, 0x80);
}

TTimeRulerStyle::TTimeRulerStyle() : tickColor(DefaultRulerColor()), textColor(DefaultRulerColor()) {}

void TTimeRulerStyle::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(int(flags), "fla");
  stream.SetValue(int(font), "fon");
  stream.SetValue(int(rounding), "rou");
  stream.SetValue(ToRgb(tickColor), "cti");
  stream.SetValue(ToRgb(textColor), "ctx");
  stream.SetValue(int(mode), "mod");
}

bool TTimeRulerStyle::RestoreState(TTaggedInputStream& stream, int /*context*/, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  // Without the section, the style stays exactly as it was and the caller gets false.
  if (!section.Exists())
    return false;
  flags = stream.GetValue(int(flags), "fla");
  font = stream.GetValue(int(font), "fon");
  rounding = stream.GetValue(int(rounding), "rou");
  tickColor = FromRgb(stream.GetValue(ToRgb(tickColor), "cti"));
  textColor = FromRgb(stream.GetValue(ToRgb(textColor), "ctx"));
  mode = stream.GetValue(int(mode), "mod");
  return true;
}

bool TTimeRulerStyle::operator==(const TTimeRulerStyle& other) const
{
  // Compares the same six fields that are saved; a new field belongs in all three methods.
  return flags == other.flags && font == other.font && rounding == other.rounding &&
         tickColor == other.tickColor && textColor == other.textColor && mode == other.mode;
}
