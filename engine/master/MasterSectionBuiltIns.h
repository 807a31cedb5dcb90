#pragma once

// The built-in processors of the master section: their identities, the
// places of the chain they and the slots take, and their registration with
// the audio engine.

#include "engine/processing/QueueRecords.h"

class TPluginRef;
class TPluginRegistry;

// Where an element stands in the master section's chain.
constexpr EPluginLocation kLocationInput = 0;
constexpr EPluginLocation kLocationSlot = 1;
constexpr EPluginLocation kLocationResampler = 2;
constexpr EPluginLocation kLocationMasterLevel = 3;
constexpr EPluginLocation kLocationPlaceholder = 4;
constexpr EPluginLocation kLocationFinal = 5;
constexpr EPluginLocation kLocationOutput = 6;

// "Master Section Volume", "Dither & NoiseShaping" and "Resampler".
const TPluginRef& MasterVolumeRef();
const TPluginRef& MasterDitherRef();
const TPluginRef& MasterResamplerRef();

// Enters the resampler, the dither, the limiter and the other built-in
// processors the slots offer into the registry (once per registry is
// enough; entering again replaces the entries).
void RegisterMasterSectionBuiltIns(TPluginRegistry& registry);
