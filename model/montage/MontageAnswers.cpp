#include "model/montage/MontageAnswers.h"

#include "model/montage/TMontageSignaler.h"

void InstallMontageAnswers()
{
  RegisterMontageSignaler();
}

void RemoveMontageAnswers()
{
  UnregisterMontageSignaler();
}
