/*
 * Holds the editor preferences and the zero-crossing kinds as process-wide objects, built on first
 * use.
 */
#include "model/document/WaveEditorPreferences.h"

#include "model/document/WaveZeroCrossing.h"

TWaveEditorPreferences& WaveEditorPreferences()
{
  static TWaveEditorPreferences preferences;
  return preferences;
}

TZeroCrossingKinds& ZeroCrossingKinds()
{
  // The struct has no default values, so both are set here.
  static TZeroCrossingKinds kinds{kRisingZeroCrossing, kRisingZeroCrossing};
  return kinds;
}

int ZeroCrossingStartKind()
{
  return ZeroCrossingKinds().startKind;
}

int ZeroCrossingEndKind()
{
  return ZeroCrossingKinds().endKind;
}
