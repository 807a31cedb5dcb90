/*
 * Gives the program access to a single record window through free functions that share one
 * QPointer. Qt clears that pointer when the dialog is destroyed, so the functions test it before
 * use, and the next open builds a new window after a deletion.
 */
#include "gui/recording/RecordDialogAccess.h"

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TRecorderState.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/recording/TRecordDialog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<TRecordDialog>& Dialog()
{
  static QPointer<TRecordDialog> dialog;
  return dialog;
}

} // namespace

TRecordDialog* ExistingRecordDialog()
{
  return Dialog().data();
}

TRecordDialog* OpenRecordDialog(QWidget* parent, const TRecordConfig* preset)
{
  // Checked before the dialog is made, so a failed device leaves no new window behind.
  if (!EnsureAudioDevice()) {
    StopMessage(QCoreApplication::translate("Record", "The audio device could not be opened: check the audio "
                                                      "connections."));
    return nullptr;
  }
  if (!Dialog())
    Dialog() = new TRecordDialog(parent);
  TRecordDialog* dialog = Dialog();
  if (preset)
    dialog->ApplyPreset(*preset);
  // Read after ApplyPreset, so a preset that was passed in decides whether monitoring starts
  // switched on.
  dialog->Preset().monitor = dialog->Preset().monitorOnOpen;
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  dialog->m_ActStartRecord->setFocus();
  return dialog;
}

bool IsRecordDialogActive()
{
  return Dialog() && Dialog()->isActiveWindow();
}

void RecordButtonAction(QWidget* parent)
{
  TRecordDialog* dialog = Dialog();
  if (!dialog || !dialog->isVisible()) {
    OpenRecordDialog(parent);
    return;
  }
  if (dialog->IsRealRecording())
    dialog->StopRecording();
  else
    dialog->StartRecording(true);
}

void StopRecordDialogActivity()
{
  TRecordDialog* dialog = Dialog();
  if (!dialog)
    return;
  if (dialog->isVisible()) {
    dialog->_Monitor(false);
    dialog->StopRecording();
  } else {
    dialog->TearDown();
    // Deleting also clears the shared QPointer, so ExistingRecordDialog then returns null.
    delete dialog;
  }
}

void DestroyRecordDialog()
{
  if (TRecordDialog* dialog = Dialog()) {
    dialog->TearDown();
    delete dialog;
  }
}

ERecordTransportState RecordTransportState()
{
  const TRecordDialog* dialog = ExistingRecordDialog();
  if (!dialog)
    return ERecordTransportState::kIdle;
  if (dialog->IsRealRecording())
    return dialog->IsPaused() ? ERecordTransportState::kPaused : ERecordTransportState::kRecording;
  // Reached only when no real recording runs, so an active flag here is reported as monitoring.
  return RecordingActive().load() ? ERecordTransportState::kMonitoring : ERecordTransportState::kIdle;
}
