#pragma once

struct TPluginFactories;
class TPluginRegistry;

// Enters the built-ins "Channel Extractor" (category "Tools"), "Leveler"
// (category "Mastering") and "Dither & NoiseShaping" (category "Mastering",
// special group "Master Section built-in") into the registry, vendor
// "Vantorell", each with the callbacks that create its element and a fresh
// parameter set. Their editor is the generic parameter editor, which the
// windows give them.
void RegisterChannelExtractor(TPluginRegistry& registry);
void RegisterLeveler(TPluginRegistry& registry);
void RegisterDither(TPluginRegistry& registry);
// "Silence", in no category but the special group "Special".
void RegisterSilence(TPluginRegistry& registry);

// The callbacks of "Master Section Volume", which the audio engine enters
// itself when its thread starts. It has no editor of its own: the master
// section's faders drive it.
void GetMasterVolumeFactories(TPluginFactories& factories);
