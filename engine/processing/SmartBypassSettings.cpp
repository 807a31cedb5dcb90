/*
 * Reads and writes four values by tag between a stream and one record that all callers share, with
 * both functions handed to a static TAutoSetting.
 */
#include "engine/processing/SmartBypassSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

void ReadSmartBypass(TTaggedInputStream& stream)
{
  // The first arguments below repeat the initial values in TSmartBypassSettings, so change both
  // places together.
  TSmartBypassSettings& settings = SmartBypassSettings();
  settings.timeRes = stream.GetValue(2, "TimeRes");
  settings.corr = stream.GetValue(1, "corr");
  settings.gain = stream.GetValue(1.0f, "Gain");
  settings.lastBypassMode = stream.GetValue(1, "LastBypassMode");
}

void WriteSmartBypass(TTaggedOutputStream& stream)
{
  const TSmartBypassSettings& settings = SmartBypassSettings();
  stream.SetValue(settings.timeRes, "TimeRes");
  stream.SetValue(settings.corr, "corr");
  stream.SetValue(settings.gain, "Gain");
  stream.SetValue(settings.lastBypassMode, "LastBypassMode");
}

const TAutoSetting kSmartBypass("SmartBypassPlugin", ReadSmartBypass, WriteSmartBypass);

} // namespace

TSmartBypassSettings& SmartBypassSettings()
{
  // Built on the first call, so static initializers in other files can already use it.
  static TSmartBypassSettings settings;
  return settings;
}
