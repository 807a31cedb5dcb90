#pragma once

#include "gui/appkit/TDialog.h"

class QDialogButtonBox;
class TTimeEditControl;

// "Pre-Roll and Post-Roll Times": the six roll times of the transport,
// short, average and long for pre-roll and post-roll. OK stores them in the
// roll-time table; they take effect the next time the playback hints are
// made, and are saved with the group "Transport".
class TRollTimesDialog : public TDialog
{
  Q_OBJECT
public:
  explicit TRollTimesDialog(QWidget* parent);

  // Indexes of the roll-time table: 0 to 2 pre-roll, 3 to 5 post-roll.
  TTimeEditControl* Control(int tableIndex) const { return m_controls[tableIndex]; }
  QDialogButtonBox* ButtonBox() const { return m_buttonBox; }

  void LoadData() override;
  bool CommitData() override;

private:
  void BuildForm();

  TTimeEditControl* m_controls[6] = {};
  QDialogButtonBox* m_buttonBox = nullptr;
};
