/*
 * Announces a changed colour set through the application's shared signal object.
 */
#include "gui/montage/MontageColorUpdates.h"

#include "framework/runtime/TAppSignals.h"

void UpdateAllMontageColors()
{
  emit TAppSignals::Instance().SignalUpdatedMontageColors();
}
