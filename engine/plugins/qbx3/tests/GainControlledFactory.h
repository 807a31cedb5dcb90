#pragma once

// A factory of one processor class of a test, controlled by the built-in
// gain's controller, as a plug-in module would offer it.

#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/plugins/qbx3/gain/TGainController.h"
#include "foundation/base/plugins/CPluginFactory.h"

#include <cstring>

// With one reference for the caller. A test controller may stand in for
// the gain's.
inline CPluginFactory*
GainControlledFactory(const FUID& processorId, const char* name, FUnknown* (*create)(void*),
                      FUnknown* (*createController)(void*) = &Gain::TGainController::Create)
{
  Qbx::FactoryInfo info{};
  auto* factory = new CPluginFactory(info);
  Qbx::ClassInfo2 processor{};
  processorId.copyTo(processor.classId);
  std::strcpy(processor.category, "Audio Module Class");
  std::strncpy(processor.name, name, sizeof processor.name - 1);
  Qbx::ClassInfo2 controller{};
  Gain::kControllerClassId.copyTo(controller.classId);
  std::strcpy(controller.category, "Component Controller Class");
  std::strcpy(controller.name, "Gain Controller");
  factory->registerClass(&processor, create);
  factory->registerClass(&controller, createController);
  return factory;
}
