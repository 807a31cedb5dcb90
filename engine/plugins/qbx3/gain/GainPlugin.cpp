/*
 * Supplies what a host needs to find and create the gain plug-in: class ids, class records, the
 * parameter and one factory for the process. The first call of GetGainPluginFactory registers the
 * processor and controller classes with records from GainClassRecord. NewGainParameter makes a new
 * object at each call, while SharedGainParameter keeps a single one made the same way.
 */
#include "engine/plugins/qbx3/gain/GainPlugin.h"

#include "engine/plugins/qbx3/gain/TDecibelParameter.h"
#include "engine/plugins/qbx3/gain/TGainController.h"
#include "engine/plugins/qbx3/gain/TGainProcessor.h"
#include "foundation/base/plugins/CPluginFactory.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace Gain {

const FUID kProcessorClassId{0x56A7C0E1, 0x47414E31, 0x9A3B0001, 0x50524F43};
const FUID kControllerClassId{0x56A7C0E1, 0x47414E31, 0x9A3B0002, 0x434F4E54};

namespace {

// The size is deduced from the array, and longer text is cut: a field of 8 chars takes 7. strncpy
// writes no terminator when the text fills its limit, so the last byte relies on the memset.
template <std::size_t size> void Copy(char (&field)[size], const char* text)
{
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

} // namespace

Qbx::ClassInfo2 GainClassRecord(const FUID& id, const char* category, const char* subCategories,
                                const char* name)
{
  Qbx::ClassInfo2 info{};
  id.copyTo(info.classId);
  info.cardinality = Qbx::kManyInstances;
  Copy(info.category, category);
  Copy(info.name, name);
  info.classFlags = 2;
  Copy(info.subCategories, subCategories);
  Copy(info.version, "1.0.0");
  Copy(info.standardVersion, "QBX 3.6.5");
  return info;
}

TDecibelParameter* NewGainParameter()
{
  return new TDecibelParameter(kGainParameterId, u"Gain", kMinDb, kMaxDb, 0.0, Qbx::kCanAutomate, 2);
}

// The parameter is reference counted, so the deleter calls release() instead of delete. The
// language makes the initialisation of a local static happen once even when several threads arrive
// together.
const TDecibelParameter& SharedGainParameter()
{
  // Made once by the first processor; only read afterwards.
  static const std::unique_ptr<TDecibelParameter, void (*)(TDecibelParameter*)> shared(
      NewGainParameter(), [](TDecibelParameter* parameter) { parameter->release(); });
  return *shared;
}

Qbx::IPluginFactory* GetGainPluginFactory()
{
  static std::mutex guard;
  static CPluginFactory* factory = nullptr;
  // The lock spans the check and both registrations, so no caller gets a factory that still lacks
  // a class.
  std::lock_guard<std::mutex> lock(guard);
  if (!factory) {
    Qbx::FactoryInfo info{};
    Copy(info.vendor, "Vantorell");
    Copy(info.url, "https://www.vantorell.com");
    Copy(info.email, "support@vantorell.com");
    info.flags = Qbx::FactoryInfo::kUnicode;
    // The process keeps this first reference for good.
    factory = new CPluginFactory(info);
    const Qbx::ClassInfo2 processor = GainClassRecord(kProcessorClassId, "Audio Module Class", "Fx|Tools");
    const Qbx::ClassInfo2 controller = GainClassRecord(kControllerClassId, "Component Controller Class", "");
    factory->registerClass(&processor, &TGainProcessor::Create);
    factory->registerClass(&controller, &TGainController::Create);
  }
  // This runs on the first call too, so one release per call leaves the process's own reference in
  // place.
  factory->addRef();
  return factory;
}

} // namespace Gain
