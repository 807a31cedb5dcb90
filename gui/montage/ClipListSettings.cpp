/*
 * Holds the single TClipListSettings instance and ties it to the stored settings: the static
 * TAutoSetting hands over a read and a write function, both working on what ClipListSettings()
 * returns.
 */
#include "gui/montage/ClipListSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

void ReadClipListSettings(TTaggedInputStream& stream)
{
  TClipListSettings& s = ClipListSettings();
  s.autoZoom = stream.GetValue(false, "autoZoom");
  s.autoVisible = stream.GetValue(true, "autoVisible");
}

void WriteClipListSettings(TTaggedOutputStream& stream)
{
  const TClipListSettings& s = ClipListSettings();
  stream.SetValue(s.autoZoom, "autoZoom");
  stream.SetValue(s.autoVisible, "autoVisible");
}

const TAutoSetting kClipListSetting("MontageClipList", ReadClipListSettings, WriteClipListSettings);

} // namespace

TClipListSettings& ClipListSettings()
{
  // Built on first call, so it exists even for callers that run during static initialization.
  static TClipListSettings settings;
  return settings;
}
