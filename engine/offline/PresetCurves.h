#pragma once
// The drawn curve that the envelope-based presets keep under "env": only
// the first envelope of the set is used; a set that cannot be read, or an
// empty one, becomes the flat default (two points of value 1 over 1000
// frames, both channels).
#include "model/audio/TEnvelopeSet.h"

class TTaggedInputStream;
class TTaggedOutputStream;

inline constexpr qint32 kPresetCurveFunction = 0x30003;

TEnvelopeSet DefaultPresetCurves();
void WritePresetCurves(const TEnvelopeSet& set, TTaggedOutputStream& stream);
void ReadPresetCurves(TEnvelopeSet& set, TTaggedInputStream& stream);
// The first envelope is flat (changes nothing), or there is none.
bool IsNeutralCurve(const TEnvelopeSet& set);
