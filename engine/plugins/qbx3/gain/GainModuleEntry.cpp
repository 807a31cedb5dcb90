// The entry points of the "Gain" module, the form in which the built-in
// plug-in is also installed beside the program's other libraries.
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#define GAIN_EXPORT extern "C" __attribute__((visibility("default")))

GAIN_EXPORT bool bundleEntry(void*)
{
  return true;
}

GAIN_EXPORT bool bundleExit()
{
  return true;
}

GAIN_EXPORT Qbx::IPluginFactory* GetPluginFactory()
{
  return Gain::GetGainPluginFactory();
}
