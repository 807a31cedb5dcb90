/*
 * Lets the user choose the audio device, its ports and the streaming options, and puts the choice
 * into effect. Edits are gathered in m_edited, a copy of the configuration: LoadData() carries it
 * to the controls, StoreControls() carries the controls back, and _ApplyConfig() copies it to the
 * shared configuration and applies that. A new device takes this path at once, along with what the
 * controls hold then; otherwise SaveData() does it. A timer refreshes the device list when it has
 * gone stale. The functions at the end open the dialog on the current configuration.
 */
#include "gui/recording/TAudioSettingsDialog.h"

#include "engine/devices/AudioDeviceRelease.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecorderState.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "framework/shell/AppLogging.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/widgets/SampleRateMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QToolButton>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioStreamingSettingsDialog", text);
}

// Item 0 is "Unused" with the data -1, then each port carries its own number as data. A selected
// port the device lacks falls back to "Unused": port 5 on a device with two ports is not found and
// gives index 0. Signals are blocked, since clearing and adding items would run the port slots
// halfway through.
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

TPortList PortsOf(const std::vector<TPortList>& perSpeakerConfig, int speakerConfig)
{
  return size_t(speakerConfig) < perSpeakerConfig.size() ? perSpeakerConfig[size_t(speakerConfig)]
                                                         : TPortList();
}

void SetPortsOf(std::vector<TPortList>& perSpeakerConfig, int speakerConfig, TPortList ports)
{
  // Grows the list just far enough: with one entry and configuration 3 it gets four, and those at
  // 1 and 2 stay empty. The index must not be negative.
  if (perSpeakerConfig.size() <= size_t(speakerConfig))
    perSpeakerConfig.resize(size_t(speakerConfig) + 1);
  perSpeakerConfig[size_t(speakerConfig)] = std::move(ports);
}

// The device's first ports in order, one per channel, as far as it has them.
TPortList FirstPorts(const QStringList& names, int channels)
{
  TPortList ports;
  for (int c = 0; c < channels; ++c)
    ports.push_back(c < names.size() ? c : -1);
  return ports;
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
  // Example: the second box holds port 1 and the user picks port 1 in the first. The second goes
  // to "Unused"; its own slot then reads -1 and returns at the check below.
  const int port = (channel == 0 ? first : second)->currentData().toInt();
  if (port < 0)
    return;
  if (channel != 0 && first->currentData().toInt() == port)
    SelectPort(first, -1);
  // The second box has done its work here; going on, it would find its own port in itself and
  // clear it.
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

void RaiseRecordDialog()
{
  TRecordDialog* dialog = ExistingRecordDialog();
  if (dialog && dialog->isVisible()) {
    dialog->raise();
    dialog->activateWindow();
  }
}

} // namespace

TAudioSettingsDialog::TAudioSettingsDialog(QWidget* parent, TAudioStreamingConfig* config, bool embedded)
    : TDialog(parent), m_config(config), m_edited(*config), m_embedded(embedded)
{
  float gain = 1.0f;
  // A negative answer becomes 0, because m_speakerConfig is used as an index from here on.
  m_speakerConfig = std::max(0, GetSelectedSpeakerConfig(&gain));
  BuildForm(embedded);
  GetAudioDeviceList(&m_devices, &m_defaultDeviceId);
  FillDeviceCombo();
  LoadData();
  for (QObject* control :
       std::initializer_list<QObject*>{m_sampleRate, m_device, m_playBufferNumber, m_playbackFading,
                                       m_releaseDriverWhenAppNotActive, m_releaseDriverWhenHexpalo})
    WatchPresetChange(control);
  for (int c = 0; c < TAudioStreamingConfig::kChannels; ++c)
    for (QObject* control :
         std::initializer_list<QObject*>{m_outputNames[size_t(c)], m_outputs[size_t(c)],
                                         m_inputNames[size_t(c)], m_inputs[size_t(c)], m_monitors[size_t(c)]})
      WatchPresetChange(control);
  WatchPresetChangeG(m_releaseDriver);
  // Connected last, so that filling the form cannot run the slots; a device slot would replace the
  // stored ports by the device's first ones.
  ConnectForm();
  StartRefreshTimer();
}

TAudioSettingsDialog::~TAudioSettingsDialog()
{
  StopRefreshTimer();
}

