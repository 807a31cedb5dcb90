#pragma once

#include "foundation/base/THook.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TPluginRef;

// What the hosting of version 3 plug-ins tells the remote control and asks
// of it: whether a plug-in is the one whose parameters the remote control
// binds in its studio-EQ mode, the edits and state changes of that plug-in,
// and how many steps a parameter's range has for a knob. The neutral answer
// is remote control switched off.
class IQbxRemoteControl
{
public:
  virtual ~IQbxRemoteControl() = default;
  virtual bool IsStudioEqPlugin(const QByteArray& uniqueId) { return false; }
  virtual void OnStudioEqParameterEdited(const QByteArray& uniqueId, std::uint32_t parameterId,
                                         const QString& title)
  {
  }
  virtual void OnPluginStateChanged(const TPluginRef& plugin) {}
  // The setting "nStepsPerQbxParameterRange".
  virtual int StepsPerQbxParameterRange() { return 100; }
};

extern THook<IQbxRemoteControl> g_qbxRemoteControlHook;
