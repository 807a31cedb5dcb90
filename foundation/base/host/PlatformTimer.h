#pragma once

#include "foundation/base/host/Timer.h"

#include <memory>

class QTimer;

// The platform timer over a Qt timer that lives on the main thread.
class PlatformTimer : public Timer
{
  FOBJECT_CLASS(PlatformTimer, Timer)

public:
  PlatformTimer(ITimerCallback* target, std::uint32_t intervalMilliseconds);
  ~PlatformTimer() override;

  void stop() override;
  bool isRunning() const { return m_timer != nullptr; }

  // The firing: tells the target; nothing without a timer object.
  static void onPlatformTimerFired(PlatformTimer* timer);

private:
  std::unique_ptr<QTimer> m_timer;
  ITimerCallback* m_target;
};
