#pragma once

#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloDevice.h"
#include "gui/appkit/TDialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class TDecimalNumberEditControl;

// "QBX Audio Connections": the audio device the program streams through,
// the device ports of the playback channels and of the recording channels
// with their names, the preferred sample rate, the buffers and the fades.
// It edits a copy of the audio connection settings; OK copies the result
// into them and applies it, so that the next playback and recording use the
// chosen device.
class TDialogAdapter;

class TAudioSettingsDialog : public TDialog
{
  Q_OBJECT
public:
  static constexpr int kChannels = 8;

  TAudioSettingsDialog(QWidget* parent, TAudioStreamingConfig* config);

  const TAudioStreamingConfig& Edited() const { return m_edited; }
  QComboBox* DeviceCombo() const { return m_device; }
  QComboBox* OutputPort(int channel) const { return m_outputs[size_t(channel)]; }
  QComboBox* InputPort(int channel) const { return m_inputs[size_t(channel)]; }

  void LoadData() override;
  void SaveData() override;

public slots:
  void _Refresh();
  // A device chosen in the device box: each page takes the device's first
  // ports in order, as far as it has them. The plug-in ports have no page.
  void _NewPlaybackDevice();
  void _NewRecordDevice();
  void _NewExtDevice() {}
  // A port chosen for the first or second channel (0 or 1) of a column is
  // taken from the other channel of that column: a port serves one channel.
  void _QuiloOutSelected(int channel);
  void _QuiloInSelected(int channel);

private:
  void SetupSampleRateComboBox();
  void FillPorts(const QStringList& outputs, const QStringList& inputs);
  const TQuiloDevice* ChosenDevice() const;

  TAudioStreamingConfig* m_config;
  TAudioStreamingConfig m_edited;
  TVector<TQuiloDevice> m_devices;
  QTabWidget* m_tabs = nullptr;
  QComboBox* m_device = nullptr;
  QToolButton* m_refresh = nullptr;
  QComboBox* m_sampleRate = nullptr;
  std::array<QLineEdit*, kChannels> m_outputNames{};
  std::array<QComboBox*, kChannels> m_outputs{};
  std::array<QLineEdit*, kChannels> m_inputNames{};
  std::array<QComboBox*, kChannels> m_inputs{};
  TDecimalNumberEditControl* m_playBufferNumber = nullptr;
  QCheckBox* m_playbackFading = nullptr;
  QGroupBox* m_releaseDriver = nullptr;
  QRadioButton* m_releaseDriverWhenAppNotActive = nullptr;
  QRadioButton* m_releaseDriverWhenHexpalo = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Whether the audio connections may change now: nothing plays, records or
// monitors (else the user is told why not).
bool MayEditAudioConnections();
// Runs the dialog on the program's audio connection settings.
void ExecAudioConnectionsDialog(QWidget* parent);
// The dialog on the program's audio connection settings, for a page to
// show inside itself (the backstage's Preferences); its OK applies them.
TDialogAdapter* NewAudioConnectionsDialog(QWidget* parent);
