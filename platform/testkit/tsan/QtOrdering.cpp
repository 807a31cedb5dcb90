// Linked into every test program of the thread-sanitizer build only.
//
// Qt's mutexes and its reference counts are built on futex system calls and
// atomics inside Qt's library, which the sanitizer does not instrument:
// without help every access that a QMutex or QRecursiveMutex guards, and
// every functor a queued call hands to another thread, looks unsynchronised
// and is reported as a race in our code. These definitions stand in front of
// Qt's own for the calls our code makes (the executable's definition wins),
// call Qt's, and tell the sanitizer the order Qt gives: what one thread did
// before unlocking happens before what the next owner does after locking;
// what the caller did before a queued call happens before the functor runs,
// and the functor's run before its destruction on whichever thread drops
// the last reference. Only the ordering is added; the work stays Qt's.

#include <QMetaObject>
#include <QMutex>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename TFunction>
TFunction QtsOwn(const char* symbol)
{
  void* function = ::dlsym(RTLD_NEXT, symbol);
  if (!function) {
    std::fprintf(stderr, "thread-sanitizer build: %s not found in Qt's library\n", symbol);
    std::abort();
  }
  return reinterpret_cast<TFunction>(function);
}

} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
  static const auto own = QtsOwn<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
  own(this);
  __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
  static const auto own = QtsOwn<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
  const bool locked = own(this, timeout);
  if (locked)
    __tsan_acquire(this);
  return locked;
}

void QMutex::unlock() noexcept
{
  static const auto own = QtsOwn<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
  __tsan_release(this);
  own(this);
}

// A QBasicMutex locks inline with atomics the sanitizer sees; only its
// contended paths go into Qt's library.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
  static const auto own = QtsOwn<void (*)(QBasicMutex*)>("_ZN11QBasicMutex12lockInternalEv");
  own(this);
  __tsan_acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
  static const auto own = QtsOwn<bool (*)(QBasicMutex*, int)>("_ZN11QBasicMutex12lockInternalEi");
  const bool locked = own(this, timeout);
  if (locked)
    __tsan_acquire(this);
  return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
  static const auto own = QtsOwn<void (*)(QBasicMutex*)>("_ZN11QBasicMutex14unlockInternalEv");
  __tsan_release(this);
  own(this);
}

namespace {

// Wraps the functor of a queued call so that its run and its destruction
// carry the ordering described above.
class TOrderedSlotObject : public QtPrivate::QSlotObjectBase
{
public:
  explicit TOrderedSlotObject(QtPrivate::QSlotObjectBase* functor) : QSlotObjectBase(&Impl), m_functor(functor) {}

private:
  static void Impl(int which, QSlotObjectBase* base, QObject* receiver, void** arguments, bool* result)
  {
    auto* self = static_cast<TOrderedSlotObject*>(base);
    __tsan_acquire(self);
    switch (which) {
    case Destroy:
      self->m_functor->destroyIfLastRef();
      delete self;
      break;
    case Call:
      self->m_functor->call(receiver, arguments);
      __tsan_release(self);
      break;
    case Compare:
      *result = self->m_functor->compare(arguments);
      break;
    }
  }

  QtPrivate::QSlotObjectBase* const m_functor;
};

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* result)
{
  static const auto own = QtsOwn<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
    "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
  auto* ordered = new TOrderedSlotObject(slot);
  __tsan_release(ordered);
  return own(object, ordered, type, result);
}
