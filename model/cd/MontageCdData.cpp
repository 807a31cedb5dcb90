#include "model/cd/MontageCdData.h"

#include "model/montage/EMontageChange.h"
#include "model/montage/TMontage.h"

QByteArray GetMontageUpcEan(const TMontage& montage)
{
  // Up to the first zero byte, as the code is kept in a fixed field.
  const QByteArray& stored = montage.GetCdData().wizardSettings.ean;
  const int end = stored.indexOf('\0');
  return end < 0 ? stored : stored.left(end);
}

bool SetMontageUpcEan(TMontage& montage, const QByteArray& code)
{
  if (GetMontageUpcEan(montage) == code)
    return false;
  montage.CdData().wizardSettings.ean = code;
  montage.SetChangedStatus(true);
  montage.Notify(EMontageChange::kUpcEan);
  return true;
}