void TAudioSettingsDialog::ConnectForm()
{
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_refresh, &QToolButton::clicked, this, &TAudioSettingsDialog::_Refresh);
  const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
  // Slots run in the order of connection. The first ones fill the port boxes for the new device
  // and StoreControls() reads them back, so it has to come after them: before, the boxes still
  // hold the old device's ports.
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::_NewPlaybackDevice);
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::_NewRecordDevice);
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::_NewExtDevice);
  // The chosen device goes to the device engine while the dialog is open,
  // once the pages show its ports.
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::StoreControls);
  // Queued, so it runs from the event loop after the direct slots have finished and m_edited is
  // complete. Should several changes queue several calls, a later one that finds no difference
  // returns early while the device is ready.
  connect(m_device, indexChanged, this, &TAudioSettingsDialog::_ApplyConfig, Qt::QueuedConnection);
  connect(m_outputSetup, indexChanged, this, &TAudioSettingsDialog::_SpeakerConfig1);
  connect(m_outputSetup2, indexChanged, this, &TAudioSettingsDialog::_SpeakerConfig2);
  connect(m_resetDriverWithSampleRate, &QCheckBox::clicked, this,
          &TAudioSettingsDialog::_ResetDriverOnSampleRateChange);
  for (int c = 0; c < TAudioStreamingConfig::kChannels; ++c) {
    connect(m_outputs[size_t(c)], indexChanged, this, [this, c] { _QuiloOutSelected(c); });
    connect(m_inputs[size_t(c)], indexChanged, this, [this, c] { _QuiloInSelected(c); });
    connect(m_monitors[size_t(c)], indexChanged, this, [this, c] { _QuiloMonitorSelected(c); });
  }
}

// The pointer leads into m_devices and is good only until that list is cleared or filled again, as
// _Refresh() does. It is null when the box is empty or its id is not listed, and the callers check
// for that.
const TQuiloDevice* TAudioSettingsDialog::ChosenDevice() const
{
  const QByteArray id = m_device->currentData().toByteArray();
  for (const TQuiloDevice& device : m_devices)
    if (device.id == id)
      return &device;
  return nullptr;
}

void TAudioSettingsDialog::FillDeviceCombo()
{
  // Without the block, filling the box during a refresh would run the device slots and reset the
  // user's ports to the first ones.
  const QSignalBlocker block(m_device);
  m_device->clear();
  for (const TQuiloDevice& device : m_devices)
    m_device->addItem(device.name, device.id);
  // A device the list no longer holds streams through the default one.
  int index = m_device->findData(m_edited.m_outputDeviceId);
  if (index < 0)
    index = m_device->findData(m_defaultDeviceId);
  m_device->setCurrentIndex(std::max(0, index));
}

void TAudioSettingsDialog::_ResetDriverOnSampleRateChange(bool checked)
{
  // Cancel takes the click back, whichever way it went.
  if (!OkCancel(Tr("Please confirm that you want to change this setting."))) {
    const QSignalBlocker block(m_resetDriverWithSampleRate);
    m_resetDriverWithSampleRate->setChecked(!checked);
  }
}

// Brings list, box, controls and device up to date in that order, since each step builds on the
// one before. If the release leaves no ready device, _ApplyConfig() applies the configuration even
// though nothing was edited.
void TAudioSettingsDialog::_Refresh()
{
  const TScopedLoggingInfo log(LogAudioStreaming(), QStringLiteral("TAudioSettingsDialog::_Refresh"));
  const TScopedWaitCursor wait;
  SetAudioDeviceListStale();
  ReleaseAudioDeviceIfAny();
  m_devices.clear();
  GetAudioDeviceList(&m_devices, &m_defaultDeviceId);
  FillDeviceCombo();
  LoadData();
  _ApplyConfig();
}

// Port numbers of one device say nothing about another, so the choice starts again from the first
// ports: with two outputs, channels 0 and 1 get ports 0 and 1.
void TAudioSettingsDialog::_NewPlaybackDevice()
{
  const TQuiloDevice* device = ChosenDevice();
  if (!device)
    return;
  m_edited.m_outputDeviceId = device->id;
  m_edited.m_outputDeviceName = device->name;
  const TPortList outputs = FirstPorts(device->outputPortNames, TAudioStreamingConfig::kChannels);
  SetPortsOf(m_edited.m_outputPorts, m_speakerConfig, outputs);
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
  m_edited.m_inputPorts = FirstPorts(device->inputPortNames, kChannels);
  // Input monitoring sounds where playback does, until the user says otherwise.
  const TPortList monitors = FirstPorts(device->outputPortNames, TAudioStreamingConfig::kChannels);
  SetPortsOf(m_edited.m_monitorPorts, m_speakerConfig, monitors);
  for (int c = 0; c < kChannels; ++c) {
    FillPortCombo(m_inputs[size_t(c)], device->inputPortNames, PortAt(m_edited.m_inputPorts, c));
    FillPortCombo(m_monitors[size_t(c)], device->outputPortNames, PortAt(monitors, c));
  }
}

