/*
 * Stores a colour as one tagged 32-bit value; reading converts the current colour the same way to
 * serve as the default.
 */
#include "engine/meters/PresetColors.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

void WritePresetColor(TTaggedOutputStream& stream, const QColor& color, const char* tag)
{
  stream.SetValue(TRgbColor{quint32(color.rgba())}, tag);
}

QColor ReadPresetColor(const TTaggedInputStream& stream, const QColor& current, const char* tag)
{
  return QColor::fromRgba(stream.GetValue(TRgbColor{quint32(current.rgba())}, tag).argb);
}
