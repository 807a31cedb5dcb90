#pragma once

#include "foundation/base/FUID.h"

class TDecibelParameter;

namespace Qbx {
class IPluginFactory;
struct ClassInfo2;
} // namespace Qbx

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

// The class record of a processor or controller class of the gain (or of a
// plug-in made of its classes) under the name.
Qbx::ClassInfo2 GainClassRecord(const FUID& id, const char* category, const char* subCategories,
                                const char* name = "Gain");

// The process's one factory of the plug-in, with a reference added for the
// caller; made on first use.
Qbx::IPluginFactory* GetGainPluginFactory();

} // namespace Gain
