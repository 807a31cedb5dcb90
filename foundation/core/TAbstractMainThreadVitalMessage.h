#pragma once

#include "foundation/core/TThreadEvent.h"

#include <atomic>
#include <exception>

// A message that a worker hands to the main thread, which runs its Execute.
// "Vital" because it is never dropped while the program runs: the queue has
// no bound. A message in auto-delete mode is deleted by the manager once it
// ran; one without it belongs to its sender, which may wait for its execution
// (TMainThreadVitalMessageManager::WaitForExecution) and then read its result.
class TAbstractMainThreadVitalMessage
{
public:
  enum EState
  {
    kPending = 0,
    kExecuted = 1,
    kNotExecuted = 2
  };

  explicit TAbstractMainThreadVitalMessage(bool autoDelete = true) : m_autoDelete(autoDelete) {}
  virtual ~TAbstractMainThreadVitalMessage() = default;
  TAbstractMainThreadVitalMessage(const TAbstractMainThreadVitalMessage&) = delete;
  TAbstractMainThreadVitalMessage& operator=(const TAbstractMainThreadVitalMessage&) = delete;

  // Runs on the main thread.
  virtual void Execute() = 0;

  bool IsAutoDelete() const { return m_autoDelete; }
  // kNotExecuted once the manager closed at shut-down without running it.
  EState GetState() const { return static_cast<EState>(m_state.load()); }
  int GetResult() const { return m_result.load(); }
  void SetResult(int result) { m_result.store(result); }

private:
  friend class TMainThreadVitalMessageManager;

  const bool m_autoDelete;
  std::atomic<int> m_state{kPending};
  std::atomic<int> m_result{0};
  // What Execute threw, handed to the waiting sender.
  std::exception_ptr m_error;
  // Set once the message ran or was given up; the sender waits on it.
  TThreadEvent m_done;
};
