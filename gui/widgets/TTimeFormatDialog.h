#pragma once

#include "gui/appkit/TDialog.h"
#include "gui/widgets/TimeFormatForm.h"
#include "model/audio/TTimeFormat.h"

// Sets up the variants of a ruler's format: the frame rate and timecode
// options, the clock variant, and the tempo, time signature and sequencer
// resolution of bars and beats. It edits a working copy; the unit itself
// is chosen on the ruler.
class TTimeFormatDialog : public TDialog, public Ui::TimeFormat
{
  Q_OBJECT
public:
  TTimeFormatDialog(QWidget* parent, const TTimeFormat& format);

  // The working copy (what OK would store).
  const TTimeFormat& Format() const { return m_format; }

public slots:
  void _UpdateClockExample();
  void _NewSelectedFrameRate();
  void _ShowAbsoluteFrames();
  void _ShowQuaterFrames();
  void _ShowHundredthFrames();
  void _ShowUnits();

protected:
  void SaveData() override;

private:
  void LoadControls();
  void StoreControls();
  ETimeFormat ComposedTimecodeFormat() const;
  ETimeFormat CheckedClockFormat() const;

  TTimeFormat m_format;
};

// Runs the dialog on the format; on OK stores it and refreshes the code in
// force of a clock or timecode ruler. True when the user confirmed.
bool EditTimeFormat(QWidget* parent, TTimeFormat& format);
