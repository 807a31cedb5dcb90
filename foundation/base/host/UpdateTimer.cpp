#include "foundation/base/host/UpdateTimer.h"

#include "foundation/base/host/FMessenger.h"

void UpdateTimer::onTimer(Timer*)
{
  if (FMessenger* messenger = FMessenger::instance())
    messenger->dispatch();
  if (m_periodicWork)
    m_periodicWork();
}
