/*
 * Keeps the set in a function-local static, made on first use.
 */
#include "model/audio/AudioCorePreferences.h"

TAudioCorePreferences& AudioCorePreferences()
{
  static TAudioCorePreferences preferences;
  return preferences;
}
