#include "wave/WaveEditorPreferences.h"

#include "wave/WaveZeroCrossing.h"

#include <atomic>

namespace {
TWaveEditorPreferencesProvider& Provider()
{
  static TWaveEditorPreferencesProvider provider;
  return provider;
}

std::atomic<int> g_startKind{kRisingZeroCrossing};
std::atomic<int> g_endKind{kRisingZeroCrossing};
} // namespace

TWaveEditorPreferences WaveEditorPreferences()
{
  const TWaveEditorPreferencesProvider& provider = Provider();
  return provider ? provider() : TWaveEditorPreferences();
}

void SetWaveEditorPreferencesProvider(TWaveEditorPreferencesProvider provider)
{
  Provider() = std::move(provider);
}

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
