/*
 * Keeps the zero-crossing kinds for start and end, shared by the whole process. Both begin as
 * rising; the setter stores them one after the other.
 */
#include "wave/WaveEditorPreferences.h"

#include "wave/WaveZeroCrossing.h"

#include <atomic>

THook<IWaveEditorPreferencesHook> g_waveEditorPreferencesHook("wave: editor preferences");

namespace {
std::atomic<int> g_startKind{kRisingZeroCrossing};
std::atomic<int> g_endKind{kRisingZeroCrossing};
} // namespace

int ZeroCrossingStartKind()
{
  return g_startKind;
}

int ZeroCrossingEndKind()
{
  return g_endKind;
}

void SetZeroCrossingKinds(int startKind, int endKind)
{
  g_startKind = startKind;
  g_endKind = endKind;
}
