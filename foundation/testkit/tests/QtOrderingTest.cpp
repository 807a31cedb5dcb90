// What the thread-sanitizer build is told of Qt's ordering: a thread that
// waits on a QWaitCondition sees, once woken, what the waking thread wrote
// under the mutex. Qt lets the mutex go and takes it back inside its own
// library, which the sanitizer does not see; without the ordering added for
// both forms of the wait, these reads are reported as races.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>

namespace {

struct TShared
{
  QMutex lock;
  QWaitCondition changed;
  int value = 0;
  bool ready = false;
};

// Waits with `wait` until another thread has stored a value under the lock,
// and answers it.
int ValueAfterWaiting(const std::function<void(TShared&)>& wait)
{
  TShared shared;
  QMutexLocker locker(&shared.lock);
  std::unique_ptr<QThread> writer(QThread::create([&shared] {
    QThread::msleep(20);
    QMutexLocker writing(&shared.lock);
    shared.value = 42;
    shared.ready = true;
    shared.changed.wakeAll();
  }));
  writer->start();
  while (!shared.ready)
    wait(shared);
  const int value = shared.value;
  locker.unlock();
  writer->wait();
  return value;
}

} // namespace

TEST(QtOrdering, AWokenWaiterSeesWhatItsWakerWrote)
{
  EXPECT_EQ(ValueAfterWaiting([](TShared& s) { s.changed.wait(&s.lock, 1000); }), 42)
      << "a wait of milliseconds";
  EXPECT_EQ(ValueAfterWaiting([](TShared& s) { s.changed.wait(&s.lock, QDeadlineTimer(1000)); }), 42)
      << "a wait until a deadline";
}
