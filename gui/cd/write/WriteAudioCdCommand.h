#pragma once
// Writing a montage to audio CDs as the user asks for it: the Write Audio
// CD dialog, the disc check, the stored choices, an optional rendering to a
// temporary image first, then each copy under the write progress window,
// with the failure told and a new blank disc asked for between copies.
// Main thread; the writing itself runs on its own thread.

class QWidget;
class TMontage;

// What one run of the procedure ends with.
enum class EWriteAudioCdRun
{
  kStoppedAtWarning = 0,
  kFinished = 1,
  kShowDialogAgain = 3
};

// The whole writing: runs the procedure again while it asks for the
// dialog again, with the recorders kept open meanwhile.
void WriteAudioCd(QWidget* parent, TMontage& montage);
EWriteAudioCdRun WriteAudioCdOnce(QWidget* parent, TMontage& montage);
