#pragma once

// The setting "RemoteControlManager": how a knob drives plug-in parameters
// and what it does over the item at the mouse.
struct TRemoteControlSettings
{
  // A step sent to a plug-in parameter is divided by it.
  int stepsPerQbxParameterRange = 100;
  bool knobEmulatesMouseWheel = true;
  bool knobEditsNumericControls = true;
};

namespace RemoteControlSettings {

// Stored form: "nStepsPerQbxParameterRange", "aiKnobEmulatesMouseWheel",
// "aiKnobEditNumControls". A step count below 1 reads as the default.
TRemoteControlSettings& Current();

} // namespace RemoteControlSettings
