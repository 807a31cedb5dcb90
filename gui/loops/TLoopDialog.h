#pragma once
// What the two loop windows share: the loop-tuner host over the active
// audio file, which the window's engines ask for the loop, audio and
// progress; the current loop; the first steps of an Apply; and the
// crossfade indicator. It adds no signals or slots of its own.
#include "engine/loops/TLoopTunerPlugIn.h"
#include "gui/loops/TLoopProgressBar.h"
#include "gui/offline/TWaveBaseDialog.h"

class QGroupBox;
class QLabel;
class TNumericEditControl;

class TLoopDialog : public TWaveBaseDialog
{
public:
  TLoopTunerPlugIn& Host() { return m_host; }

protected:
  TLoopDialog(QWidget* parent, const QString& objectName, const QString& title, ELoopToolOwner owner);

  // Finds the loop the tool works on again: the only loop of the active
  // file, else the one under its cursor. Left alone while an Apply runs,
  // whose own edits of the file arrive as changes.
  void FindCurrentLoop();
  // The Mid/Side refusal, CanApply, the file's processing state, and the
  // controls into the preset: true when the tool's processing may run.
  bool BeginApply();
  // "%1 ms (%2 Samples)": the length the percentage gives of the current
  // loop; empty without a loop or with the crossfade off.
  void UpdateXFadeIndicator(const QGroupBox& group, const TNumericEditControl& length, QLabel& label);
  // Shown again, the window finds the loop of the file as it is now: the
  // loop's markers may have come while it was hidden, which it is not told.
  void showEvent(QShowEvent* event) override;

  TLoopTunerPlugIn m_host;
  TLoopProgressBar m_progress;
  // Raised while an Apply runs.
  int m_busy = 0;
};
