#pragma once

// What the layers below tell the remote control (engine/remote answers it;
// the neutral answer, in tests, is that no device hears of a change). All
// calls run on the main thread. What the application object asks of the
// built subsystems it asks in the app layer (app/shell/ShellServices.h).

#include <QByteArray>
#include <QString>

#include "foundation/base/THook.h"

// Remote control and the sequencer link.
class IShellRemoteServices
{
public:
  virtual ~IShellRemoteServices() = default;
  virtual void UpdateEffectiveModifiers(Qt::KeyboardModifiers modifiers) {}
  // A remote-control button holds a modifier (0 Shift, 1 Alt, 2 Control,
  // 3 Meta) down or lets it go; the effective set adds the keys held.
  virtual void SetSimulatedModifier(int index, bool pressed) {}
  virtual void LockParameterAtMouse() {}
  // Sends the current value of a controllable parameter to the devices.
  virtual void NotifyParameterChanged(const QString& prefix, const QString& name, int index) {}
  // Sends a value (0 to 1) of a controllable parameter to the devices; a
  // negative one is none.
  virtual void NotifyParameterValue(const QString& prefix, const QString& name, int index, double value) {}
  // Sends the transport's values (the recording state among them) to the devices.
  virtual void UpdateTransportFeedback() {}
  virtual void ProcessControlEvents() {}
  // Whether a device is online, so that its events are to be looked for
  // every 10 ms (without one the program does not wake for them).
  virtual bool HasDevices() { return false; }
  virtual void TerminateZeltranoService() {}
  virtual void EndRemoteControlSupport() {}
  virtual void EndMidi() {}
};

extern THook<IShellRemoteServices> g_shellRemoteServices;
