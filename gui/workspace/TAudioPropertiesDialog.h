#pragma once

#include "gui/appkit/TDialog.h"
#include "gui/widgets/AudioPropertyCombos.h"
#include "model/audio/TSamplePattern.h"

class QComboBox;
class QLabel;
class TActionRegistry;

// The "Audio Properties" dialog: channels, sample rate and bit resolution of
// an audio stream. Values that may not be changed come back as they came in.
class TAudioPropertiesDialog : public TDialog
{
  Q_OBJECT
public:
  TAudioPropertiesDialog(QWidget* parent, TActionRegistry* registry, const TSamplePattern* source,
                         bool allowDualMono, bool allow8Bit, bool channelsEditable, bool bitsEditable);

  const TSamplePattern& Pattern() const { return m_pattern; }
  QComboBox* Channels() const { return m_channels; }
  QComboBox* SampleRate() const { return m_sampleRate; }
  QComboBox* Bits() const { return m_bits; }

protected:
  void LoadData() override;
  void SaveData() override;

private:
  TSamplePattern m_pattern;
  TSamplePattern m_startPattern;
  bool m_allowDualMono;
  bool m_allow8Bit;
  bool m_channelsEditable;
  bool m_bitsEditable;
  TActionRegistry* m_registry;
  QComboBox* m_channels;
  QComboBox* m_sampleRate;
  QComboBox* m_bits;
};

// Runs the dialog on the source (or, without one, on the result as given):
// true and the chosen pattern, its rate clamped to 1000 to 96000 Hz, when
// confirmed; false and the result as it was when cancelled.
bool RunAudioPropertiesDialog(QWidget* parent, TActionRegistry* registry, const TSamplePattern* source,
                              TSamplePattern& result, bool allow8Bit, bool channelsEditable,
                              bool bitsEditable);
