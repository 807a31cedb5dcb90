#include "engine/link/NamedSemaphore.h"

#include "foundation/core/PrivateFolders.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace IPC {

NamedSemaphore::~NamedSemaphore()
{
  if (m_semaphore == SEM_FAILED)
    return;
  sem_close(m_semaphore);
  if (m_created)
    sem_unlink(SystemName(m_name).constData());
}

QByteArray NamedSemaphore::SystemName(const QByteArray& name)
{
  // Named semaphores are one name space for the whole machine: the user's
  // private runtime folder (its inode) keeps two sessions of one user, and
  // two programs run side by side with folders of their own, from taking
  // each other's posts.
  struct stat folder = {};
  const QByteArray runtime = QFile::encodeName(PrivateRuntimeFolder());
  const QByteArray session = !runtime.isEmpty() && ::stat(runtime.constData(), &folder) == 0
                                 ? QByteArray::number(quint64(folder.st_ino), 16)
                                 : QByteArrayLiteral("0");
  return '/' + QByteArray::number(::getuid()) + '.' + session + '.' + name;
}

int NamedSemaphore::open(const QByteArray& name, bool create)
{
  if (name.isEmpty() || name.contains('/') || m_semaphore != SEM_FAILED)
    return 1;
  const QByteArray systemName = SystemName(name);
  if (create) {
    sem_unlink(systemName.constData());
    m_semaphore = sem_open(systemName.constData(), O_CREAT | O_EXCL, 0600, 0);
  } else {
    m_semaphore = sem_open(systemName.constData(), 0);
  }
  if (m_semaphore == SEM_FAILED)
    return 1;
  m_name = name;
  m_created = create;
  return 0;
}

bool NamedSemaphore::post()
{
  return m_semaphore != SEM_FAILED && sem_post(m_semaphore) == 0;
}

NamedSemaphore::EWait NamedSemaphore::wait(int timeoutMs)
{
  if (m_semaphore == SEM_FAILED)
    return EWait::kFailed;
  timespec until{};
  clock_gettime(CLOCK_REALTIME, &until);
  until.tv_sec += timeoutMs / 1000;
  until.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    ++until.tv_sec;
    until.tv_nsec -= 1000000000L;
  }
  int result;
  do
    result = sem_timedwait(m_semaphore, &until);
  while (result != 0 && errno == EINTR);
  if (result == 0)
    return EWait::kTaken;
  return errno == ETIMEDOUT ? EWait::kTimedOut : EWait::kFailed;
}

} // namespace IPC
