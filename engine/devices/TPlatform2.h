#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"

#include <memory>
#include <vector>

class TScopedWaitCursor;

// The platform services the bundle asks of its host: idle handlers (called
// by the device engine's idle chance), the wait cursor and window queries
// (which act on the main thread only), time and keyboard modifiers.
class TPlatform2 final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IPlatform2>
{
public:
  TPlatform2();
  ~TPlatform2() override;

  // Answers the first platform interface as well.
  ResultCode queryInterface(const TUID iid, void** object) override;

  bool doUpdates() override;
  ResultCode addIdleHandler(Vantorell::Quilo::IIdleHandler* handler) override;
  ResultCode removeIdleHandler(Vantorell::Quilo::IIdleHandler* handler) override;
  void setWaitCursor(bool state) override;
  bool isWaitCursor() override;
  void reserved6() override {}
  ResultCode beginPlugModal() override;
  ResultCode beginPlugModal2() override;
  ResultCode endPlugModal() override;
  bool isInModalMode() override;
  void sleep(std::int32_t milliseconds) override;
  std::uint32_t getMilliseconds() override;
  bool isApplicationActive() override;
  bool hasActiveWindow() override;
  bool isMainThread() override;
  bool isApplicationQuitting() override;
  std::uint32_t getModifiers() override;
  ResultCode waitDoubleClick() override;
  ResultCode waitDrag() override;
  ResultCode reserved20() override { return resultFalse; }

  // Device thread: every idle handler in the order of registration.
  void RunIdleHandlers();
  // Device thread: the milliseconds until some handler needs its next idle
  // chance (unpacedMs for one that does not say); below 0 when none does.
  int NextIdleDelay(int unpacedMs) const;
  int IdleHandlerCount() const { return int(m_idleHandlers.size()); }

private:
  std::vector<Vantorell::Quilo::IIdleHandler*> m_idleHandlers;
  std::unique_ptr<TScopedWaitCursor> m_waitCursor;
};
