/*
 * Polls the streaming engine for a fault from the main thread and turns it into a log entry, a
 * stop and a message to the user. StartStreamFaultWatch() creates the timer, whose tick calls
 * AnswerStreamFault() and puts the timer to sleep once nothing streams. WakeStreamFaultWatch()
 * restarts it through the main event loop, so streams can be started from other threads.
 */
#include "engine/devices/StreamFaultWatch.h"

#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecorderSignaler.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackSignaler.h"
#include "foundation/base/ThreadRole.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <memory>

namespace {

// Null until the watch is started and after it is stopped; the timer may exist but be inactive,
// which is the sleeping state.
std::unique_ptr<QTimer> s_watch;

} // namespace

QString PlaybackStoppedByDeviceFaultText(const QString& cause)
{
  return QCoreApplication::translate("Audio", "Playback stopped: the audio device failed (%1).").arg(cause);
}

QString RecordingStoppedByDeviceFaultText(const QString& cause)
{
  return QCoreApplication::translate("Audio", "Recording stopped: the audio device failed (%1).").arg(cause);
}

bool AnswerStreamFault()
{
  AssertThreadRole(EThreadRole::kMain);
  TQuiloStreamingEngine* engine = ExistingStreamingEngine();
  TQuiloStreamingEngine::TFault fault;
  // fault is filled only when TakeFault() returns true, so nothing below may run without it.
  if (!engine || !engine->TakeFault(&fault))
    return false;
  qCWarning(LogAudioStreaming()).noquote()
      << QStringLiteral("the device callback failed: %1%2%3")
             .arg(fault.cause, fault.playing ? QStringLiteral("; playback stopped") : QString(),
                  fault.recording ? QStringLiteral("; recording stopped") : QString());
  // The streams end here: the callback has played silence since the fault.
  if (fault.recording)
    TRecorderSignaler::Instance().ReportDeviceFault(TError{RecordingStoppedByDeviceFaultText(fault.cause)});
  // Recording and playback are tested separately, since one fault can hit both, and then both
  // messages are sent. Playback is stopped before its failure is reported.
  if (fault.playing) {
    ::StopPlayback();
    TPlaybackSignaler::Instance().ReportFailure(TError{PlaybackStoppedByDeviceFaultText(fault.cause)});
  }
  return true;
}

void StartStreamFaultWatch()
{
  AssertThreadRole(EThreadRole::kMain);
  if (s_watch)
    return;
  s_watch = std::make_unique<QTimer>();
  s_watch->setInterval(kStreamFaultPollMs);
  QObject::connect(s_watch.get(), &QTimer::timeout, [] {
    AnswerStreamFault();
    // A fault is noted only while something streams; the next start wakes the watch.
    const TQuiloStreamingEngine* engine = ExistingStreamingEngine();
    // Checked after the fault was answered, so a fault noted just before the streams ended is
    // still taken before the timer sleeps.
    if (!engine || (!engine->IsPlaying() && !engine->IsRecording()))
      s_watch->stop();
  });
  s_watch->start();
}

void StopStreamFaultWatch()
{
  // Destroying the timer also drops its connection; a wake still queued then finds null and does
  // nothing.
  s_watch.reset();
}

void WakeStreamFaultWatch()
{
  QCoreApplication* application = QCoreApplication::instance();
  if (!application)
    return;
  // The timer is the main thread's; it is only touched there.
  QMetaObject::invokeMethod(
      application,
      [] {
        // Calling start() on a running timer would restart its interval, so frequent wakes could
        // put off the check.
        if (s_watch && !s_watch->isActive())
          s_watch->start();
      },
      Qt::QueuedConnection);
}

bool IsStreamFaultWatchChecking()
{
  return s_watch && s_watch->isActive();
}
