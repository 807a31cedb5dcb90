#include "model/montage/MontageAnswers.h"

#include "model/montage/MontageClipboard.h"
#include "model/montage/MontageSamplePattern.h"
#include "model/montage/TMontageSignaler.h"

namespace {

TMontageSamplePatternAnswer g_samplePatterns;

} // namespace

void InstallMontageAnswers()
{
  RegisterMontageSignaler();
  g_montageSamplePatternHook.Install(&g_samplePatterns);
  TMontageClipboard::Instance().FollowAudioClipboard();
}

void RemoveMontageAnswers()
{
  g_montageSamplePatternHook.Install(nullptr);
  TMontageClipboard::Instance().Clear();
  UnregisterMontageSignaler();
}
