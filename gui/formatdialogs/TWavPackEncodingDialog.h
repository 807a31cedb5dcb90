#pragma once
// Lets the user choose the WavPack encoding mode of a format preset: 0 fast,
// 1 high, 2 very high.
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/EncodingLevelForm.h"

class TWavPackEncodingDialog : public TDialog, public Ui::WavPackEncodingDialog
{
  Q_OBJECT
public:
  TWavPackEncodingDialog(QWidget* parent, int32_t* mode);

protected:
  void SaveData() override;
  bool CommitData() override;

private:
  int32_t m_mode = 1;
  int32_t* m_target;
};
