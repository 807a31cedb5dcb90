#pragma once

#include <set>

class TEventPublisher;

// Names a set of subscriptions, made on any publishers, that go together:
// Unsubscribe (or the group's destruction) removes them all.
class TSubscriptionGroup
{
public:
  TSubscriptionGroup() = default;
  ~TSubscriptionGroup();
  TSubscriptionGroup(const TSubscriptionGroup&) = delete;
  TSubscriptionGroup& operator=(const TSubscriptionGroup&) = delete;

  void Unsubscribe();

private:
  friend class TEventPublisher;

  // Guarded by the publishers' common lock.
  std::set<TEventPublisher*> m_publishers;
};
