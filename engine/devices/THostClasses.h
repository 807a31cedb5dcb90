#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"

// The host's class factory the device manager is set up with: it answers the
// host application objects as interfaces and makes the platform object, the
// component factory, the messenger and new messages.
class THostClasses final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IHostClasses>
{
public:
  ResultCode queryInterface(const TUID iid, void** object) override;
  ResultCode createClassInstance(const TUID classId, FUnknown** result) override;
};
