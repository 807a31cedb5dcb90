#pragma once

class TRemoteControlManager;

namespace MasterSection {

// A fader position as a remote control sees it: 0 to 1, with 0.5 exactly
// at the 0 dB position, and back (rounded; 1 asks for one step past the
// top, which the fader clamps).
double RemoteValueOfFaderPosition(int position);
int FaderPositionOfRemoteValue(double value);

} // namespace MasterSection

// The remote-control parameter that moves one master-section fader,
// addressed as the context "Global", the name "MasterSectionFader" and the
// channel. It acts on the fader of the master-section window's frame and
// does nothing without the window or for a channel the frame lacks.
class TMasterSectionFaderControllableParameter
{
public:
  static constexpr const char* kContext = "Global";
  static constexpr const char* kName = "MasterSectionFader";

  // How fine a step is: 0.001, 0.01 or 0.05 of the range.
  enum EParameterChangeModifier
  {
    kFineStep = 0,
    kNormalStep = 1,
    kCoarseStep = 2,
  };

  explicit TMasterSectionFaderControllableParameter(int channel) : m_channel(channel) {}

  int Channel() const { return m_channel; }
  void OnStepChange(double direction, int modifier);
  void OnAbsoluteChange(double value);
  // -1 without the window or the channel.
  double GetNormalizedValue() const;

private:
  int m_channel;
};

// Makes the master-section faders the owners of the registered parameters
// "Global"/"MasterSectionFader", one per channel: a bound control moves the
// fader of its channel (and those linked to it) while the master-section
// window is there, and moves nothing and reads no value once it is gone.
void AttachRemoteMasterSectionFaders(TRemoteControlManager& manager);
