#pragma once
// Lets the user choose the FLAC compression level of a format preset.
#include "audio/codecs/EncodingLevelForm.h"
#include "audio/codecs/FlacFormat.h"
#include "platform/zid/TDialog.h"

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
