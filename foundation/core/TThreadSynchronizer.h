#pragma once

#include <atomic>

class TCriticalSection;

// The end state shared by two threads that hand data to each other: each
// side may leave an end code (0 while it runs), and the process as a whole
// may end naturally or be cancelled. Every change wakes the other side's
// waits (WakeWaiters), so a wait that is bounded and re-checks the end state
// never outlives a side that stopped.
class TThreadSynchronizer
{
public:
  // Sides as the callers name them: 0 the reading (consuming) side, 1 the
  // producing side.
  static constexpr int kReadingSide = 0;
  static constexpr int kProducingSide = 1;

  TThreadSynchronizer() = default;
  virtual ~TThreadSynchronizer() = default;
  TThreadSynchronizer(const TThreadSynchronizer&) = delete;
  TThreadSynchronizer& operator=(const TThreadSynchronizer&) = delete;

  // Records that a side stopped with a non-zero code, under the lock when one
  // is given (the lock of the data the two sides share).
  void SetThreadEndCode(int side, int code, TCriticalSection* lock = nullptr);
  int GetThreadEndCode(int side) const;
  bool HasEnded(int side) const { return GetThreadEndCode(side) != 0; }

  void NotifyNaturalEnd(TCriticalSection* lock = nullptr);
  void NotifyCancelledProcess(TCriticalSection* lock = nullptr);
  bool IsNaturalEnd() const { return m_naturalEnd.load(); }
  bool IsCancelled() const { return m_cancelled.load(); }
  // Either side ended, or the process ended or was cancelled.
  bool IsFinished() const;

protected:
  virtual void WakeWaiters() {}

private:
  std::atomic<int> m_endCodes[2] = {0, 0};
  std::atomic<bool> m_naturalEnd{false};
  std::atomic<bool> m_cancelled{false};
};
