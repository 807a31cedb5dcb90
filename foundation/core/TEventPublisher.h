#pragma once

#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <vector>

class TEventSubscriber;
class TSubscriptionGroup;

// A named source of notifications: a change code with a value, a number and
// an object. SendNotification calls every subscriber of the code at once, on
// the sending thread, in the order they subscribed. Subscriptions may change
// during a delivery: a subscriber removed meanwhile is not called any more,
// and a publisher destroyed by one of its subscribers stops delivering.
class TEventPublisher
{
public:
  // The size hint and the flag are accepted for the callers' sake; the
  // publisher grows as needed.
  explicit TEventPublisher(const QString& name = QString(), int sizeHint = 0, bool flag = false);
  virtual ~TEventPublisher();
  TEventPublisher(const TEventPublisher&) = delete;
  TEventPublisher& operator=(const TEventPublisher&) = delete;

  // The first living publisher of that name, or null.
  static TEventPublisher* Find(const QString& name);
  const QString& GetPublisherName() const { return m_publisherName; }

  // Subscribes to one code; a second subscription to the same code is the
  // same subscription. The group, when given, can later remove it.
  void Subscribe(TSubscriptionGroup* group, int code, TEventSubscriber* subscriber, bool flag = false);
  // Subscribes to every code.
  void SubscribeAll(TEventSubscriber& subscriber);
  void Unsubscribe(int code, const TEventSubscriber* subscriber);
  // Removes every subscription of the subscriber, to single codes and to all.
  void UnsubscribeAll(const TEventSubscriber& subscriber);
  bool IsSubscribed(int code, const TEventSubscriber* subscriber) const;

  // Calls OnEvent of every subscriber of the code but the excluded one.
  virtual void SendNotification(int code, long value = 0, double number = 0, void* object = nullptr,
                                TEventSubscriber* excluded = nullptr, int flags = 0);

private:
  friend class TEventSubscriber;
  friend class TSubscriptionGroup;

  struct TEntry
  {
    TEventSubscriber* m_subscriber;
    int m_code; // kAllCodes for every code
    TSubscriptionGroup* m_group;
    bool m_flag;
  };
  static constexpr int kAllCodes = -2147483647 - 1;

  bool IsSubscribedLocked(int code, const TEventSubscriber* subscriber) const;
  void RemoveLocked(const TEventSubscriber* subscriber, bool allEntries, int code);
  void RemoveGroupLocked(const TSubscriptionGroup* group);
  void ForgetSubscriberLocked(const TEventSubscriber* subscriber);
  void EraseEntriesLocked(const std::function<bool(const TEntry&)>& matches);

  // Outlives the publisher for deliveries still running when it goes.
  struct TLiveness
  {
    bool m_alive = true;
    int m_activeDeliveries = 0;
  };

  const QString m_publisherName;
  // Guarded by the publishers' common lock.
  std::vector<TEntry> m_entries;
  std::shared_ptr<TLiveness> m_liveness;
  std::list<TEventPublisher*>::iterator m_registration;
};
