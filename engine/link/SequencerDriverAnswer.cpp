/*
 * Passes a driver request from another thread to the link's thread and blocks the caller for a
 * limited time. Both sides share one state record under its mutex: "started" ends the first wait,
 * "finished" the second, and "abandoned" makes a late call return without doing anything. A call
 * made on the link's own thread goes straight through, since waiting there for a queued call would
 * block the thread that has to run it.
 */
#include "engine/link/SequencerDriverAnswer.h"

#include "engine/link/SequencerRemote.h"
#include "foundation/base/ThreadRole.h"
#include "framework/shell/AppLogging.h"

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Shared by the waiting thread and the queued call, which may run after the
// waiter gave up.
struct TDriverRequestState
{
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false;
  bool finished = false;
  bool abandoned = false;
  // 1 means not successful, the same value both timeouts return.
  int result = 1;
};

} // namespace

TSequencerDriverAnswer::TSequencerDriverAnswer(SequencerRemote* link, int takeUpMs)
    : m_link(link), m_takeUpMs(takeUpMs)
{
}

int TSequencerDriverAnswer::RequestKeduDriver(const QString& deviceName)
{
  AssertNotThreadRole(EThreadRole::kDeviceCallback);
  SequencerRemote& link = m_link ? *m_link : SequencerRemote::instance();
  // Without a sequencer the link answers at once and touches no channel;
  // the device thread then need not wait for the main thread.
  if (QThread::currentThread() == link.thread() || !link.isConnected())
    return link.requestKeduDriver(deviceName);

  auto state = std::make_shared<TDriverRequestState>();
  QMetaObject::invokeMethod(
      &link,
      [&link, state, deviceName] {
        {
          // Testing "abandoned" and setting "started" under one lock means that either the waiter
          // gives up or the request runs, not both.
          std::lock_guard lock(state->mutex);
          if (state->abandoned)
            return;
          state->started = true;
        }
        state->changed.notify_all();
        // Runs without the lock: the request can block for seconds, and the waiter needs the mutex
        // to leave its first wait.
        const int result = link.requestKeduDriver(deviceName);
        {
          std::lock_guard lock(state->mutex);
          state->result = result;
          state->finished = true;
        }
        state->changed.notify_all();
      },
      Qt::QueuedConnection);

  std::unique_lock lock(state->mutex);
  if (!state->changed.wait_for(lock, std::chrono::milliseconds(m_takeUpMs), [&] { return state->started; })) {
    state->abandoned = true;
    qCWarning(LogKeduSharing) << "The driver request for" << deviceName
                              << "was not taken up by the main thread in time; it is dropped.";
    return 1;
  }
  // 4000 + 1000 = 5000 ms, counted from the take-up. If it runs out, the request still finishes on
  // the link's thread and its result is not used.
  const auto replyWait = std::chrono::milliseconds(NanomsgChannel::kTimeoutMs + kReplyMarginMs);
  if (!state->changed.wait_for(lock, replyWait, [&] { return state->finished; }))
    return 1;
  return state->result;
}
