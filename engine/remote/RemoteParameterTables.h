#pragma once

#include "engine/remote/TControllableParameter.h"

#include <span>

class TControllableParameterRegistry;

// The parameters remote controls can drive besides those of plug-ins and
// widgets, in five tables by context: "Global", "Wave|AudioMontage",
// "Wave", "AudioMontage" and "StudioEqContext".
namespace RemoteParameterTables {

std::span<const TControllableParameterSeed> GlobalTable();
std::span<const TControllableParameterSeed> WaveOrMontageTable();
std::span<const TControllableParameterSeed> WaveTable();
std::span<const TControllableParameterSeed> MontageTable();
std::span<const TControllableParameterSeed> StudioEqTable();

} // namespace RemoteParameterTables

// Registers the five tables in that order, once per process: later calls
// do nothing.
void RegisterRemoteParameterTables(TControllableParameterRegistry& registry);
// The same into a registry of its own, whatever was registered before (a
// registry that is not the program's).
void RegisterBuiltInParameters(TControllableParameterRegistry& registry);
