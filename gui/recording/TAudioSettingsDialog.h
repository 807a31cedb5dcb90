#pragma once

#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloDevice.h"
#include "gui/appkit/TDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TDecimalNumberEditControl;
class TDialogAdapter;

// "QBX Audio Connections": the audio device the program streams through,
// the device ports of the playback channels, of the recording channels and
// of their input monitoring, with the channels' names, the preferred sample
// rate, the buffers, the fades and when the device is handed to other
// applications. It edits a copy of the audio connection settings. A device
// chosen in it is applied at once, so the device opens while the dialog is
// still there; OK copies the rest into the settings, applies them when they
// change the streaming, and keeps them for the next start.
class TAudioSettingsDialog : public TDialog
{
  Q_OBJECT
public:
  static constexpr int kChannels = 8;
  // How often the dialog looks whether devices came or went.
  static constexpr int kRefreshIntervalMs = 250;

  // Embedded, it is a page of another window (no size grip).
  TAudioSettingsDialog(QWidget* parent, TAudioStreamingConfig* config, bool embedded = false);
  ~TAudioSettingsDialog() override;

  const TAudioStreamingConfig& Edited() const { return m_edited; }
  QComboBox* DeviceCombo() const { return m_device; }
  QComboBox* OutputPort(int channel) const { return m_outputs[size_t(channel)]; }
  QComboBox* InputPort(int channel) const { return m_inputs[size_t(channel)]; }
  QComboBox* MonitorPort(int channel) const { return m_monitors[size_t(channel)]; }
  bool IsRefreshTimerRunning() const { return m_refreshTimer != 0; }

  void LoadData() override;
  // The controls into the edited settings, then OK's apply.
  void SaveData() override;

public slots:
  // Asks before the driver's reset on a new sample rate is switched.
  void _ResetDriverOnSampleRateChange(bool checked);
  // Lists the devices again from scratch (the device is released first).
  void _Refresh();
  // A device chosen in the device box: each page takes the device's first
  // ports in order, as far as it has them. The plug-in ports have no page.
  void _NewPlaybackDevice();
  void _NewRecordDevice();
  void _NewExtDevice() {}
  // The edited settings to the device engine, when they change the streaming.
  void _ApplyConfig();
  // A port chosen for the first or second channel (0 or 1) of a column is
  // taken from the other channel of that column: a port serves one channel.
  void _QuiloOutSelected(int channel);
  void _QuiloInSelected(int channel);
  void _QuiloMonitorSelected(int channel);
  // One speaker configuration is streamed: there is no other to edit.
  void _SpeakerConfig1() {}
  void _SpeakerConfig2() {}

protected:
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void BuildForm(bool embedded);
  QWidget* BuildPlaybackPage();
  QWidget* BuildRecordPage();
  QWidget* BuildOptionsPage();
  void ConnectForm();
  void SetupSampleRateComboBox();
  void FillDeviceCombo();
  void StoreControls();
  void StartRefreshTimer();
  void StopRefreshTimer();
  const TQuiloDevice* ChosenDevice() const;

  TAudioStreamingConfig* m_config;
  TAudioStreamingConfig m_edited;
  TVector<TQuiloDevice> m_devices;
  QByteArray m_defaultDeviceId;
  int m_refreshTimer = 0;
  bool m_staleAfterRefresh = false;
  int m_speakerConfig = 0;
  bool m_embedded = false;
  QTabWidget* m_tabs = nullptr;
  QComboBox* m_device = nullptr;
  QToolButton* m_refresh = nullptr;
  QComboBox* m_sampleRate = nullptr;
  QStackedWidget* m_playbackGroup = nullptr;
  QStackedWidget* m_recordGroup = nullptr;
  QLineEdit* m_outputSetupName = nullptr;
  QComboBox* m_outputSetup = nullptr;
  QComboBox* m_outputSetup2 = nullptr;
  std::array<QLabel*, kChannels> m_outputLabels{};
  std::array<QLineEdit*, kChannels> m_outputNames{};
  std::array<QComboBox*, kChannels> m_outputs{};
  std::array<QLineEdit*, kChannels> m_inputNames{};
  std::array<QComboBox*, kChannels> m_inputs{};
  std::array<QComboBox*, kChannels> m_monitors{};
  TDecimalNumberEditControl* m_playBufferNumber = nullptr;
  QCheckBox* m_onDemandInitControl = nullptr;
  QCheckBox* m_resetDriverWithSampleRate = nullptr;
  QCheckBox* m_playbackFading = nullptr;
  QGroupBox* m_releaseDriver = nullptr;
  QRadioButton* m_releaseDriverWhenAppNotActive = nullptr;
  QRadioButton* m_releaseDriverWhenHexpalo = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Whether the audio connections may change now: nothing plays, records or
// monitors (else the user is told why not), and a device engine is there.
bool MayEditAudioConnections();
// Runs the dialog on the program's audio connection settings.
void ExecAudioConnectionsDialog(QWidget* parent);
// The dialog on the program's audio connection settings, for a page to
// show inside itself (the backstage's Preferences); its OK applies them.
TDialogAdapter* NewAudioConnectionsDialog(QWidget* parent);
