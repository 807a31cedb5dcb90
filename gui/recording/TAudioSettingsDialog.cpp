#include "gui/recording/TAudioSettingsDialog.h"

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TRecorderState.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/AppLogging.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/widgets/SampleRateMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioStreamingSettingsDialog", text);
}

const char* const kOutputLabels[] = {"Left Front", "Right Front",   "Center",         "Low Frequency Effects",
                                     "Surround",   "Left Surround", "Right Surround", ""};

QComboBox* PortCombo(QWidget* parent, const QString& name)
{
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setMinimumWidth(150);
  combo->setMaxVisibleItems(64);
  return combo;
}

void FillPortCombo(QComboBox* combo, const QStringList& ports, int selected)
{
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItem(Tr("Unused"), -1);
  for (int port = 0; port < ports.size(); ++port)
    combo->addItem(ports[port], port);
  const int index = combo->findData(selected);
  combo->setCurrentIndex(index >= 0 ? index : 0);
}

int PortAt(const TPortList& ports, int channel)
{
  return channel < int(ports.size()) ? ports[size_t(channel)] : -1;
}

// Selects the port's item, or "Unused" when the box has none for it.
void SelectPort(QComboBox* combo, int port)
{
  const int index = combo->findData(port);
  combo->setCurrentIndex(index >= 0 ? index : combo->findData(-1));
}

// The selections are not blocked: the other channel's slot runs again and
// stops at once, its port being "Unused" or its own.
void SelectPortExclusively(QComboBox* first, QComboBox* second, int channel)
{
  const int port = (channel == 0 ? first : second)->currentData().toInt();
  if (port < 0)
    return;
  if (channel != 0 && first->currentData().toInt() == port)
    SelectPort(first, -1);
  if (channel == 1)
    return;
  if (second->currentData().toInt() == port)
    SelectPort(second, -1);
}

// The release mode chosen last in this run, shown while the group is off.
int& LastChosenReleaseMode()
{
  static int s_mode = 0;
  return s_mode;
}

} // namespace

