/*
 * Hands out one shared instance, created on the first call.
 */
#include "model/metadata/riff/WaveMarkerPreferences.h"

TWaveMarkerPreferences& WaveMarkerPreferences()
{
  static TWaveMarkerPreferences preferences;
  return preferences;
}
