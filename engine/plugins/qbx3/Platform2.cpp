#include "engine/plugins/qbx3/Platform2.h"

#include "framework/appkit/CallSlotAsync.h"

namespace Vantorell {

ResultCode Platform2::queryInterface(const TUID iid, void** object)
{
  if (!object)
    return resultInvalidArgument;
  if (FUID::equals(iid, FUnknown::iid) || FUID::equals(iid, ::Qbx::IPlatform::iid) ||
      FUID::equals(iid, ::Qbx::IPlatform2::iid)) {
    addRef();
    *object = static_cast<::Qbx::IPlatform2*>(this);
    return resultOk;
  }
  *object = nullptr;
  return resultNoInterface;
}

std::uint32_t Platform2::addRef()
{
  return static_cast<std::uint32_t>(m_refCount.fetch_add(1) + 1);
}

std::uint32_t Platform2::release()
{
  const std::int32_t count = m_refCount.fetch_sub(1) - 1;
  if (count == 0) {
    // Marks the object as going, as the base library's objects do.
    m_refCount.store(-1000);
    delete this;
  }
  return static_cast<std::uint32_t>(count);
}

bool Platform2::doUpdates()
{
  // A plug-in asks for the host's pending work; user input waits (flag 1),
  // so no command can call into the plug-in again under this call.
  ProcessApplicationEvents("virtual bool Vantorell::Platform2::doUpdates()", 1, 1);
  return true;
}

} // namespace Vantorell
