/*
 * Keeps the subscriptions of each publisher and delivers notifications to them, with one common
 * lock guarding the registry, the entries and the links back from subscribers and groups.
 * SendNotification picks its targets under that lock but calls OnEvent without it, so
 * subscriptions and even the publisher may change in between. Shared liveness records bridge that
 * gap: they tell a running delivery that its publisher is gone, and let the destructor wait for
 * deliveries on other threads.
 */
#include "foundation/core/TEventPublisher.h"

#include "foundation/core/EventPublishingLock.h"
#include "foundation/core/TEventSubscriber.h"
#include "foundation/core/TSubscriptionGroup.h"

#include <algorithm>
#include <list>

namespace {

// Every living publisher, oldest first; guarded by the common lock. A list,
// so that a publisher leaves it at once however many others live (a montage
// of thousands of clips has as many media).
std::list<TEventPublisher*>& Publishers()
{
  static std::list<TEventPublisher*> publishers;
  return publishers;
}

} // namespace

TEventPublisher::TEventPublisher(const QString& name, int /*sizeHint*/, bool /*flag*/)
    : m_publisherName(name), m_liveness(std::make_shared<TLiveness>())
{
  std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
  // List iterators stay valid while other publishers come and go, so the destructor can erase by
  // this one.
  m_registration = Publishers().insert(Publishers().end(), this);
}

TEventPublisher::~TEventPublisher()
{
  std::unique_lock<std::recursive_mutex> lock(EventPublishingLock());
  m_liveness->m_alive = false;
  // Subscribers and groups hold plain pointers to this publisher, which would dangle if they were
  // left in place.
  for (const TEntry& entry : m_entries) {
    entry.m_subscriber->m_publishers.erase(this);
    if (entry.m_group)
      entry.m_group->m_publishers.erase(this);
  }
  m_entries.clear();
  Publishers().erase(m_registration);
  // A delivery on another thread still reads this publisher's name.
  EventCallEnded().wait(lock,
                        [this] { return m_liveness->m_activeDeliveries == DeliveriesOnThisThread(this); });
}

TEventPublisher* TEventPublisher::Find(const QString& name)
{
  std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
  // The lock covers the search only and does not keep the returned publisher alive.
  for (TEventPublisher* publisher : Publishers())
    if (publisher->m_publisherName == name)
      return publisher;
  return nullptr;
}

void TEventPublisher::Subscribe(TSubscriptionGroup* group, int code, TEventSubscriber* subscriber, bool flag)
{
  if (!subscriber)
    return;
  std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
  // A repeated pair keeps the first entry, with its group and flag. One subscriber can still hold
  // both a single code and kAllCodes.
  for (const TEntry& entry : m_entries)
    if (entry.m_subscriber == subscriber && entry.m_code == code)
      return;
  m_entries.push_back({subscriber, code, group, flag});
  subscriber->m_publishers.insert(this);
  if (group)
    group->m_publishers.insert(this);
}

void TEventPublisher::SubscribeAll(TEventSubscriber& subscriber)
{
  Subscribe(nullptr, kAllCodes, &subscriber);
}

void TEventPublisher::Unsubscribe(int code, const TEventSubscriber* subscriber)
{
  std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
  // The stored code must match exactly: after SubscribeAll, removing code 5 leaves the kAllCodes
  // entry, and code 5 still arrives.
  RemoveLocked(subscriber, false, code);
}

void TEventPublisher::UnsubscribeAll(const TEventSubscriber& subscriber)
{
  std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
  RemoveLocked(&subscriber, true, 0);
}

bool TEventPublisher::IsSubscribed(int code, const TEventSubscriber* subscriber) const
{
  std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
  return IsSubscribedLocked(code, subscriber);
}

bool TEventPublisher::IsSubscribedLocked(int code, const TEventSubscriber* subscriber) const
{
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const TEntry& entry) {
    return entry.m_subscriber == subscriber && (entry.m_code == code || entry.m_code == kAllCodes);
  });
}

void TEventPublisher::RemoveLocked(const TEventSubscriber* subscriber, bool allEntries, int code)
{
  EraseEntriesLocked([&](const TEntry& entry) {
    return entry.m_subscriber == subscriber && (allEntries || entry.m_code == code);
  });
}

