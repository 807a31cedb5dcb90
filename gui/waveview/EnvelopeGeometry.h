#pragma once

#include <QtGlobal>

class TWaveLayout;

// Where the values 0 ... 2 of an envelope lie in a painted area: the row of
// the value 0 and the pixels of one value unit. The painter draws envelopes
// by it and the envelope editors hit test and drag by it, so a point lies
// under the mouse exactly where it is drawn.
struct TEnvelopeLane
{
  int baseline = 0; // row of the value 0
  int height = 1;   // pixels of one value unit

  int ValueToY(double value) const { return baseline - int(value * height); }
  double YToValue(int y) const { return height > 0 ? double(baseline - y) / height : 1.0; }
};

// Whether an envelope's function addresses both channels of a stereo area.
bool EnvelopeAddressesBothChannels(qint32 function);

// The lane an envelope of the function is drawn in. shownChannels 3 shows
// two lanes: an envelope of both channels spans them, one of the second
// channel lies in the lower lane; otherwise the area is one lane.
TEnvelopeLane EnvelopeLaneOf(const TWaveLayout& area, int shownChannels, qint32 function);

// The lane of the whole area (both lanes together when there are two).
TEnvelopeLane EnvelopeAreaLane(const TWaveLayout& area, int shownChannels);
