#pragma once

#include <QByteArray>

#include <semaphore.h>

namespace IPC {

// A named system semaphore, the signal one process gives another. The
// system name carries the user's id, so that the triggers of two users on
// one computer never meet.
class NamedSemaphore
{
public:
  NamedSemaphore() = default;
  NamedSemaphore(const NamedSemaphore&) = delete;
  NamedSemaphore& operator=(const NamedSemaphore&) = delete;
  ~NamedSemaphore();

  // With create, a semaphore left under the name is removed first and a new
  // one made for the user alone, with count 0. 0 on success, 1 on failure
  // (also for a name holding "/").
  int open(const QByteArray& name, bool create);
  bool post();
  enum class EWait
  {
    kTaken,
    kTimedOut,
    kFailed
  };
  // Waits at most the time.
  EWait wait(int timeoutMs);
  bool isOpen() const { return m_semaphore != SEM_FAILED; }

  // The system's name of the semaphore of that name: "/<uid>.<name>".
  static QByteArray SystemName(const QByteArray& name);

private:
  sem_t* m_semaphore = SEM_FAILED;
  QByteArray m_name;
  bool m_created = false;
};

} // namespace IPC