TAudioSettingsDialog::TAudioSettingsDialog(QWidget* parent, TAudioStreamingConfig* config)
    : TDialog(parent), m_config(config), m_edited(*config)
{
  setObjectName(QStringLiteral("AudioStreamingSettingsDialog"));
  resize(632, 491);
  setSizeGripEnabled(true);
  setWindowTitle(Tr("QBX Audio Connections"));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(Tr("Audio Device"), this));
  m_device = new QComboBox(this);
  m_device->setObjectName(QStringLiteral("m_device"));
  m_device->setMaxVisibleItems(20);
  m_device->setWhatsThis(Tr("Select the audio device used for audio streaming."));
  top->addWidget(m_device, 1);
  m_refresh = new QToolButton(this);
  m_refresh->setObjectName(QStringLiteral("m_refresh"));
  m_refresh->setText(Tr("Refresh"));
  m_refresh->setIcon(Icon(QStringLiteral("refresh 16")));
  m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  top->addWidget(m_refresh);
  layout->addLayout(top);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("m_tabs"));
  auto* playback = new QWidget;
  playback->setObjectName(QStringLiteral("m_playbackGroup"));
  auto* playbackGrid = new QGridLayout(playback);
  playbackGrid->addWidget(new QLabel(Tr("Preferred Sample Rate"), playback), 0, 0);
  m_sampleRate = new QComboBox(playback);
  m_sampleRate->setObjectName(QStringLiteral("m_sampleRate"));
  SetupSampleRateComboBox();
  playbackGrid->addWidget(m_sampleRate, 0, 1, 1, 2);
  const QString appName = QCoreApplication::applicationName();
  playbackGrid->addWidget(new QLabel(Tr("Surround Channels"), playback), 1, 0);
  playbackGrid->addWidget(new QLabel(Tr("Name in $APP_NAME$").replace("$APP_NAME$", appName), playback), 1,
                          1);
  playbackGrid->addWidget(new QLabel(Tr("Device Output"), playback), 1, 2);
  auto* recording = new QWidget;
  recording->setObjectName(QStringLiteral("m_recordGroup"));
  auto* recordingGrid = new QGridLayout(recording);
  recordingGrid->addWidget(new QLabel(Tr("Name in $APP_NAME$").replace("$APP_NAME$", appName), recording), 0,
                           0);
  recordingGrid->addWidget(new QLabel(Tr("Device Input"), recording), 0, 1);
  for (int c = 0; c < kChannels; ++c) {
    auto* label = new QLabel(Tr(kOutputLabels[c]), playback);
    label->setObjectName(QStringLiteral("m_labelOut%1").arg(c + 1));
    m_outputNames[size_t(c)] = new QLineEdit(playback);
    m_outputNames[size_t(c)]->setObjectName(QStringLiteral("m_quiloOutLabel%1").arg(c + 1));
    m_outputs[size_t(c)] = PortCombo(playback, QStringLiteral("m_quiloOut%1").arg(c + 1));
    playbackGrid->addWidget(label, c + 2, 0);
    playbackGrid->addWidget(m_outputNames[size_t(c)], c + 2, 1);
    playbackGrid->addWidget(m_outputs[size_t(c)], c + 2, 2);
    m_inputNames[size_t(c)] = new QLineEdit(recording);
    m_inputNames[size_t(c)]->setObjectName(QStringLiteral("m_quiloInLabel%1").arg(c + 1));
    m_inputs[size_t(c)] = PortCombo(recording, QStringLiteral("m_quiloIn%1").arg(c + 1));
    recordingGrid->addWidget(m_inputNames[size_t(c)], c + 1, 0);
    recordingGrid->addWidget(m_inputs[size_t(c)], c + 1, 1);
  }
  // This program streams one stereo speaker configuration.
  for (int c = TAudioStreamingConfig::kChannels; c < kChannels; ++c) {
    m_outputNames[size_t(c)]->setEnabled(false);
    m_outputs[size_t(c)]->setEnabled(false);
  }
  playback->setWhatsThis(Tr("Select and name the audio ports used for playback."));
  recording->setWhatsThis(Tr("Select and name the audio ports used for recording and input monitoring."));
  auto* options = new QWidget;
  auto* optionsGrid = new QGridLayout(options);
  optionsGrid->addWidget(new QLabel(Tr("Buffer Number"), options), 0, 0);
  m_playBufferNumber = new TDecimalNumberEditControl(options);
  m_playBufferNumber->setObjectName(QStringLiteral("m_playBufferNumber"));
  m_playBufferNumber->SetMinMax(4, 64);
  m_playBufferNumber->setWhatsThis(
      Tr("Increase this value to improve the elasticity of audio streaming (to avoid dropouts)."));
  optionsGrid->addWidget(m_playBufferNumber, 0, 1);
  m_playbackFading = new QCheckBox(Tr("Perform Short Fade In/Out When Starting/Stopping Playback"), options);
  m_playbackFading->setObjectName(QStringLiteral("m_playbackFading"));
  optionsGrid->addWidget(m_playbackFading, 1, 0, 1, 2);
  m_releaseDriver = new QGroupBox(Tr("Release Driver"), options);
  m_releaseDriver->setObjectName(QStringLiteral("m_releaseDriver"));
  m_releaseDriver->setFlat(true);
  m_releaseDriver->setCheckable(true);
  m_releaseDriver->setChecked(false);
  m_releaseDriver->setWhatsThis(
      Tr("If this option is activated, $APP_NAME$ will release the KEDU driver in two possible contexts.")
          .replace("$APP_NAME$", appName));
  auto* releaseLayout = new QVBoxLayout(m_releaseDriver);
  m_releaseDriverWhenAppNotActive = new QRadioButton(
      Tr("When $APP_NAME$ is in Background").replace("$APP_NAME$", appName), m_releaseDriver);
  m_releaseDriverWhenAppNotActive->setObjectName(QStringLiteral("m_releaseDriverWhenAppNotActive"));
  m_releaseDriverWhenAppNotActive->setWhatsThis(Tr(
      "This allows any other application to use the same audio device. But this also interrupts playback if "
      "you switch to any non-audio application, such as File Explorer."));
  m_releaseDriverWhenHexpalo = new QRadioButton(Tr("When Hexmor/Palrix is in Foreground"), m_releaseDriver);
  m_releaseDriverWhenHexpalo->setObjectName(QStringLiteral("m_releaseDriverWhenHexpalo"));
  m_releaseDriverWhenHexpalo->setWhatsThis(
      Tr("This allows Hexmor to use the same audio device, if these applications are active. Playback is not "
         "interrupted when switching to other applications such as File Explorer."));
  releaseLayout->addWidget(m_releaseDriverWhenAppNotActive);
  releaseLayout->addWidget(m_releaseDriverWhenHexpalo);
  optionsGrid->addWidget(m_releaseDriver, 2, 0, 1, 2);
  optionsGrid->setRowStretch(3, 1);
  m_tabs->addTab(playback, Tr("Playback"));
  m_tabs->addTab(recording, Tr("Recording"));
  m_tabs->addTab(options, Tr("Options"));
  layout->addWidget(m_tabs, 1);

  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_refresh, &QToolButton::clicked, this, &TAudioSettingsDialog::_Refresh);
  const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::_NewPlaybackDevice);
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::_NewRecordDevice);
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::_NewExtDevice);
  for (int c = 0; c < TAudioStreamingConfig::kChannels; ++c) {
    connect(m_outputs[size_t(c)], indexChanged, this, [this, c] { _QuiloOutSelected(c); });
    connect(m_inputs[size_t(c)], indexChanged, this, [this, c] { _QuiloInSelected(c); });
  }
  _Refresh();
}

