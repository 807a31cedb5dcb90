#include "foundation/base/host/PlatformTimer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

PlatformTimer::PlatformTimer(ITimerCallback* target, std::uint32_t intervalMilliseconds) : m_target(target)
{
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread())
    return;
  m_timer = std::make_unique<QTimer>();
  m_timer->setInterval(static_cast<int>(intervalMilliseconds));
  QObject::connect(m_timer.get(), &QTimer::timeout, [this] { onPlatformTimerFired(this); });
  m_timer->start();
}

PlatformTimer::~PlatformTimer()
{
  stop();
}

void PlatformTimer::stop()
{
  if (m_timer) {
    m_timer->stop();
    m_timer.reset();
  }
}

void PlatformTimer::onPlatformTimerFired(PlatformTimer* timer)
{
  if (timer && timer->m_target)
    timer->m_target->onTimer(timer);
}

Timer* createPlatformTimer(ITimerCallback* target, std::uint32_t intervalMilliseconds)
{
  if (!target)
    return nullptr;
  auto* timer = new PlatformTimer(target, intervalMilliseconds);
  if (!timer->isRunning()) {
    timer->release();
    return nullptr;
  }
  return timer;
}
