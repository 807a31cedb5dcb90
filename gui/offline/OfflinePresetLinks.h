#pragma once
// The links of the offline tools from their dialog commands to the
// commands that apply a stored preset ("ActGain" to "ActExplicitGain" and
// the others). Silence has none: its dialog keeps its preset box hidden.
void RegisterOfflinePresetLinks();
