#pragma once

// The program's one record window, made on first use with the main window
// as its parent.

class QWidget;
class TRecordConfig;
class TRecordDialog;

// Makes sure the audio device is open, then shows the window (made when
// needed), raises it and switches monitoring on when the preset says so;
// a preset given is shown first. None, after telling the user, when no
// audio device can be opened.
TRecordDialog* OpenRecordDialog(QWidget* parent, const TRecordConfig* preset = nullptr);
// The window, when one exists.
TRecordDialog* ExistingRecordDialog();
bool IsRecordDialogActive();
// The transport's record command: with the window active, records or stops;
// else opens the window.
void RecordButtonAction(QWidget* parent);
// Streaming has to stop: a shown window stops monitoring and recording, a
// hidden one goes.
void StopRecordDialogActivity();
// At shutdown.
void DestroyRecordDialog();

// What the transport feedback of the remote-control devices shows of the
// record window (sent whenever a recording starts, pauses or stops).
enum class ERecordTransportState
{
  kIdle,
  kMonitoring,
  kRecording,
  kPaused
};
ERecordTransportState RecordTransportState();