void TAudioSettingsDialog::_ApplyConfig()
{
  TAudioStreamingConfig* current = m_config;
  if (HasReadyAudioDevice()) {
    if (!m_edited.IsDifferent(*current))
      return;
    // Compared before the copy: afterwards both sides would be equal and a changed setup would
    // never be applied to the stream.
    const bool sameSetup = m_edited.IsSameStreamingSetup(*current);
    current->CopyFrom(m_edited);
    // Only the fades or the release mode changed: the stream stays as it is.
    if (sameSetup)
      return;
  } else {
    // No device is ready, so the configuration is applied even when it is unchanged, which is
    // another attempt to get one.
    current->CopyFrom(m_edited);
  }
  ApplyAudioStreamingConfig(current);
}

void TAudioSettingsDialog::_QuiloOutSelected(int channel)
{
  // Each pair of boxes is kept free of doubles by itself, so one port may serve both as output and
  // as monitor.
  SelectPortExclusively(m_outputs[0], m_outputs[1], channel);
}

void TAudioSettingsDialog::_QuiloInSelected(int channel)
{
  SelectPortExclusively(m_inputs[0], m_inputs[1], channel);
}

void TAudioSettingsDialog::_QuiloMonitorSelected(int channel)
{
  SelectPortExclusively(m_monitors[0], m_monitors[1], channel);
}

// Carries m_edited to the controls and changes nothing in it, so it can run again after a refresh.
// Names or ports the configuration lacks show as empty or "Unused".
void TAudioSettingsDialog::LoadData()
{
  const TSuspendChanges suspend(*this);
  const TQuiloDevice* device = ChosenDevice();
  const QStringList outputs = device ? device->outputPortNames : QStringList();
  const QStringList inputs = device ? device->inputPortNames : QStringList();
  const TPortList outputPorts = PortsOf(m_edited.m_outputPorts, m_speakerConfig);
  const TPortList monitorPorts = PortsOf(m_edited.m_monitorPorts, m_speakerConfig);
  for (int c = 0; c < kChannels; ++c) {
    // A device the list does not hold has no ports to choose.
    for (QComboBox* combo : {m_outputs[size_t(c)], m_inputs[size_t(c)], m_monitors[size_t(c)]})
      combo->setEnabled(device != nullptr);
    FillPortCombo(m_outputs[size_t(c)], outputs, PortAt(outputPorts, c));
    FillPortCombo(m_inputs[size_t(c)], inputs, PortAt(m_edited.m_inputPorts, c));
    FillPortCombo(m_monitors[size_t(c)], outputs, PortAt(monitorPorts, c));
    m_outputNames[size_t(c)]->setText(
        c < m_edited.m_outputChannelNames.size() ? m_edited.m_outputChannelNames[c] : QString());
    m_inputNames[size_t(c)]->setText(c < m_edited.m_inputChannelNames.size() ? m_edited.m_inputChannelNames[c]
                                                                             : QString());
  }
  // Kept as it is: the name of the one speaker configuration is not edited here.
  m_outputSetupName->setText(m_speakerConfig < m_edited.m_speakerConfigNames.size()
                                 ? m_edited.m_speakerConfigNames[m_speakerConfig]
                                 : QString());
  SelectSampleRateInCombo(m_sampleRate, m_edited.m_preferredSampleRate, true);
  m_playBufferNumber->SetInitValueInt(m_edited.m_playbackBufferCount);
  m_playbackFading->setChecked(m_edited.m_fade);
  // Unchecked, the group still shows the mode chosen last in this run.
  const int mode = m_edited.m_releaseMode != 0 ? m_edited.m_releaseMode : LastChosenReleaseMode();
  // Example: with a stored mode of 0 and mode 2 chosen earlier in the run, the group is unchecked
  // but shows the second choice.
  m_releaseDriver->setChecked(m_edited.m_releaseMode != 0);
  m_releaseDriverWhenAppNotActive->setChecked(mode == 1);
  m_releaseDriverWhenHexpalo->setChecked(mode == 2);
}

