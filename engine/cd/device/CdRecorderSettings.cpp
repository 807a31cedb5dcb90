/*
 * Holds one settings object, built on first use and shared by reference.
 */
#include "engine/cd/device/CdRecorderSettings.h"

TCdRecorderSettings& CdRecorderSettings()
{
  static TCdRecorderSettings settings;
  return settings;
}
