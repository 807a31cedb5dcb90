/*
 * Forwards installation to RegisterWavePreferenceSetting; removal is empty because that
 * registration lasts.
 */
#include "gui/wavepreferences/WavePreferencesAnswers.h"

#include "gui/wavepreferences/WavePreferenceSetting.h"

void InstallWavePreferencesAnswers()
{
  RegisterWavePreferenceSetting();
}

void RemoveWavePreferencesAnswers() {}
