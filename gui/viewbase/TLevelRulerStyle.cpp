/*
 * Sets the level ruler's default looks and carries them through a tagged section; on restoring,
 * each present value is handed in as the fallback for its tag.
 */
#include "gui/viewbase/TLevelRulerStyle.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/viewbase/TStateColors.h"

void TLevelRulerStyle::Reset()
{
  font = 0;
  // The colour is copied when Reset runs, so an existing object keeps it until the next Reset or
  // restore.
  tickColor = ModernStyleData::Color(ModernStyleData::kRulerForeground);
  textColor = tickColor;
  style = 1;
}

void TLevelRulerStyle::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(int(font), "fon");
  TTaggedColor::Write(stream, tickColor, "cti");
  TTaggedColor::Write(stream, textColor, "ctx");
  stream.SetValue(int(style), "sty");
}

bool TLevelRulerStyle::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  // Without the section the fields stay untouched.
  if (!section.Exists())
    return false;
  font = stream.GetValue(int(font), "fon");
  tickColor = TTaggedColor::Read(stream, tickColor, "cti");
  textColor = TTaggedColor::Read(stream, textColor, "ctx");
  style = stream.GetValue(int(style), "sty");
  return true;
}
