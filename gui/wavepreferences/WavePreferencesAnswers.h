#pragma once

// The audio files preferences keep their settings group "WavePref".
void InstallWavePreferencesAnswers();
void RemoveWavePreferencesAnswers();