void TAudioSettingsDialog::StoreControls()
{
  if (const TQuiloDevice* device = ChosenDevice()) {
    m_edited.m_outputDeviceId = m_edited.m_inputDeviceId = m_edited.m_externalDeviceId = device->id;
    m_edited.m_outputDeviceName = m_edited.m_inputDeviceName = m_edited.m_externalDeviceName = device->name;
  }
  TPortList outputs, monitors;
  for (int c = 0; c < TAudioStreamingConfig::kChannels; ++c) {
    outputs.push_back(m_outputs[size_t(c)]->currentData().toInt());
    monitors.push_back(m_monitors[size_t(c)]->currentData().toInt());
  }
  SetPortsOf(m_edited.m_outputPorts, m_speakerConfig, outputs);
  SetPortsOf(m_edited.m_monitorPorts, m_speakerConfig, monitors);
  if (m_speakerConfig < m_edited.m_speakerConfigNames.size())
    m_edited.m_speakerConfigNames[m_speakerConfig] = m_outputSetupName->text();
  TPortList inputs;
  for (int c = 0; c < kChannels; ++c)
    inputs.push_back(m_inputs[size_t(c)]->currentData().toInt());
  // No unused channels after the last used one.
  while (!inputs.empty() && inputs.back() < 0)
    inputs.pop_back();
  // Trailing -1 entries are gone by now: 0, -1 becomes 0 alone, while -1, 1 stays as it is.
  // Loading gives the same boxes, as PortAt() answers -1 past the end.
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
    // With the group on, the mode is 1 or 2 and never 0, since 0 stands for the group being off.
    m_edited.m_releaseMode = m_releaseDriverWhenAppNotActive->isChecked() ? 1 : 2;
    LastChosenReleaseMode() = m_edited.m_releaseMode;
  } else {
    m_edited.m_releaseMode = 0;
  }
}

void TAudioSettingsDialog::SaveData()
{
  StoreControls();
  // _ApplyConfig() returns without copying when the two compare equal and a device is ready, so
  // the copy is made here for whatever the comparison may leave out.
  if (!m_edited.IsDifferent(*m_config) && HasReadyAudioDevice())
    m_config->CopyFrom(m_edited);
  else
    _ApplyConfig();
  // Kept as the next start's connection also when a device change already
  // reached the settings while the dialog was open: the settings writer at
  // the end saves only what changed outside this dialog.
  if (!m_config->SaveAsLastUsed())
    qCWarning(LogAudioStreaming) << "The audio connections could not be kept for the next start";
}

// The id is 0 while no timer runs. Both the constructor and showEvent() call this, and the check
// keeps the second call from starting another timer.
void TAudioSettingsDialog::StartRefreshTimer()
{
  if (m_refreshTimer == 0)
    m_refreshTimer = startTimer(kRefreshIntervalMs, Qt::CoarseTimer);
}

void TAudioSettingsDialog::StopRefreshTimer()
{
  if (m_refreshTimer != 0) {
    killTimer(m_refreshTimer);
    m_refreshTimer = 0;
  }
}

void TAudioSettingsDialog::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_refreshTimer) {
    TDialog::timerEvent(event);
    return;
  }
  if (!IsAudioDeviceListStale()) {
    m_staleAfterRefresh = false;
    return;
  }
  // A device that fails to open marks the list stale again at once: the
  // next enumeration by anyone else clears that, and only a change after it
  // is worth another refresh, not every tick.
  if (m_staleAfterRefresh)
    return;
  const TScopedLoggingInfo log(LogAudioStreaming(),
                               QStringLiteral("Refresh quilo devices because of dirty flag"));
  // No tick can come in while the refresh runs, even if something in it processes events.
  StopRefreshTimer();
  _Refresh();
  // Tells whether the list went stale again during the refresh. If so, later ticks do nothing
  // until one finds the list fresh and clears the flag; the next stale mark then refreshes again.
  m_staleAfterRefresh = IsAudioDeviceListStale();
  StartRefreshTimer();
}

void TAudioSettingsDialog::showEvent(QShowEvent* event)
{
  TDialog::showEvent(event);
  StartRefreshTimer();
}

void TAudioSettingsDialog::hideEvent(QHideEvent* event)
{
  StopRefreshTimer();
  TDialog::hideEvent(event);
}

bool MayEditAudioConnections()
{
  if (IsPlaybackRunning() || RecordingActive().load()) {
    AutoCloseMessage_Info(
        QCoreApplication::translate(
            "AudioStreamingSettingsDialog",
            "Playback, recording and monitoring must be inactive to change these parameters."),
        2000);
    RaiseRecordDialog();
    return false;
  }
  if (!EnsureAudioDevice())
    return false;
  TVector<TQuiloDevice> devices;
  GetAudioDeviceList(&devices, nullptr);
  return true;
}

void ExecAudioConnectionsDialog(QWidget* parent)
{
  if (!MayEditAudioConnections())
    return;
  TAudioSettingsDialog dialog(parent, CurrentAudioStreamingConfig());
  RunModalDialog(dialog);
}

// Unlike ExecAudioConnectionsDialog() this does not ask MayEditAudioConnections(), so a caller
// that needs the check makes it first.
TDialogAdapter* NewAudioConnectionsDialog(QWidget* parent)
{
  return new TDialogAdapter(parent, new TAudioSettingsDialog(nullptr, CurrentAudioStreamingConfig(), true));
}
