#include "gui/montage/MontageColorUpdates.h"

TMontageColorSignaler& TMontageColorSignaler::Instance()
{
  static TMontageColorSignaler signaler;
  return signaler;
}

void UpdateAllMontageColors()
{
  emit TMontageColorSignaler::Instance().SignalUpdatedMontageColors();
}
