#pragma once
// The encoding dialog of AAC presets: container, compression type, constant
// bit rate from the codec's list for the audio's rate and channels or a
// variable-bit-rate level, and the quality. The lossless HD types lock the
// container to MPEG-4 and the rate to constant; a type, rate and channel
// count for which the codec offers no bit rate is shown as a warning. It
// edits a copy of the settings and writes it back on OK.
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/AacEncodingForm.h"
#include "model/audio/TSamplePattern.h"
#include "model/libraries/aac/TAacEncoderSettings.h"

#include <QMetaType>

class QButtonGroup;

Q_DECLARE_METATYPE(EAacContainer)
Q_DECLARE_METATYPE(EAacType)
Q_DECLARE_METATYPE(EBitRateMode)

class TAacEncodingDialog : public TDialog, public Ui::AacEncoding
{
  Q_OBJECT
public:
  TAacEncodingDialog(QWidget* parent, const TSamplePattern& source, const TAacEncoderSettings& settings);

  const TAacEncoderSettings& Settings() const { return m_settings; }

public slots:
  void _ResetBitRate();
  void _Type();

protected:
  void SaveData() override;

private:
  void ReadType();

  TAacEncoderSettings m_settings;
  TSamplePattern m_source;
  QButtonGroup* m_bitRateModes;
};

// Shows the dialog for the settings (the defaults when none are given);
// true when confirmed, with the dialog's settings in result, which is left
// as it was when cancelled.
bool RunAacEncodingDialog(QWidget* parent, const TSamplePattern& source, const TAacEncoderSettings* settings,
                          TAacEncoderSettings& result);
