/*
 * Keeps one program-wide settings object, reads and writes it through the two functions given to
 * TAutoSetting, and hands out the object itself, so that a caller's change is what the next write
 * stores.
 */
#include "engine/remote/RemoteControlSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

TRemoteControlSettings g_settings;

TAutoSetting g_remoteControlSetting(
    "RemoteControlManager",
    [](TTaggedInputStream& stream) {
      // Fresh defaults, not the values now in force, go in as fallbacks, so a read does not depend
      // on earlier changes.
      const TRemoteControlSettings defaults;
      g_settings.stepsPerQbxParameterRange =
          stream.GetValue(defaults.stepsPerQbxParameterRange, "nStepsPerQbxParameterRange");
      // A zero or negative count would divide every step by nothing.
      if (g_settings.stepsPerQbxParameterRange < 1)
        g_settings.stepsPerQbxParameterRange = defaults.stepsPerQbxParameterRange;
      g_settings.knobEmulatesMouseWheel =
          stream.GetValue(defaults.knobEmulatesMouseWheel, "aiKnobEmulatesMouseWheel");
      g_settings.knobEditsNumericControls =
          stream.GetValue(defaults.knobEditsNumericControls, "aiKnobEditNumControls");
    },
    [](TTaggedOutputStream& stream) {
      // The names must stay equal to those in the reading function, or a stored value would not be
      // found again.
      stream.SetValue(g_settings.stepsPerQbxParameterRange, "nStepsPerQbxParameterRange");
      stream.SetValue(g_settings.knobEmulatesMouseWheel, "aiKnobEmulatesMouseWheel");
      stream.SetValue(g_settings.knobEditsNumericControls, "aiKnobEditNumControls");
    });

} // namespace

namespace RemoteControlSettings {

TRemoteControlSettings& Current()
{
  return g_settings;
}

} // namespace RemoteControlSettings
