#pragma once

#include <condition_variable>
#include <mutex>

class TEventPublisher;
class TEventSubscriber;

// The one lock of every publisher, subscriber and subscription group, so that
// a subscription change never has to order two locks. It is not held while a
// subscriber runs.
std::recursive_mutex& EventPublishingLock();
// Signalled (under the lock) whenever a call to a subscriber or a delivery of
// a publisher ends, for destructors that wait for other threads.
std::condition_variable_any& EventCallEnded();

// How many calls to the subscriber, and deliveries of the publisher, the
// calling thread is inside of: a destructor running inside one of them must
// not wait for itself.
int CallsOnThisThread(const TEventSubscriber* subscriber);
int DeliveriesOnThisThread(const TEventPublisher* publisher);

// Marks, for the current thread, a call to a subscriber and a delivery.
class TEventCallScope
{
public:
  TEventCallScope(const TEventPublisher* publisher, const TEventSubscriber* subscriber);
  ~TEventCallScope();
  TEventCallScope(const TEventCallScope&) = delete;
  TEventCallScope& operator=(const TEventCallScope&) = delete;
};