void TAudioSettingsDialog::SetupSampleRateComboBox()
{
  SetupSampleRateCombo(m_sampleRate, 44100, [](int) {});
  SelectSampleRateInCombo(m_sampleRate, 44100, true);
}

const TQuiloDevice* TAudioSettingsDialog::ChosenDevice() const
{
  const QByteArray id = m_device->currentData().toByteArray();
  for (const TQuiloDevice& device : m_devices)
    if (device.id == id)
      return &device;
  return nullptr;
}

void TAudioSettingsDialog::_Refresh()
{
  QByteArray defaultId;
  m_devices.clear();
  GetAudioDeviceList(&m_devices, &defaultId);
  {
    const QSignalBlocker block(m_device);
    m_device->clear();
    for (const TQuiloDevice& device : m_devices)
      m_device->addItem(device.name, device.id);
    int index = m_device->findData(m_edited.m_outputDeviceId);
    if (index < 0)
      index = m_device->findData(defaultId);
    m_device->setCurrentIndex(std::max(0, index));
  }
  LoadData();
}

void TAudioSettingsDialog::FillPorts(const QStringList& outputs, const QStringList& inputs)
{
  for (int c = 0; c < kChannels; ++c) {
    FillPortCombo(m_outputs[size_t(c)], outputs,
                  PortAt(m_edited.m_outputPorts.empty() ? TPortList() : m_edited.m_outputPorts[0], c));
    FillPortCombo(m_inputs[size_t(c)], inputs, PortAt(m_edited.m_inputPorts, c));
  }
}

void TAudioSettingsDialog::_NewPlaybackDevice()
{
  const TQuiloDevice* device = ChosenDevice();
  if (!device)
    return;
  m_edited.m_outputDeviceId = device->id;
  m_edited.m_outputDeviceName = device->name;
  TPortList outputs;
  for (int c = 0; c < TAudioStreamingConfig::kChannels; ++c)
    outputs.push_back(c < device->outputPortNames.size() ? c : -1);
  m_edited.m_outputPorts = {outputs};
  for (int c = 0; c < kChannels; ++c)
    FillPortCombo(m_outputs[size_t(c)], device->outputPortNames, PortAt(outputs, c));
}

void TAudioSettingsDialog::_NewRecordDevice()
{
  const TQuiloDevice* device = ChosenDevice();
  if (!device)
    return;
  m_edited.m_inputDeviceId = device->id;
  m_edited.m_inputDeviceName = device->name;
  TPortList inputs;
  for (int c = 0; c < kChannels; ++c)
    inputs.push_back(c < device->inputPortNames.size() ? c : -1);
  m_edited.m_inputPorts = inputs;
  for (int c = 0; c < kChannels; ++c)
    FillPortCombo(m_inputs[size_t(c)], device->inputPortNames, PortAt(inputs, c));
}

void TAudioSettingsDialog::_QuiloOutSelected(int channel)
{
  SelectPortExclusively(m_outputs[0], m_outputs[1], channel);
}

void TAudioSettingsDialog::_QuiloInSelected(int channel)
{
  SelectPortExclusively(m_inputs[0], m_inputs[1], channel);
}

