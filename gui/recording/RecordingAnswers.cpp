#include "gui/recording/RecordingAnswers.h"

#include "engine/devices/TRecorderSignaler.h"
#include "gui/formatdialogs/ErrorBox.h"

namespace {
QMetaObject::Connection g_recordingFailures;
} // namespace

void InstallRecordingAnswers()
{
  QObject::disconnect(g_recordingFailures);
  // The signaler lives on the main thread: queued to it, the box shows there.
  TRecorderSignaler& recorder = TRecorderSignaler::Instance();
  g_recordingFailures = QObject::connect(&recorder, &TRecorderSignaler::SignalFailed, &recorder, &ShowError,
                                         Qt::QueuedConnection);
}

void RemoveRecordingAnswers()
{
  QObject::disconnect(g_recordingFailures);
}
