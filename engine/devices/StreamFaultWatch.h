#pragma once

// The main thread's watch over the device callback: a fault the callback
// noted (it cannot log, allocate or stop anything itself) is logged here
// with its cause, the playback or recording that streamed is stopped, and
// the user is told through the failure signalers, which the command layer
// shows.

#include <QString>

struct TStreamFaultReport
{
  QString cause;
  bool playing = false;
  bool recording = false;
};

// Main thread: starts the watch (once); it checks every kStreamFaultPollMs
// while something plays or records, and sleeps otherwise.
void StartStreamFaultWatch();
void StopStreamFaultWatch();
constexpr int kStreamFaultPollMs = 100;
// Any thread: streams started, so the watch checks again.
void WakeStreamFaultWatch();
// Main thread: whether the watch checks (streams run or just ran).
bool IsStreamFaultWatchChecking();

// Main thread: takes a new fault of the streaming engine and answers it as
// the watch does; false when there was none.
bool AnswerStreamFault();

// The texts the user is shown.
QString PlaybackStoppedByDeviceFaultText(const QString& cause);
QString RecordingStoppedByDeviceFaultText(const QString& cause);
