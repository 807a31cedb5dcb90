/*
 * Owns the process-wide lock and condition for event publishing, and keeps a stack of the calls
 * each thread is inside of. TEventCallScope pushes an entry for its lifetime, and the counting
 * functions search the calling thread's stack, which needs no lock.
 */
#include "foundation/core/EventPublishingLock.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Innermost call last. The pointers are only compared, not followed.
thread_local std::vector<std::pair<const TEventPublisher*, const TEventSubscriber*>> t_calls;
} // namespace

std::recursive_mutex& EventPublishingLock()
{
  static std::recursive_mutex lock;
  return lock;
}

// The "any" kind is needed because std::condition_variable can't wait on a recursive mutex.
std::condition_variable_any& EventCallEnded()
{
  static std::condition_variable_any ended;
  return ended;
}

int CallsOnThisThread(const TEventSubscriber* subscriber)
{
  return static_cast<int>(std::count_if(
      t_calls.begin(), t_calls.end(), [subscriber](const auto& call) { return call.second == subscriber; }));
}

int DeliveriesOnThisThread(const TEventPublisher* publisher)
{
  return static_cast<int>(std::count_if(t_calls.begin(), t_calls.end(),
                                        [publisher](const auto& call) { return call.first == publisher; }));
}

TEventCallScope::TEventCallScope(const TEventPublisher* publisher, const TEventSubscriber* subscriber)
{
  t_calls.emplace_back(publisher, subscriber);
}

TEventCallScope::~TEventCallScope()
{
  // Relies on scopes ending in reverse order, on the thread that opened them.
  t_calls.pop_back();
}
