/*
 * Removes a group's subscriptions from all its publishers, under the lock they share.
 */
#include "foundation/core/TSubscriptionGroup.h"

#include "foundation/core/EventPublishingLock.h"
#include "foundation/core/TEventPublisher.h"

TSubscriptionGroup::~TSubscriptionGroup()
{
  Unsubscribe();
}

void TSubscriptionGroup::Unsubscribe()
{
  std::lock_guard<std::recursive_mutex> lock(EventPublishingLock());
  // Loops over a copy, so that a change to m_publishers during the removals cannot invalidate the
  // iteration.
  const std::set<TEventPublisher*> publishers = m_publishers;
  for (TEventPublisher* publisher : publishers)
    publisher->RemoveGroupLocked(this);
  m_publishers.clear();
}
