#pragma once

#include "engine/audioio/TQuiloDeviceManager.h"

#include <string>
#include <vector>

// The ALSA side of the device manager. A device is one PCM, its id "alsa:"
// followed by the PCM name; a port is one channel of the PCM's direction.
namespace Vantorell::Quilo::Alsa {

inline constexpr const char* kPrefix = "alsa:";

// Appends the PCMs ALSA names (its "null" PCM left out: it is no device a
// user plays through, though it opens by id like any other).
void ListDevices(std::vector<TRegisteredDevice>& devices);

// Opens the PCM of the id in both directions it offers, or answers none
// with the reason.
TBundleDevice* OpenDevice(const std::string& id, int maxPorts, std::string& error);

} // namespace Vantorell::Quilo::Alsa
