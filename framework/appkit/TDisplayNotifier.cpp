#include "framework/appkit/TDisplayNotifier.h"

#include <algorithm>

namespace {

int ClampRate(int rate)
{
  return std::clamp(rate, int(TDisplayNotifier::kFast), int(TDisplayNotifier::kSlow));
}

} // namespace

TDisplayNotifier& TDisplayNotifier::Instance()
{
  // Never destroyed: subscribers may leave after the application's objects
  // are gone.
  static TDisplayNotifier* notifier = new TDisplayNotifier;
  return *notifier;
}

TDisplayNotifier::TDisplayNotifier()
{
  m_timers[kFast].setInterval(kFastIntervalMs);
  m_timers[kSlow].setInterval(kSlowIntervalMs);
  for (int rate = kFast; rate <= kSlow; ++rate)
    connect(&m_timers[rate], &QTimer::timeout, this, [this, rate] { Notify(rate); });
}

void TDisplayNotifier::Subscribe(IDisplaySubscriber* subscriber, int rate)
{
  rate = ClampRate(rate);
  if (!subscriber || IsSubscribed(subscriber, rate))
    return;
  m_subscribers[rate].push_back(subscriber);
  if (!m_timers[rate].isActive())
    m_timers[rate].start();
}

void TDisplayNotifier::Unsubscribe(IDisplaySubscriber* subscriber, int rate)
{
  rate = ClampRate(rate);
  std::erase(m_subscribers[rate], subscriber);
  if (m_subscribers[rate].empty())
    m_timers[rate].stop();
}

bool TDisplayNotifier::IsSubscribed(const IDisplaySubscriber* subscriber, int rate) const
{
  const auto& list = m_subscribers[ClampRate(rate)];
  return std::find(list.begin(), list.end(), subscriber) != list.end();
}

void TDisplayNotifier::Notify(int rate)
{
  rate = ClampRate(rate);
  // A subscriber may leave, or another come, while they are told: the list
  // is walked over a copy, and only those still subscribed are told.
  const auto list = m_subscribers[rate];
  for (IDisplaySubscriber* subscriber : list)
    if (IsSubscribed(subscriber, rate))
      subscriber->OnDisplayNotification(rate);
}
