#pragma once

#include "foundation/base/host/Timer.h"

// The application's periodic update timer: each tick first lets the
// messenger deliver what was posted, then runs the periodic work it is
// given.
class UpdateTimer : public ITimerCallback
{
public:
  explicit UpdateTimer(void (*periodicWork)() = nullptr) : m_periodicWork(periodicWork) {}
  void onTimer(Timer* timer) override;

private:
  void (*m_periodicWork)();
};
