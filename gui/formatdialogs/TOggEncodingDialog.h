#pragma once
// Lets the user choose between an average bit rate from a list and a
// variable bit rate at a quality from 0 to 10 for an Ogg Vorbis preset.
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/OggEncodingForm.h"
#include "model/codecs/OggFormat.h"

class QButtonGroup;

class TOggEncodingDialog : public TDialog, public Ui::OggEncoding
{
  Q_OBJECT
public:
  // Edits a copy of the record; the caller's record takes the result only
  // when the user confirms.
  TOggEncodingDialog(QWidget* parent, TOggEncoderSettings* settings);

protected:
  void SaveData() override;
  bool CommitData() override;

private:
  void StoreSettings();

  TOggEncoderSettings m_settings;
  TOggEncoderSettings* m_target;
  QButtonGroup* m_modes;
};
