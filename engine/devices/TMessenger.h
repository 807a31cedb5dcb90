#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"

#include <QRecursiveMutex>

#include <deque>
#include <utility>

// Delivers the bundle's messages later, on the device thread: the bundle
// may post from any thread; a post asks the running device engine for an
// idle chance, which delivers, outside the mutex.
class TMessenger final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IMessenger>
{
public:
  ~TMessenger() override;

  ResultCode post(Vantorell::Quilo::IMessageReceiver* receiver,
                  Vantorell::Quilo::IMessage2* message) override;
  ResultCode withdraw(Vantorell::Quilo::IMessageReceiver* receiver,
                      Vantorell::Quilo::IMessage2* message) override;
  bool pending(Vantorell::Quilo::IMessageReceiver* receiver) override;

  // Device thread: gives every queued message to its receiver and releases
  // it, until the queue is empty or a pair without receiver comes.
  void Deliver();
  // Releases every queued message undelivered (the engine goes away).
  void Clear();
  bool HasQueued();

private:
  QRecursiveMutex m_mutex;
  std::deque<std::pair<Vantorell::Quilo::IMessageReceiver*, Vantorell::Quilo::IMessage2*>> m_queue;
};
