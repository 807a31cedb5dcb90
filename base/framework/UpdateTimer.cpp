/*
 * On each tick, runs the messenger's dispatch if there is one, then the optional periodic work.
 */
#include "base/framework/UpdateTimer.h"

#include "base/framework/FMessenger.h"

void UpdateTimer::onTimer(Timer*)
{
  if (FMessenger* messenger = FMessenger::instance())
    messenger->dispatch();
  if (m_periodicWork)
    m_periodicWork();
}
