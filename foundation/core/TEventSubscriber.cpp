/*
 * Ends a subscriber's ties to its publishers under the common lock, then waits out calls still
 * running.
 */
#include "foundation/core/TEventSubscriber.h"

#include "foundation/core/EventPublishingLock.h"
#include "foundation/core/TEventPublisher.h"

TEventSubscriber::TEventSubscriber(const QString& name)
    : m_subscriberName(name), m_liveness(std::make_shared<TLiveness>())
{
}

TEventSubscriber::~TEventSubscriber()
{
  LeaveAllPublishers();
}

// Leaving from inside OnEvent does not wait for itself: this thread's own calls are discounted.
void TEventSubscriber::LeaveAllPublishers()
{
  std::unique_lock<std::recursive_mutex> lock(EventPublishingLock());
  // A copy, so that changes to m_publishers during the loop cannot invalidate its iterator.
  const std::set<TEventPublisher*> publishers = m_publishers;
  for (TEventPublisher* publisher : publishers)
    publisher->ForgetSubscriberLocked(this);
  m_publishers.clear();
  // A call on another thread may still be running inside this subscriber.
  EventCallEnded().wait(lock, [this] { return m_liveness->m_activeCalls == CallsOnThisThread(this); });
}

void TEventSubscriber::OnEvent(int, long, double, void*, TEventPublisher*, int) {}
