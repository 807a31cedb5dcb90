#pragma once
// Lets the user choose the FLAC compression level of a format preset.
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/EncodingLevelForm.h"
#include "model/codecs/FlacFormat.h"

class TFlacEncodingDialog : public TDialog, public Ui::FlacEncodingDialog
{
  Q_OBJECT
public:
  TFlacEncodingDialog(QWidget* parent, TFlacEncoderSettings* settings);

protected:
  void SaveData() override;
  bool CommitData() override;

private:
  TFlacEncoderSettings m_settings;
  TFlacEncoderSettings* m_target;
};
