/*
 * Maps an envelope's function value to the baseline and unit height it is drawn with.
 */
#include "gui/waveview/EnvelopeGeometry.h"

#include "gui/waveview/TWaveLayout.h"

bool EnvelopeAddressesBothChannels(qint32 function)
{
  return function >= 0x10000 && (function & 0xFFFF) != 0;
}

// In a two-lane area 0x10001 spans both lanes, 1 takes the upper one and 0x10000 the lower.
TEnvelopeLane EnvelopeLaneOf(const TWaveLayout& area, int shownChannels, qint32 function)
{
  if (shownChannels == 3 && area.divider >= 0) {
    if (EnvelopeAddressesBothChannels(function))
      return {area.bandBottom[1], area.channelHeight + 1};
    return {area.bandBottom[(function & 0xFFFF) != 0 ? 0 : 1], area.halfHeight + 1};
  }
  return {area.bandBottom[0], area.halfHeight};
}

TEnvelopeLane EnvelopeAreaLane(const TWaveLayout& area, int shownChannels)
{
  // Both halves set: the function of an envelope over both channels.
  return EnvelopeLaneOf(area, shownChannels, 0x10001);
}
