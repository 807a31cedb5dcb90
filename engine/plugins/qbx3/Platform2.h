#pragma once

#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "foundation/base/plugins/QbxHostInterfaces.h"

namespace Vantorell {

// The platform object of the host application: it lets a plug-in have the
// main thread's pending events processed and refuses the rest.
class Platform2 final : public ::Qbx::IPlatform2
{
public:
  Platform2() = default;

  // Null out-pointer resultInvalidArgument; base and platform ids the object.
  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override;
  std::uint32_t release() override;

  // Main thread only: processes pending events except user input.
  bool doUpdates() override;
  ResultCode addIdleHandler(void*) override { return resultNotImplemented; }
  ResultCode removeIdleHandler(void*) override { return resultNotImplemented; }
  void reserved1() override {}
  void* reserved2() override { return nullptr; }
  void reserved3() override {}
  ResultCode beginPlugModal() override { return resultNotImplemented; }
  ResultCode beginPlugModal2(void*) override { return resultNotImplemented; }
  ResultCode endPlugModal() override { return resultNotImplemented; }
  bool isInModalMode() override { return false; }
  void reserved4() override {}
  ResultCode reserved5() override { return resultNoInterface; }
  ResultCode reserved6() override { return resultOk; }
  ResultCode reserved7() override { return resultOk; }
  ResultCode reserved8() override { return resultOk; }
  ResultCode reserved9() override { return resultOk; }
  ResultCode reserved10() override { return resultOk; }
  ResultCode reserved11() override { return resultOk; }
  ResultCode reserved12() override { return resultOk; }

private:
  ~Platform2() = default;

  std::atomic<std::int32_t> m_refCount{1};
};

} // namespace Vantorell
