#include "model/montage/MontageAnswers.h"

#include "model/montage/MontageSamplePattern.h"
#include "model/montage/TMontageSignaler.h"

namespace {

TMontageSamplePatternAnswer g_samplePatterns;

} // namespace

void InstallMontageAnswers()
{
  RegisterMontageSignaler();
  g_montageSamplePatternHook.Install(&g_samplePatterns);
}

void RemoveMontageAnswers()
{
  g_montageSamplePatternHook.Install(nullptr);
  UnregisterMontageSignaler();
}
