#include "model/document/WaveEditorPreferences.h"

#include "model/document/WaveZeroCrossing.h"

THook<IWaveEditorPreferencesHook> g_waveEditorPreferencesHook("model/document: editor preferences");

THook<IZeroCrossingKindsHook> g_zeroCrossingKindsHook("model/document: zero-crossing kinds");

int IZeroCrossingKindsHook::StartKind() const
{
  return kRisingZeroCrossing;
}

int IZeroCrossingKindsHook::EndKind() const
{
  return kRisingZeroCrossing;
}

int ZeroCrossingStartKind()
{
  return g_zeroCrossingKindsHook->StartKind();
}

int ZeroCrossingEndKind()
{
  return g_zeroCrossingKindsHook->EndKind();
}
