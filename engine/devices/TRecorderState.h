#pragma once

// The recorder's process-wide state, read by playback, the record dialog,
// the device release and the audio-file document factory.

#include <QString>

#include <atomic>

// A recording or monitoring session runs.
std::atomic<bool>& RecordingActive();
// The running session only monitors: no file is written.
std::atomic<bool>& MonitorOnlySession();
// The file being recorded, empty when none; documents do not open it.
QString GetRecordedFileName();
void SetRecordedFileName(const QString& name);
// Clears the name when it is still that one (a later recording keeps its own).
void ClearRecordedFileName(const QString& name);
