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
