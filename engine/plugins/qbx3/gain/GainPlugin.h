#pragma once

#include "foundation/base/FUID.h"

class TDecibelParameter;

namespace Qbx {
class IPluginFactory;
}

// The built-in "Gain" plug-in of version 3 of the plug-in standard: its
// class ids, its parameter and its factory.
namespace Gain {

extern const FUID kProcessorClassId;
extern const FUID kControllerClassId;

// The "Gain" parameter: id 0, -24 to +12 dB, default 0 dB, precision 2.
constexpr std::uint32_t kGainParameterId = 0;
constexpr double kMinDb = -24.0;
constexpr double kMaxDb = 12.0;
TDecibelParameter* NewGainParameter();

// The description every gain processor reads its parameter from, made once.
const TDecibelParameter& SharedGainParameter();

// The process's one factory of the plug-in, with a reference added for the
// caller; made on first use.
Qbx::IPluginFactory* GetGainPluginFactory();

} // namespace Gain
