/*
 * Stores colours as packed 32-bit ARGB values and groups three of them in a section of their own,
 * which the larger colour blocks nest inside theirs.
 */
#include "gui/viewbase/TStateColors.h"

#include "foundation/core/TTaggedSectionScope.h"

void TTaggedColor::Write(TTaggedOutputStream& stream, const QColor& color, const char* tag)
{
  stream.SetValue(TRgbColor{quint32(color.rgba())}, tag);
}

QColor TTaggedColor::Read(const TTaggedInputStream& stream, const QColor& current, const char* tag)
{
  // The present colour goes through the same packing as the fallback, so even a missing tag turns
  // an invalid colour into opaque black.
  return QColor::fromRgba(stream.GetValue(TRgbColor{quint32(current.rgba())}, tag).argb);
}

void TStateColors::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  TTaggedColor::Write(stream, nor, "nor");
  TTaggedColor::Write(stream, sel, "sel");
  TTaggedColor::Write(stream, hil, "hil");
}

bool TStateColors::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  nor = TTaggedColor::Read(stream, nor, "nor");
  sel = TTaggedColor::Read(stream, sel, "sel");
  hil = TTaggedColor::Read(stream, hil, "hil");
  return true;
}
