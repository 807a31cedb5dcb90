/*
 * Drives the idle calls of editors from two timers, one per rate, each with its own list of
 * subscribers. Subscribing starts a stopped timer, and Unsubscribe stops it once its list is
 * empty. A tick passes the notifier and the rate to the hosts still alive.
 */
#include "gui/pluginwindow/TDisplayNotifier.h"

#include "gui/pluginwindow/TPluginEditorHost.h"

#include <algorithm>

TDisplayNotifier& TDisplayNotifier::Instance()
{
  // Created on the heap and not deleted, so it is still there for hosts that leave late during
  // shutdown.
  static TDisplayNotifier* notifier = new TDisplayNotifier;
  return *notifier;
}

TDisplayNotifier::TDisplayNotifier()
{
  m_timers[0].setInterval(kFastIntervalMs);
  m_timers[1].setInterval(kSlowIntervalMs);
  for (int rate = 0; rate < 2; ++rate)
    connect(&m_timers[rate], &QTimer::timeout, this, [this, rate] { Tick(rate); });
}

void TDisplayNotifier::Subscribe(TPluginEditorHost* host, int rate)
{
  rate = std::clamp(rate, 0, 1);
  if (!host || IsSubscribed(host, rate))
    return;
  m_subscribers[rate].emplace_back(host);
  if (!m_timers[rate].isActive())
    m_timers[rate].start();
}

void TDisplayNotifier::Unsubscribe(TPluginEditorHost* host, int rate)
{
  rate = std::clamp(rate, 0, 1);
  auto& list = m_subscribers[rate];
  // Entries of hosts destroyed without unsubscribing are null by now and are cleared out along the
  // way.
  std::erase_if(list, [host](const QPointer<TPluginEditorHost>& entry) { return !entry || entry == host; });
  if (list.empty())
    m_timers[rate].stop();
}

bool TDisplayNotifier::IsSubscribed(const TPluginEditorHost* host, int rate) const
{
  const auto& list = m_subscribers[std::clamp(rate, 0, 1)];
  return std::any_of(list.begin(), list.end(), [host](const auto& entry) { return entry == host; });
}

void TDisplayNotifier::Tick(int rate)
{
  // A host may leave while it is told, so the list is walked over a copy.
  const auto list = m_subscribers[rate];
  // The copy holds guarded pointers too, so a host destroyed by an earlier one in this tick is
  // skipped.
  for (const auto& host : list)
    if (host)
      host->OnNotification(this, rate);
}
