#pragma once
// The encoding dialog of MP3 presets: the encoder ("Lame" when LAME is
// installed, and "Fraunhofer", the "vada" library), constant bit rate from
// a list (LAME's lists its formats) or variable bit rate by quality, the
// method, and for LAME the stereo and header options. For the "vada"
// encoder it warns when the settings would change the sample rate or cannot
// be encoded. It edits a copy of the caller's settings and writes it back
// on OK, where it also becomes the settings the next dialog starts from.
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/Mp3EncodingForm.h"
#include "model/audio/TSamplePattern.h"
#include "model/codecs/Mp3EncoderLibrary.h"
#include "model/formats/Mp3EncoderSettings.h"

#include <optional>
#include <vector>

class QButtonGroup;

class TMp3EncodingDialog : public TDialog, public Ui::Mp3Encoding
{
  Q_OBJECT
public:
  TMp3EncodingDialog(QWidget* parent, const TSamplePattern& source, TMp3EncoderSettings* settings);

  // The settings the next dialog without settings of its own starts from.
  static TMp3EncoderSettings& LastAccepted();

public slots:
  void _NewEncoder();
  void _CheckSampleRate();
  void _NewStereoMode() {}

protected:
  void SaveData() override;

private:
  void ReadControls(bool withEncoder);
  void CommitSettings();
  EMp3Encoder ChosenEncoder() const;
  void FillBitRateList();
  QString VersionText() const;

  TMp3EncoderSettings m_settings;
  std::optional<TMp3EncoderSettings> m_lastChecked;
  TMp3EncoderSettings* m_target;
  TSamplePattern m_source;
  int m_updating = 0;
  std::vector<TMp3FormatEntry> m_shownFormats;
  QButtonGroup* m_rateKinds;
  QButtonGroup* m_methods;
};

// Shows the dialog for the settings block (the last accepted settings when
// it has another length); false when cancelled or when no encoder library
// is installed, the block unchanged. The dialog of the MP3 format's
// settings request.
bool EditMp3EncoderSettings(QWidget* parent, const TSamplePattern& source, QByteArray& block);