void TAudioSettingsDialog::LoadData()
{
  const TQuiloDevice* device = ChosenDevice();
  FillPorts(device ? device->outputPortNames : QStringList(),
            device ? device->inputPortNames : QStringList());
  for (int c = 0; c < kChannels; ++c) {
    m_outputNames[size_t(c)]->setText(
        c < m_edited.m_outputChannelNames.size() ? m_edited.m_outputChannelNames[c] : QString());
    m_inputNames[size_t(c)]->setText(c < m_edited.m_inputChannelNames.size() ? m_edited.m_inputChannelNames[c]
                                                                             : QString());
  }
  SelectSampleRateInCombo(m_sampleRate, m_edited.m_preferredSampleRate, true);
  m_playBufferNumber->SetInitValueInt(m_edited.m_playbackBufferCount);
  m_playbackFading->setChecked(m_edited.m_fade);
  // Unchecked, the group still shows the mode chosen last in this run.
  const int mode = m_edited.m_releaseMode != 0 ? m_edited.m_releaseMode : LastChosenReleaseMode();
  m_releaseDriver->setChecked(m_edited.m_releaseMode != 0);
  m_releaseDriverWhenAppNotActive->setChecked(mode == 1);
  m_releaseDriverWhenHexpalo->setChecked(mode == 2);
}

void TAudioSettingsDialog::SaveData()
{
  if (const TQuiloDevice* device = ChosenDevice()) {
    m_edited.m_outputDeviceId = m_edited.m_inputDeviceId = device->id;
    m_edited.m_outputDeviceName = m_edited.m_inputDeviceName = device->name;
  }
  TPortList outputs;
  for (int c = 0; c < TAudioStreamingConfig::kChannels; ++c)
    outputs.push_back(m_outputs[size_t(c)]->currentData().toInt());
  m_edited.m_outputPorts = {outputs};
  TPortList inputs;
  for (int c = 0; c < kChannels; ++c)
    inputs.push_back(m_inputs[size_t(c)]->currentData().toInt());
  // No unused channels after the last used one.
  while (!inputs.empty() && inputs.back() < 0)
    inputs.pop_back();
  m_edited.m_inputPorts = inputs;
  m_edited.m_outputChannelNames.clear();
  m_edited.m_inputChannelNames.clear();
  for (int c = 0; c < kChannels; ++c) {
    m_edited.m_outputChannelNames << m_outputNames[size_t(c)]->text();
    m_edited.m_inputChannelNames << m_inputNames[size_t(c)]->text();
  }
  m_edited.m_preferredSampleRate = GetLastSelectedSampleRate(m_sampleRate);
  m_edited.m_playbackBufferCount = m_playBufferNumber->GetSafeValueInt();
  m_edited.m_fade = m_playbackFading->isChecked();
  if (m_releaseDriver->isChecked()) {
    m_edited.m_releaseMode = m_releaseDriverWhenAppNotActive->isChecked() ? 1 : 2;
    LastChosenReleaseMode() = m_edited.m_releaseMode;
  } else {
    m_edited.m_releaseMode = 0;
  }
  m_config->CopyFrom(m_edited);
  ApplyAudioStreamingConfig(m_config);
  // Kept as the next start's connection; the settings writer at the end
  // saves only what changed outside this dialog.
  if (!m_config->SaveAsLastUsed())
    qCWarning(LogAudioStreaming) << "The audio connections could not be kept for the next start";
}

bool MayEditAudioConnections()
{
  if (IsPlaybackRunning() || RecordingActive().load()) {
    AutoCloseMessage_Info(
        QCoreApplication::translate(
            "AudioStreamingSettingsDialog",
            "Playback, recording and monitoring must be inactive to change these parameters."),
        2000);
    // The window that records or monitors comes forward, to be stopped there.
    if (TRecordDialog* recorder = ExistingRecordDialog(); recorder && recorder->isVisible())
      recorder->raise();
    return false;
  }
  return EnsureAudioDevice();
}

void ExecAudioConnectionsDialog(QWidget* parent)
{
  if (!MayEditAudioConnections())
    return;
  TAudioSettingsDialog dialog(parent, CurrentAudioStreamingConfig());
  RunModalDialog(dialog);
}

TDialogAdapter* NewAudioConnectionsDialog(QWidget* parent)
{
  return new TDialogAdapter(parent, new TAudioSettingsDialog(nullptr, CurrentAudioStreamingConfig()));
}
