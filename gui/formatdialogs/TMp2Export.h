#pragma once
// The encoding dialog of MPEG-1 Layer 2 presets: bit rate, stereo encoding
// (offered for a stereo pair only) and the header flags. It edits a copy of
// the caller's 144-byte settings block and writes it back on OK.
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/Mp2EncodingForm.h"
#include "model/audio/TSamplePattern.h"
#include "model/codecs/Mp2Format.h"
#include "model/formats/Mp2EncoderSettings.h"

class QButtonGroup;
class QWidget;

class TMp2Export : public TDialog, public Ui::Mp2Encoding
{
  Q_OBJECT
public:
  TMp2Export(QWidget* parent, const TSamplePattern& source, QByteArray* block);

protected:
  void SaveData() override;

private:
  TMp2EncoderSettings m_settings;
  QByteArray* m_target;
  QButtonGroup* m_stereoModes;
};

// Shows the dialog for the settings block (the defaults when it has another
// length); false when cancelled, the block unchanged. The dialog of the
// Layer 2 format's settings request.
bool EditMp2EncoderSettings(QWidget* parent, const TSamplePattern& source, QByteArray& block);
