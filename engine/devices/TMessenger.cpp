/*
 * Queues messages from callers and hands them to their receivers in order of posting when Deliver
 * runs. The queue owns one reference per entry, and the mutex guards only the queue, never a
 * receiver's code.
 */
#include "engine/devices/TMessenger.h"

#include "engine/devices/TQuiloEngine.h"

#include <QMutexLocker>

using namespace Vantorell::Quilo;

TMessenger::~TMessenger()
{
  Clear();
}

// Takes over the caller's reference, as none is added here; with resultInvalidArgument nothing is
// queued.
ResultCode TMessenger::post(IMessageReceiver* receiver, IMessage2* message)
{
  if (!message)
    return resultInvalidArgument;
  {
    QMutexLocker lock(&m_mutex);
    m_queue.emplace_back(receiver, message);
  }
  if (TQuiloEngine* engine = QuiloEngine())
    engine->RequestIdleChance();
  return resultOk;
}

// Removes the first match only; a message posted twice stays queued once.
ResultCode TMessenger::withdraw(IMessageReceiver* receiver, IMessage2* message)
{
  IMessage2* withdrawn = nullptr;
  {
    QMutexLocker lock(&m_mutex);
    for (auto at = m_queue.begin(); at != m_queue.end(); ++at) {
      if (at->first == receiver && at->second == message) {
        withdrawn = at->second;
        m_queue.erase(at);
        break;
      }
    }
  }
  if (!withdrawn)
    return resultFalse;
  withdrawn->release();
  return resultOk;
}

bool TMessenger::pending(IMessageReceiver* receiver)
{
  QMutexLocker lock(&m_mutex);
  for (const auto& [queued, message] : m_queue)
    if (queued == receiver)
      return true;
  return false;
}

void TMessenger::Deliver()
{
  for (;;) {
    std::pair<IMessageReceiver*, IMessage2*> next;
    {
      QMutexLocker lock(&m_mutex);
      if (m_queue.empty())
        return;
      next = m_queue.front();
      m_queue.pop_front();
    }
    // An entry without a receiver ends this pass, leaving later entries queued.
    if (!next.first) {
      next.second->release();
      return;
    }
    // Called without the lock, so the receiver may post or withdraw.
    next.first->onMessage(next.second);
    next.second->release();
  }
}

bool TMessenger::HasQueued()
{
  QMutexLocker lock(&m_mutex);
  return !m_queue.empty();
}

void TMessenger::Clear()
{
  std::deque<std::pair<IMessageReceiver*, IMessage2*>> queue;
  {
    QMutexLocker lock(&m_mutex);
    queue.swap(m_queue);
  }
  for (const auto& [receiver, message] : queue)
    message->release();
}
