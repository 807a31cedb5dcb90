#pragma once

#include "gui/appkit/TDialog.h"
#include "model/audio/AudioTypes.h"

class QDialogButtonBox;
class TTimeEditControl;

// Asks for the position to place the edit cursor at, in the units of the
// main time ruler (the time format its parent supplies).
class TCursorPositionDialog : public TDialog
{
  Q_OBJECT
public:
  TCursorPositionDialog(QWidget* parent, frame_t position);
  ~TCursorPositionDialog() override;

  TTimeEditControl* PositionEdit() const { return m_position; }
  frame_t Position() const;

private:
  TTimeEditControl* m_position = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Runs the dialog modally; on OK the position takes the entered one and
// the answer is true. The montage view uses it with the main window as parent.
bool ExecCursorPositionDialog(QWidget* parent, frame_t& position);
