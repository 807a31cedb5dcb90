/*
 * Keeps the FreeDB client's one settings object and hooks its reading and writing into the group
 * "FreeDb", with the same two keys both ways.
 */
#include "engine/cd/freedb/FreeDbSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <algorithm>

namespace {

const TAutoSetting kFreeDb(
    "FreeDb", [](TTaggedInputStream& stream) { FreeDbSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { FreeDbSettings().Write(stream); });

} // namespace

TFreeDbSettings& FreeDbSettings()
{
  static TFreeDbSettings settings;
  return settings;
}

void TFreeDbSettings::Read(TTaggedInputStream& stream)
{
  const TFreeDbSettings defaults;
  server = stream.GetValue(defaults.server, "Server");
  // A stored wait of 50 becomes 100 and one of 90000 becomes 60000.
  timeoutMs = std::clamp(stream.GetValue(defaults.timeoutMs, "TimeoutMs"), kMinTimeoutMs, kMaxTimeoutMs);
}

void TFreeDbSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(server, "Server");
  stream.SetValue(timeoutMs, "TimeoutMs");
}
