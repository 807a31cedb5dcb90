#include "framework/runtime/THiddenKeys.h"

#include <QMutex>

namespace {

QMutex s_lock;
THiddenKeys s_keys;

} // namespace

THiddenKeys THiddenKeys::Current()
{
  QMutexLocker lock(&s_lock);
  return s_keys;
}

void THiddenKeys::SetCurrent(const THiddenKeys& keys)
{
  QMutexLocker lock(&s_lock);
  s_keys = keys;
}
