/*
 * Declares the reference-counted object through which a host looks up and creates the bundle's
 * device manager; the class info calls accept index 0 alone, in step with the count of 1.
 */
#pragma once

#include "engine/audioio/QuiloUnknown.h"
#include "foundation/base/plugins/QbxInterfaces.h"

namespace Vantorell::Quilo {

// The bundle's class factory: one class, the device manager.
class TQuiloFactory final : public TCounted<Qbx::IPluginFactory3>
{
public:
  ~TQuiloFactory() override;

  // Answers the earlier factory versions as well.
  ResultCode queryInterface(const TUID iid, void** object) override;

  ResultCode getFactoryInfo(Qbx::FactoryInfo* info) override;
  std::int32_t countClasses() override { return 1; }
  ResultCode getClassInfo(std::int32_t index, Qbx::ClassInfo* info) override;
  ResultCode createInstance(const TUID classId, const TUID interfaceId, void** object) override;
  ResultCode getClassInfo2(std::int32_t index, Qbx::ClassInfo2* info) override;
  ResultCode getClassInfoUnicode(std::int32_t index, Qbx::ClassInfoUnicode* info) override;
  ResultCode setHostContext(FUnknown* context) override;

private:
  // Holds a reference of its own while set; setHostContext replaces it and the destructor drops
  // it.
  FUnknown* m_hostContext = nullptr;
};

} // namespace Vantorell::Quilo
