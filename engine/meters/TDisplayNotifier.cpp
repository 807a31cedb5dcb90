/*
 * Drives the subscribed managers from one shared timer, which starts with the first Subscribe and
 * stops when the last manager leaves.
 */
#include "engine/meters/TDisplayNotifier.h"

#include "engine/meters/TAudioMeterManager.h"

TDisplayNotifier& TDisplayNotifier::Instance()
{
  static TDisplayNotifier notifier;
  return notifier;
}

TDisplayNotifier::TDisplayNotifier()
{
  m_timer.setInterval(kIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, [this] { Notify(0); });
}

void TDisplayNotifier::Subscribe(TAudioMeterManager* manager)
{
  if (!m_managers.contains(manager))
    m_managers.append(manager);
  // A running timer is left alone: QTimer::start would restart the interval and put off the next
  // tick for everyone.
  if (!m_timer.isActive())
    m_timer.start();
}

void TDisplayNotifier::Unsubscribe(TAudioMeterManager* manager)
{
  m_managers.removeAll(manager);
  if (m_managers.isEmpty())
    m_timer.stop();
}

void TDisplayNotifier::Notify(int code)
{
  // A manager may go while the others are notified.
  const QVector<TAudioMeterManager*> managers = m_managers;
  // The copy keeps this walk valid while ticks edit the list; asking the live list skips a manager
  // that an earlier tick removed.
  for (TAudioMeterManager* manager : managers)
    if (m_managers.contains(manager))
      manager->OnDisplayTick(code);
}