void TEventPublisher::RemoveGroupLocked(const TSubscriptionGroup* group)
{
  EraseEntriesLocked([group](const TEntry& entry) { return entry.m_group == group; });
}

void TEventPublisher::ForgetSubscriberLocked(const TEventSubscriber* subscriber)
{
  EraseEntriesLocked([subscriber](const TEntry& entry) { return entry.m_subscriber == subscriber; });
}

// Expects the common lock to be held and the matched subscribers to be alive, as their
// m_publishers is changed here. A caller must not be iterating over that container meanwhile.
void TEventPublisher::EraseEntriesLocked(const std::function<bool(const TEntry&)>& matches)
{
  // Collected before the erase, which discards the pointers. A subscriber with several matching
  // entries appears repeatedly.
  std::vector<TEventSubscriber*> touched;
  for (const TEntry& entry : m_entries)
    if (matches(entry))
      touched.push_back(entry.m_subscriber);
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), matches), m_entries.end());
  for (TEventSubscriber* subscriber : touched) {
    // The link back goes with the last entry only: a subscriber of codes 3 and 7 keeps it when 3
    // is removed.
    const bool stillSubscribed =
        std::any_of(m_entries.begin(), m_entries.end(),
                    [subscriber](const TEntry& entry) { return entry.m_subscriber == subscriber; });
    if (!stillSubscribed)
      subscriber->m_publishers.erase(this);
  }
}

void TEventPublisher::SendNotification(int code, long value, double number, void* object,
                                       TEventSubscriber* excluded, int flags)
{
  std::shared_ptr<TLiveness> liveness;
  std::vector<TEventSubscriber*> targets;
  {
    std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
    // This copy keeps the record readable after OnEvent has destroyed the publisher.
    liveness = m_liveness;
    for (const TEntry& entry : m_entries) {
      if ((entry.m_code != code && entry.m_code != kAllCodes) || entry.m_subscriber == excluded)
        continue;
      // A subscriber of both code 3 and kAllCodes is called once for code 3, at the place of its
      // earlier entry.
      if (std::find(targets.begin(), targets.end(), entry.m_subscriber) == targets.end())
        targets.push_back(entry.m_subscriber);
    }
    // Counted under the same lock as the snapshot, so a destructor on another thread cannot slip
    // in between.
    ++liveness->m_activeDeliveries;
  }
  TEventCallScope delivery(this, nullptr);

  // Ends the delivery on every exit, a throwing subscriber included.
  struct TDeliveryEnd
  {
    std::shared_ptr<TLiveness>& m_liveness;
    ~TDeliveryEnd()
    {
      std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
      --m_liveness->m_activeDeliveries;
      EventCallEnded().notify_all();
    }
  } deliveryEnd{liveness};

  for (TEventSubscriber* subscriber : targets) {
    std::shared_ptr<TEventSubscriber::TLiveness> subscriberLiveness;
    {
      std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
      // Must come before any use of a member, since the previous OnEvent may have deleted this
      // object.
      if (!liveness->m_alive)
        return; // destroyed by an earlier subscriber
      if (!IsSubscribedLocked(code, subscriber))
        continue; // removed during this delivery
      subscriberLiveness = subscriber->m_liveness;
      // Raised before the lock is released, so the call is already on record when another thread
      // next takes the lock.
      ++subscriberLiveness->m_activeCalls;
    }
    struct TCallEnd
    {
      std::shared_ptr<TEventSubscriber::TLiveness>& m_liveness;
      ~TCallEnd()
      {
        std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
        // Goes through the shared record, not the subscriber, which may no longer exist after its
        // OnEvent.
        --m_liveness->m_activeCalls;
        EventCallEnded().notify_all();
      }
    } callEnd{subscriberLiveness};
    TEventCallScope call(nullptr, subscriber);
    // Runs without this function holding the lock, so a slow subscriber does not block other
    // publishers. Whoever subscribes during the call is not among the targets and first hears the
    // next notification.
    subscriber->OnEvent(code, value, number, object, this, flags);
  }
}
