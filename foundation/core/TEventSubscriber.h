#pragma once

#include <QString>

#include <memory>
#include <set>

class TEventPublisher;

// Receives the notifications of the publishers it subscribed to. Its
// destruction leaves every publisher. A subclass that may be notified on
// another thread calls LeaveAllPublishers first in its own destructor, so that
// no call runs in it while its members are destroyed.
class TEventSubscriber
{
public:
  explicit TEventSubscriber(const QString& name = QString());
  virtual ~TEventSubscriber();
  TEventSubscriber(const TEventSubscriber&) = delete;
  TEventSubscriber& operator=(const TEventSubscriber&) = delete;

  const QString& GetSubscriberName() const { return m_subscriberName; }

  // Leaves every publisher and waits until calls running in this subscriber
  // on other threads have returned.
  void LeaveAllPublishers();

  // Called on the sending thread, at once. The default ignores it.
  virtual void OnEvent(int code, long value, double number, void* object, TEventPublisher* publisher,
                       int flags);

private:
  friend class TEventPublisher;

  // Outlives the subscriber for deliveries that are calling it.
  struct TLiveness
  {
    int m_activeCalls = 0;
  };

  const QString m_subscriberName;
  // Guarded by the publishers' common lock.
  std::set<TEventPublisher*> m_publishers;
  std::shared_ptr<TLiveness> m_liveness;
};
