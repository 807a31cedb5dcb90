/*
 * Loads and saves the bar's placement through two functions that a static object takes at program
 * start. The codes pass through as plain ints; TransportBarPositionFromCode is what turns an
 * unknown position into a usable one.
 */
#include "gui/transport/TransportBarSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

const TAutoSetting kTransportBarSettings("TransportBar", ReadTransportBarSettings, WriteTransportBarSettings);

} // namespace

void ReadTransportBarSettings(TTaggedInputStream& stream)
{
  g_transportBarSettings.position = stream.GetValue(g_transportBarSettings.position, "Position");
  g_transportBarSettings.positionH = stream.GetValue(g_transportBarSettings.positionH, "PositionH");
}

void WriteTransportBarSettings(TTaggedOutputStream& stream)
{
  stream.SetValue(g_transportBarSettings.position, "Position");
  stream.SetValue(g_transportBarSettings.positionH, "PositionH");
}
