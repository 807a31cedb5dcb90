/*
 * Stores and restores the preset curve; reading starts from an empty set, so no earlier curve
 * survives.
 */
#include "engine/offline/PresetCurves.h"

TEnvelopeSet DefaultPresetCurves()
{
  TEnvelopeSet set;
  EnsureDefaultEnvelope(set, kPresetCurveFunction, 1000);
  return set;
}

void WritePresetCurves(const TEnvelopeSet& set, TTaggedOutputStream& stream)
{
  WriteEnvelopeSet(set, stream, "env");
}

void ReadPresetCurves(TEnvelopeSet& set, TTaggedInputStream& stream)
{
  set.clear();
  // A failed read is cleared so that the default replaces whatever was read before the failure.
  if (!ReadEnvelopeSet(set, stream, "env"))
    set.clear();
  EnsureDefaultEnvelope(set, kPresetCurveFunction, 1000);
}

bool IsNeutralCurve(const TEnvelopeSet& set)
{
  return set.empty() || set.front().IsNeutral();
}
