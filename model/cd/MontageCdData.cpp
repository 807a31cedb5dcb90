/*
 * Reads and replaces the UPC/EAN code in the montage's CD wizard settings; an equal code returns
 * early, without a change mark or a notice.
 */
#include "model/cd/MontageCdData.h"

#include "model/montage/EMontageChange.h"
#include "model/montage/TMontage.h"

QByteArray GetMontageUpcEan(const TMontage& montage)
{
  return montage.GetCdData().wizardSettings.GetUpcEan();
}

bool SetMontageUpcEan(TMontage& montage, const QByteArray& code)
{
  if (GetMontageUpcEan(montage) == code)
    return false;
  montage.CdData().wizardSettings.ean = code;
  montage.SetChangedStatus(true);
  montage.Changes().Post(EMontageChange::kUpcEan);
  return true;
}
