// Linked into every test program of the thread-sanitizer build only.
//
// Qt's mutexes and its reference counts are built on futex system calls and
// atomics inside Qt's library, which the sanitizer does not instrument:
// without help every access that a QMutex or QRecursiveMutex guards, and
// every functor a queued call hands to another thread, looks unsynchronised
// and is reported as a race in our code. These definitions stand in front of
// Qt's own for the calls our code makes (the executable's definition wins),
// call Qt's, and tell the sanitizer the order Qt gives: what one thread did
// before unlocking happens before what the next owner does after locking
// (also across a wait on a QWaitCondition, which lets the mutex go and takes
// it back inside Qt's library, where the calls above are not seen);
// what the caller did before a queued call happens before the functor runs,
// and the functor's run before its destruction on whichever thread drops
// the last reference; a thread's whole run before a wait for its end that
// succeeds; what the poster of an event did before posting it before the
// event's delivery; what the starter of a pooled task did before the task.
// Only the ordering is added; the work stays Qt's.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QMutex>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QVariant>
#include <QWaitCondition>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename TFunction> TFunction QtsOwn(const char* symbol)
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

bool QWaitCondition::wait(QMutex* lockedMutex, QDeadlineTimer deadline)
{
  static const auto own = QtsOwn<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>(
      "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
  __tsan_release(lockedMutex);
  const bool woken = own(this, lockedMutex, deadline);
  __tsan_acquire(lockedMutex);
  return woken;
}

bool QWaitCondition::wait(QMutex* lockedMutex, unsigned long time)
{
  static const auto own =
      QtsOwn<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
  __tsan_release(lockedMutex);
  const bool woken = own(this, lockedMutex, time);
  __tsan_acquire(lockedMutex);
  return woken;
}

namespace {

// Wraps the functor of a queued call so that its run and its destruction
// carry the ordering described above; a caller that blocks until the run
// has ended takes the run's end from its own mark.
class TOrderedSlotObject : public QtPrivate::QSlotObjectBase
{
public:
  TOrderedSlotObject(QtPrivate::QSlotObjectBase* functor, void* callersMark)
      : QSlotObjectBase(&Impl), m_functor(functor), m_callersMark(callersMark)
  {
  }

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
    case Call: {
      self->m_functor->call(receiver, arguments);
      void* const callersMark = self->m_callersMark; // read before self may go
      if (callersMark)
        __tsan_release(callersMark);
      __tsan_release(self);
      break;
    }
    case Compare:
      *result = self->m_functor->compare(arguments);
      break;
    }
  }

  QtPrivate::QSlotObjectBase* const m_functor;
  void* const m_callersMark;
};

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* result)
{
  static const auto own = QtsOwn<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
      "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
  const bool blocks = type == Qt::BlockingQueuedConnection;
  char* callersMark = blocks ? new char : nullptr;
  auto* ordered = new TOrderedSlotObject(slot, callersMark);
  __tsan_release(ordered);
  const bool invoked = own(object, ordered, type, result);
  if (callersMark) {
    __tsan_acquire(callersMark);
    delete callersMark;
  }
  return invoked;
}

// A call by name posts its arguments to the receiver's thread from inside
// Qt. Queued, it marks the receiver, whose notification takes the mark; a
// blocking one runs as a direct call inside a blocking queued functor, whose
// run the functor's ordering covers both ways.
bool QMetaObject::invokeMethod(QObject* object, const char* member, Qt::ConnectionType type,
                               QGenericReturnArgument ret, QGenericArgument a0, QGenericArgument a1,
                               QGenericArgument a2, QGenericArgument a3, QGenericArgument a4,
                               QGenericArgument a5, QGenericArgument a6, QGenericArgument a7,
                               QGenericArgument a8, QGenericArgument a9)
{
  using TOwn =
      bool (*)(QObject*, const char*, Qt::ConnectionType, QGenericReturnArgument, QGenericArgument,
               QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
               QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument);
  static const auto own = QtsOwn<TOwn>("_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22"
                                       "QGenericReturnArgument16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_");
  if (type != Qt::BlockingQueuedConnection || !object) {
    __tsan_release(object);
    return own(object, member, type, ret, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
  }
  bool invoked = false;
  const bool delivered = invokeMethod(
      object,
      [&] {
        invoked = own(object, member, Qt::DirectConnection, ret, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
      },
      Qt::BlockingQueuedConnection);
  return delivered && invoked;
}

// A QThread's wait, like its isRunning and isFinished, answers from flags
// under Qt's own mutex when the thread has already ended. The thread marks
// its end on itself from its finished signal, which it emits after its run
// and before it lowers those flags; an answer that the thread has ended
// takes that mark.
void QThread::start(Priority priority)
{
  static const auto own = QtsOwn<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
  static const char kMarksItsEnd[] = "_sonmiraMarksItsEnd";
  if (!property(kMarksItsEnd).isValid()) {
    setProperty(kMarksItsEnd, true);
    connect(
        this, &QThread::finished, this, [this] { __tsan_release(this); }, Qt::DirectConnection);
  }
  own(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
  static const auto own = QtsOwn<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
  const bool ended = own(this, deadline);
  if (ended)
    __tsan_acquire(this);
  return ended;
}

bool QThread::wait(unsigned long time)
{
  static const auto own = QtsOwn<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
  const bool ended = own(this, time);
  if (ended)
    __tsan_acquire(this);
  return ended;
}

// Every event passes Qt's notification callbacks on its receiving thread
// before it is delivered; the poster marked it before posting.
void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
  static const auto own =
      QtsOwn<void (*)(QObject*, QEvent*, int)>("_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
  __tsan_release(event);
  own(receiver, event, priority);
}

namespace {

bool TakePostersMark(void** data)
{
  __tsan_acquire(data[0]); // { receiver, event, result }
  __tsan_acquire(data[1]);
  return false; // Qt goes on and delivers the event
}

const bool s_posterMarksTaken = QInternal::registerCallback(QInternal::EventNotifyCallback, &TakePostersMark);

// Runs a pooled task after taking its starter's mark.
class TOrderedRunnable : public QRunnable
{
public:
  explicit TOrderedRunnable(QRunnable* task) : m_task(task) { __tsan_release(this); }

  void run() override
  {
    __tsan_acquire(this);
    const bool deleteTask = m_task->autoDelete();
    m_task->run();
    if (deleteTask)
      delete m_task;
  }

private:
  QRunnable* const m_task;
};

} // namespace

void QThreadPool::start(QRunnable* runnable, int priority)
{
  static const auto own =
      QtsOwn<void (*)(QThreadPool*, QRunnable*, int)>("_ZN11QThreadPool5startEP9QRunnablei");
  own(this, runnable ? new TOrderedRunnable(runnable) : nullptr, priority);
}

bool QThread::isRunning() const
{
  static const auto own = QtsOwn<bool (*)(const QThread*)>("_ZNK7QThread9isRunningEv");
  const bool running = own(this);
  if (!running)
    __tsan_acquire(const_cast<QThread*>(this));
  return running;
}

bool QThread::isFinished() const
{
  static const auto own = QtsOwn<bool (*)(const QThread*)>("_ZNK7QThread10isFinishedEv");
  const bool finished = own(this);
  if (finished)
    __tsan_acquire(const_cast<QThread*>(this));
  return finished;
}
