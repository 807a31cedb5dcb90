/*
 * Runs the recording window: its controls edit a preset, the preset starts a recorder session, and
 * the finished output becomes a new document, an insertion into the active audio file or a clip in
 * a montage. LoadData and SaveData carry values between controls and m_preset, and StartRecording
 * saves before it reads them. StopRecording and SplitRecording both hand a finished output to
 * FinishRecording. Recorder events, level hints and two timers drive the automatic rules and the
 * display. Monitoring shares the recorder and the StopRecording path, so IsRealRecording, not
 * RecordingActive alone, tells whether a take is being written.
 */
#include "gui/recording/TRecordDialog.h"

#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TRecorderSignaler.h"
#include "engine/devices/TRecorderState.h"
#include "engine/recording/RecordingChannels.h"
#include "engine/recording/RecordingFiles.h"
#include "foundation/core/CustomEvents.h"
#include "foundation/core/NumberTexts.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TTimeMetrics.h"
#include "foundation/core/TimeTexts.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/shell/AppHooks.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/EditAudioFileFormat.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TSpectroscopePane.h"
#include "gui/recording/RecordWindowCommands.h"
#include "gui/recording/TAudioSettingsDialog.h"
#include "gui/recording/TConfirmMarkerDialog.h"
#include "gui/recording/TRecordMaskDialog.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TOutputFinishInfo.h"
#include "model/document/TSamplePatternConfig.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"
#include "model/file/DocumentVariables.h"
#include "model/file/TAudioFile.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TAudioFileFormatSet.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"
#include "model/montage/TMontageSignaler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <cmath>

namespace {

// Passed both to ScaleLevelForAes17 in LoadData and to UnscaleLevelForAes17 in SaveData. The two
// calls must use the same value, or a threshold would shift each time it passes through the
// controls.
constexpr int kLevelUnit = 10;
// Period of RefreshStatus. The timed start and stop rules are evaluated on this tick, so they can
// act about half a second late.
constexpr int kStatusMs = 500;
// One blink phase of the record button: the icon flips on each tick, so a full cycle takes 800 ms.
constexpr int kButtonMs = 400;
// Compared with the clock inside RefreshStatus rather than run by its own timer, so a check falls
// on the first status tick after 5 s. Keep it well below the 10 s reserve in ShowDiskCapacity, so
// that a recording is ended while there is still room.
constexpr int kDiskCheckMs = 5000;
constexpr quint32 kTimeAndSizeFormat = kTimeFormatClockSeconds;
constexpr int kSizeFlags = 2050;
// The format dialog offers a named file every type but no "match the
// source" entries; a temporary file only its channels, rate and bits.
constexpr int kNamedFormatOptions = 15;
constexpr int kTemporaryFormatOptions = 127;
constexpr int kFormatConformFlags = 15;
const QByteArray kFormatContext = QByteArrayLiteral("Record");

// The process-wide choices of the marker confirmation.
const TAutoSetting kRecordUi("RecordUi", ReadRecordUiSetting, WriteRecordUiSetting);

QString Tr(const char* text)
{
  return QCoreApplication::translate("Record", text);
}

qint64 NowMs()
{
  return QDateTime::currentMSecsSinceEpoch();
}

// Custom events are told apart by their registered name, so the string here must match the one
// used where the event is posted, letter for letter.
bool EventIs(const QEvent* event, const char* name)
{
  return event->type() == RegisterNewCustomEventType(name);
}

} // namespace

// The order of the steps matters: the recorder must exist before ConnectControls connects to its
// signals, and the combo boxes must be filled before LoadData looks up entries by their data.
// Monitoring is not started here but in showEvent, once the window appears.
TRecordDialog::TRecordDialog(QWidget* parent, TRecordOutputFactory outputs)
    : TDialog(parent, ModalModelessFlags(false) | Qt::Tool), m_meters(1, &m_meterSources)
{
  setWindowIcon(GetAllSizeIcon("microphone"));
  SetUp(this);
  m_recorder = std::make_unique<TRecorder>(std::move(outputs));
  m_recorder->SetDialog(this);
  m_meters.SetSource(EModeMonitoring::kRecordingInput, false);

  // Defaults before the last used preset.
  m_preset.startTime.SetSeconds(43200);
  // These values, 12 hours for the start time and 5 minutes for the duration, stand when the last
  // used preset does not replace them.
  m_preset.duration.SetSeconds(300);
  m_preset.LoadLastUsed();
  // The stored mask may come from another device, so it is checked against the current one before
  // the input text or a pattern is derived from it.
  m_preset.channelMask = ValidateInputChannelMask(m_preset.channelMask, *CurrentAudioStreamingConfig());

  FillItems();
  m_commands = CreateRecordWindowActions(this, false);
  CreateButtonActionsByName(*this, *m_commands);
  m_folder->SetFolder(m_preset.fileName.isEmpty() ? QDir::tempPath() : QFileInfo(m_preset.fileName).path());
  ConnectControls();
  // The title marks a preset changed since it was loaded or saved.
  setWindowTitle(windowTitle() + QStringLiteral("[*]"));
  m_presetBox->Init(this, m_preset, true);
  SetMainPresetBox(m_presetBox);
  m_presetBox->SetRightIcon(Icon(QStringLiteral("cabinet 16")));
  // What the box saves is what the controls show.
  connect(m_presetBox, &TPresetBox::SignalStartMenuOpportunity, this, [this] { SaveData(); });
  // A device that failed under the recording ends it as Stop does, without
  // the confirmation: the take keeps what came before the fault.
  connect(&TRecorderSignaler::Instance(), &TRecorderSignaler::SignalDeviceFault, this,
          &TRecordDialog::StopRecording);
  m_ActDropMarkerGen->setIcon(Icon(QStringLiteral("GenericMarker 16")));
  m_ActDropMarkerRegLeft->setIcon(Icon(QStringLiteral("RegionStartMarker 16")));
  m_ActDropMarkerRegRight->setIcon(Icon(QStringLiteral("RegionEndMarker 16")));
  m_ActDropMarkerGen->setToolTip(Tr("Drop generic marker"));
  m_ActDropMarkerRegLeft->setToolTip(Tr("Drop start of region marker"));
  m_ActDropMarkerRegRight->setToolTip(Tr("Drop end of region marker"));

  // Controls that this program does not offer.
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           m_zid_helpButton, m_getStartIds, m_remainingTimeTag, m_remainingTime, m_ActSplitNow,
           m_ActSoloRecord, m_splitMode, m_createMarkersAtPause, m_createMarkersAtSilence, m_splitGroup,
           m_monitorOnEndRecord, m_recConfirmDiscard, m_recConfirmStop, m_showDiscardButton,
           m_recOpenFileAfter, m_recInputGroup})
    hidden->hide();
  // The source: the device's input, whose channels the link sets, or what
  // the program plays.
  m_recInputGroup->show();

  // The labels reserve the width of a long text, so the layout does not move as the recorded time
  // and the sizes grow.
  const QString widest = QStringLiteral("0000 h 00 mn 00 s (0000.0 GB)");
  m_recordedTime->setMinimumWidth(m_recordedTime->fontMetrics().horizontalAdvance(widest));
  m_diskCapacity->setMinimumWidth(m_diskCapacity->fontMetrics().horizontalAdvance(widest));

  // The "monitor on open" choice replaces whatever monitoring state the preset was saved with.
  // showEvent reads this value to decide whether to start monitoring.
  m_preset.monitor = m_preset.monitorOnOpen;
  m_ActMonitorInput->setChecked(m_preset.monitor);
  m_ActMonitorMix->setChecked(m_preset.mixMonitor);
  m_mixChoices[0] = m_preset.mixMonitor;
  LoadData();
  RefreshInputText();
  _StartPauseStopEvent();
}

// The recorder was given this dialog and the meter feed, so it is stopped and destroyed in the
// destructor body, while the members it points to still exist.
TRecordDialog::~TRecordDialog()
{
  TearDown();
  m_recorder.reset();
}

// The first item added to an empty combo box moves its index from -1 to 0 and would emit
// currentIndexChanged, hence the blockers. The rest of the class reads the item data, not the
// index, so entries can be reordered but their data values must stay as they are.
void TRecordDialog::FillItems()
{
  const QSignalBlocker a(m_sourceType), b(m_recordMeter), c(m_recordOutputType), d(m_destination);
  m_sourceType->addItem(Icon(QStringLiteral("microphone 16")), Tr("Audio Input (Hardware)"), 0);
  m_sourceType->addItem(Icon(QStringLiteral("speaker 16")),
                        Tr("Playback's Output (Record what is Played Back)"), 1);
  m_recordMeter->addItem(Tr("Level"), TRecordConfig::kLevelMeter);
  m_recordMeter->addItem(Tr("Spectrum"), TRecordConfig::kSpectroscope);
  m_recordOutputType->addItem(Tr("Temporary File"), TRecordConfig::kTemporaryFile);
  m_recordOutputType->addItem(Tr("Named File"), TRecordConfig::kNamedFile);
  m_destination->addItem(Tr("Create New Audio File Window"), kNewWindow);
  m_destination->addItem(Tr("Add to Active Audio File"), kActiveAudioFile);
  m_destination->addItem(Tr("Add to Selected Track of Montage"), kMontageTrack);
}

void TRecordDialog::ConnectControls()
{
  // Serves the slots without arguments; slots that take the checked state are connected one by one
  // below.
  auto click = [this](QAbstractButton* button, void (TRecordDialog::*slot)()) {
    connect(button, &QAbstractButton::clicked, this, slot);
  };
  click(m_ActStartRecord, &TRecordDialog::_ActStartRecord);
  click(m_ActPauseRecord, &TRecordDialog::_ActPauseRecord);
  click(m_ActStopRecord, &TRecordDialog::_ActStopRecord);
  click(m_ActDiscardRecord, &TRecordDialog::_ActDiscardRecord);
  click(m_ActSplitNow, &TRecordDialog::_ActSplitNow);
  click(m_ActDropMarkerGen, &TRecordDialog::_ActDropMarkerGen);
  click(m_ActDropMarkerRegLeft, &TRecordDialog::_ActDropMarkerRegLeft);
  click(m_ActDropMarkerRegRight, &TRecordDialog::_ActDropMarkerRegRight);
  click(m_ActResetMeters, &TRecordDialog::_ActResetMeters);
  click(m_audioFormatButton, &TRecordDialog::_FileFormat);
  click(m_recPresetMenu, &TRecordDialog::_QuickFileFormat);
  click(m_hardwareInput, &TRecordDialog::_SetChannels);
  connect(m_audioConnections, &QAbstractButton::clicked, this, [this] {
    // _Monitor(false) clears the monitor button and the preset value, so the state is noted first.
    // A real recording does not count as monitoring here, and _Monitor(false) leaves its session
    // running. Monitoring resumes only after the mask has been fitted to the device chosen in the
    // dialog.
    const bool monitoring = RecordingActive().load() && MonitorOnlySession().load();
    _Monitor(false);
    ExecAudioConnectionsDialog(this);
    m_preset.channelMask = ValidateInputChannelMask(m_preset.channelMask, *CurrentAudioStreamingConfig());
    RefreshInputText();
    _Monitor(monitoring);
  });
  connect(m_sourceType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    // Monitoring that runs goes on with the new source.
    const bool monitoring = RecordingActive().load() && MonitorOnlySession().load();
    _Monitor(false);
    m_recorder->SetRecordSource(ERecordSource(m_sourceType->currentData().toInt()));
    _Monitor(monitoring);
  });
  click(m_staysOnTop, &TRecordDialog::_StaysOnTop);
  click(m_autoStopOnSilence, &TRecordDialog::_StopOnSilence);
  click(m_autoPauseOnSilence, &TRecordDialog::_PauseOnSilence);
  click(m_autoStartOnSound, &TRecordDialog::_AutoStartOnSound);
  click(m_autoStartOnTime, &TRecordDialog::_AutoStartOnTime);
  connect(m_createMarkersAtSilence, &QAbstractButton::clicked, this, &TRecordDialog::_MarkersAtSilence);
  connect(m_ActMonitorInput, &QAbstractButton::clicked, this, &TRecordDialog::_ActMonitorInput);
  connect(m_ActMonitorMix, &QAbstractButton::clicked, this, &TRecordDialog::_ActMonitorMix);
  connect(m_splitMode, &QAbstractButton::clicked, this, &TRecordDialog::_SplitMode);
  // Two signals serve one box. clicked comes from the user and lets _AutoNumberClicked refuse to
  // switch numbering off in split mode; toggled also follows setChecked, so the number field is
  // enabled or disabled when the program changes the box.
  connect(m_recordAutoNumber, &QAbstractButton::clicked, this, &TRecordDialog::_AutoNumberClicked);
  connect(m_recordAutoNumber, &QAbstractButton::toggled, this, &TRecordDialog::_AutoNumber);
  connect(m_recordOutputType, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TRecordDialog::_FileType);
  connect(m_destination, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TRecordDialog::_NewDestination);
  connect(m_recordMeter, qOverload<int>(&QComboBox::currentIndexChanged), this, &TRecordDialog::_NewMeter);
  // Queued, so the refresh runs later from this dialog's event loop and not inside the recorder
  // call that emitted the signal.
  connect(m_recorder.get(), &TRecorder::SignalRecording, this, &TRecordDialog::_StartPauseStopEvent,
          Qt::QueuedConnection);
  connect(m_recorder.get(), &TRecorder::SignalPausing, this, &TRecordDialog::_StartPauseStopEvent,
          Qt::QueuedConnection);
}

// --- Preset and controls ------------------------------------------------------

void TRecordDialog::LoadData()
{
  // setChecked does not emit clicked, so the slots that keep the automatic rules exclusive do not
  // run during loading and the boxes show the preset as it is.
  const TRecordConfig& p = m_preset;
  m_autoStopOnTime->setChecked(p.autoStopOnTime);
  m_autoStopOnSilence->setChecked(p.autoStopOnSilence);
  m_autoPauseOnSilence->setChecked(p.autoPauseOnSilence);
  m_autoStartOnSound->setChecked(p.autoStartOnSound);
  m_autoStartOnTime->setChecked(p.autoStartOnTime);
  m_createMarkersAtSilence->setChecked(p.markersAtSilence);
  m_createMarkersAtPause->setChecked(p.markersAtPause);
  m_splitMode->setChecked(p.splitMode);
  m_recordAutoNumber->setChecked(p.autoNumber);
  m_recordNumber->SetInitValueInt(p.currentNumber);
  m_cursorOffset->SetMs(p.cursorOffsetMs);
  m_moveCursorAfter->setChecked(p.moveCursorAfter);
  // A preset without a file name leaves the folder and title on screen untouched.
  if (!p.fileName.isEmpty()) {
    const QFileInfo name(p.fileName);
    m_folder->SetFolder(name.path());
    m_fileTitle->SetFileTitle(name.fileName());
  }
  m_levelThreshold->SetGain(ScaleLevelForAes17(kLevelUnit, p.startThreshold));
  m_silenceThreshold->SetGain(ScaleLevelForAes17(kLevelUnit, p.silenceThreshold));
  m_silenceDuration->SetMs(p.silenceMs);
  m_pauseBuffer->SetMs(p.pauseMemoryMs);
  m_autostartOnSoundDelay->SetMs(p.previousMs);
  m_startTime->SetMs(p.startTime.GetSeconds() * 1000);
  m_durationToRecord->SetMs(p.duration.GetSeconds() * 1000);
  m_startOnTomorrow->setChecked(p.startTomorrow);
  m_addMarkersAfterRecording->setChecked(p.addMarkers);
  m_staysOnTop->setChecked(p.staysOnTop);
  m_monitorOnOpen->setChecked(p.monitorOnOpen);
  m_stopPlaybackWhenRecord->setChecked(p.stopPlayback);
  m_recConfirmMarker->setChecked(p.confirmMarker);
  {
    // Without the blocker a changed index would run _NewMeter and rebuild the meter pane in the
    // middle of loading.
    const QSignalBlocker block(m_recordMeter);
    m_recordMeter->setCurrentIndex(m_recordMeter->findData(p.meterType));
  }
  // currentIndexChanged is emitted only when the index really changes, so _FileType is also called
  // directly below. Otherwise a preset of the same output type would leave the format text and the
  // enabled states stale.
  m_recordOutputType->setCurrentIndex(m_recordOutputType->findData(p.outputType));
  _FileType();
}

// Reads the controls back into m_preset. It runs before each start, before the preset box opens
// its menu and when the dialog closes, so values without a slot of their own reach the preset at
// these moments.
void TRecordDialog::SaveData()
{
  TRecordConfig& p = m_preset;
  p.autoStopOnTime = m_autoStopOnTime->isChecked();
  p.autoStopOnSilence = m_autoStopOnSilence->isChecked();
  p.autoPauseOnSilence = m_autoPauseOnSilence->isChecked();
  p.autoStartOnSound = m_autoStartOnSound->isChecked();
  p.autoStartOnTime = m_autoStartOnTime->isChecked();
  // Start on sound and start at a time exclude each other. If both boxes are checked, sound wins
  // and the time rule is stored as off.
  if (p.autoStartOnSound)
    p.autoStartOnTime = false;
  else if (p.autoStartOnTime)
    p.autoStartOnSound = false;
  p.markersAtSilence = m_createMarkersAtSilence->isChecked();
  p.autoNumber = m_recordAutoNumber->isChecked();
  p.currentNumber = m_recordNumber->GetSafeValueInt();
  p.cursorOffsetMs = int(m_cursorOffset->GetMs());
  p.moveCursorAfter = m_moveCursorAfter->isChecked();
  const QString title = m_fileTitle->GetFileTitle();
  // An empty title stores an empty path, so the folder is not remembered on its own; the next
  // dialog then begins in the temporary folder.
  p.fileName = title.isEmpty() ? QString() : QDir(m_folder->GetFolder()).filePath(title);
  if (m_recordOutputType->currentIndex() >= 0)
    p.outputType = m_recordOutputType->currentData().toInt();
  // The inverse of the scaling in LoadData, so the preset holds the plain level and the control
  // the AES17 one.
  p.startThreshold = float(UnscaleLevelForAes17(kLevelUnit, m_levelThreshold->GetGain()));
  p.silenceThreshold = float(UnscaleLevelForAes17(kLevelUnit, m_silenceThreshold->GetGain()));
  p.silenceMs = int(m_silenceDuration->GetMs());
  p.pauseMemoryMs = int(m_pauseBuffer->GetMs());
  p.previousMs = int(m_autostartOnSoundDelay->GetMs());
  p.startTime.SetSeconds(m_startTime->GetMs() / 1000);
  p.duration.SetSeconds(m_durationToRecord->GetMs() / 1000);
  p.startTomorrow = m_startOnTomorrow->isChecked();
  p.addMarkers = m_addMarkersAfterRecording->isChecked();
  p.staysOnTop = m_staysOnTop->isChecked();
  p.monitorOnOpen = m_monitorOnOpen->isChecked();
  p.stopPlayback = m_stopPlaybackWhenRecord->isChecked();
  p.confirmMarker = m_recConfirmMarker->isChecked();
}

void TRecordDialog::ApplyPreset(const TRecordConfig& preset)
{
  m_preset = preset;
  m_presetBox->UpdateTitleHL();
  AfterLoadPreset();
}

void TRecordDialog::AfterLoadPreset()
{
  // A preset read brings the first two channels back; the device may have fewer.
  m_preset.channelMask = ValidateInputChannelMask(m_preset.channelMask, *CurrentAudioStreamingConfig());
  LoadData();
  RefreshInputText();
}

// The combo box decides as soon as it has a current entry; until then, the preset's value stands
// in for it.
int TRecordDialog::OutputType() const
{
  return m_recordOutputType->currentIndex() >= 0 ? m_recordOutputType->currentData().toInt()
                                                 : m_preset.outputType;
}

int TRecordDialog::Destination() const
{
  return m_destination->currentIndex() >= 0 ? m_destination->currentData().toInt() : kNewWindow;
}

// Keeps output type and destination compatible: a named file cannot be added to the active audio
// file, and a temporary file cannot go to a montage track. A pair that does not fit falls back to
// a new window.
void TRecordDialog::_FileType()
{
  const bool named = OutputType() == TRecordConfig::kNamedFile;
  m_preset.outputType = OutputType();
  for (QWidget* w : std::initializer_list<QWidget*>{m_folder, m_labFolder, m_fileTitle, m_labFileTitle,
                                                    m_recordAutoNumber, m_splitMode})
    w->setEnabled(named);
  if (!named) {
    // Split mode needs numbered names, so it is switched off for a temporary file.
    const QSignalBlocker block(m_splitMode);
    m_splitMode->setChecked(false);
  }
  if (named ? Destination() == kActiveAudioFile : Destination() == kMontageTrack)
    m_destination->setCurrentIndex(m_destination->findData(kNewWindow));
  RefreshFormatLink();
  _AutoNumber();
}

// The counterpart of _FileType: here the destination wins and the output type follows. The two do
// not chase each other. Choosing the montage while "Temporary File" is set selects "Named File";
// _FileType then finds a valid pair and leaves the destination alone.
void TRecordDialog::_NewDestination()
{
  if (Destination() == kMontageTrack)
    m_recordOutputType->setCurrentIndex(m_recordOutputType->findData(TRecordConfig::kNamedFile));
  else if (Destination() == kActiveAudioFile)
    m_recordOutputType->setCurrentIndex(m_recordOutputType->findData(TRecordConfig::kTemporaryFile));
}

void TRecordDialog::_AutoNumber()
{
  m_recordNumber->setEnabled(OutputType() == TRecordConfig::kNamedFile && m_recordAutoNumber->isChecked());
}

void TRecordDialog::_SplitMode(bool status)
{
  if (status)
    m_recordAutoNumber->setChecked(true);
}

// Split mode depends on numbering, so a click that would switch numbering off is undone while
// splitting is on.
void TRecordDialog::_AutoNumberClicked(bool checked)
{
  if (!checked && m_splitMode->isChecked())
    m_recordAutoNumber->setChecked(true);
}

// Stop, pause and markers at silence are three answers to the same event, so switching one on
// clears the other two. _PauseOnSilence and _MarkersAtSilence do the same from their side.
void TRecordDialog::_StopOnSilence()
{
  m_preset.autoStopOnSilence = m_autoStopOnSilence->isChecked();
  if (m_preset.autoStopOnSilence) {
    m_autoPauseOnSilence->setChecked(false);
    m_createMarkersAtSilence->setChecked(false);
  }
}

void TRecordDialog::_PauseOnSilence()
{
  m_preset.autoPauseOnSilence = m_autoPauseOnSilence->isChecked();
  if (m_preset.autoPauseOnSilence) {
    // A recording paused by silence needs a rule that resumes it, so start on sound is switched on
    // too. setChecked emits no clicked signal, so _AutoStartOnSound does not run from here.
    m_autoStartOnSound->setChecked(true);
    m_autoStopOnSilence->setChecked(false);
    m_createMarkersAtSilence->setChecked(false);
  }
}

void TRecordDialog::_AutoStartOnSound()
{
  if (m_autoStartOnSound->isChecked())
    m_autoStartOnTime->setChecked(false);
}

void TRecordDialog::_AutoStartOnTime()
{
  if (m_autoStartOnTime->isChecked())
    m_autoStartOnSound->setChecked(false);
}

void TRecordDialog::_MarkersAtSilence(bool status)
{
  m_preset.markersAtSilence = status;
  if (status) {
    m_autoStopOnSilence->setChecked(false);
    m_autoPauseOnSilence->setChecked(false);
  }
}

void TRecordDialog::_StaysOnTop()
{
  // Qt hides a window whose flags change, so the visibility is read first and the window shown
  // again. That delivers another showEvent, which therefore has to cope with timers and monitoring
  // that already run.
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, m_staysOnTop->isChecked());
  if (visible)
    show();
}

void TRecordDialog::RefreshFormatLink()
{
  const bool named = OutputType() == TRecordConfig::kNamedFile;
  const TAudioFileFormatConfig format = OutputFormat();
  m_audioFormatButton->setText(format.GetDisplayTitle(false, named));
  if (named) {
    // The title takes the extension of the chosen format. completeBaseName cuts at the last dot,
    // so "Take.01.wav" keeps "Take.01" as its base.
    const QString title = m_fileTitle->GetFileTitle();
    if (!title.isEmpty())
      m_fileTitle->SetFileTitle(
          QFileInfo(format.ApplyExtension(QFileInfo(title).completeBaseName())).fileName());
  }
}

// Returns a reference into m_preset, so edits through it take effect at once. OutputFormat, in
// contrast, returns an adjusted copy and leaves the preset unchanged.
TAudioFileFormatConfig& TRecordDialog::EditedFormat()
{
  return OutputType() == TRecordConfig::kNamedFile ? m_preset.namedFormat : m_preset.temporaryFormat;
}

QSharedPointer<TContextualVariableSet> TRecordDialog::VariablesForOutput()
{
  // Held in a member and not in a local, because its address is handed to the variable set that is
  // returned to the caller.
  m_variablesPattern = OutputFormat().GetSamplePattern(2);
  return MakeDocumentVariables(EVariableUsage::kFileName, nullptr, &m_variablesPattern,
                               MakeOutputFileName(0, false));
}

void TRecordDialog::_FileFormat()
{
  const bool named = OutputType() == TRecordConfig::kNamedFile;
  // The adjustments below change the preset even before the dialog opens. That is why the cancel
  // branch still refreshes the format text.
  TAudioFileFormatConfig& format = EditedFormat();
  if (!named) {
    format.SetFileType(TRecordConfig::kTemporaryFileType);
    format.SetFormat(TRecordConfig::kTemporaryFileType);
  }
  // The dialog offers what fits the channels to be recorded: with a stereo
  // pattern it would fold a multichannel format down to two channels.
  const TSamplePattern recorded = RecordingSamplePattern();
  format.ConformToFileType(format.FileType(), format.Format(), &recorded, false, nullptr, nullptr,
                           kFormatConformFlags);
  TAudioFileFormatSelection selection(&format, false);
  if (EditAudioFileFormat(this, kFormatContext, selection, &recorded,
                          named ? kNamedFormatOptions : kTemporaryFormatOptions, VariablesForOutput()))
    CompleteChosenFormat(format.GetSamplePattern(2));
  else
    RefreshFormatLink();
}

// Offers the presets as a popup from a hidden preset box. The flag set by SignalLoadedPreset
// separates a loaded preset from a menu that was dismissed or used for something else; in those
// cases the format is left alone.
void TRecordDialog::_QuickFileFormat()
{
  const bool named = OutputType() == TRecordConfig::kNamedFile;
  // A temporary file takes the pattern of an audio-properties preset; a
  // named file a whole format preset.
  TSamplePatternConfig pattern;
  // Saving from the menu keeps the properties recorded now.
  pattern.pattern = OutputFormat().GetSamplePattern(std::max(1, RecordChannelCount(m_preset.channelMask)));
  TPresetBox box(this);
  box.hide();
  box.setProperty("CanRestoreFactorySettings", false);
  if (named)
    box.Init(this, m_preset.namedFormat, false);
  else
    box.Init(this, pattern, false);
  bool chosen = false;
  connect(&box, &TPresetBox::SignalLoadedPreset, this, [&chosen] { chosen = true; });
  const std::unique_ptr<TMenu> menu(box.BuildMenu());
  RunPopupMenu(*menu, m_recPresetMenu->mapToGlobal(QPoint(0, m_recPresetMenu->height())));
  if (chosen)
    CompleteChosenFormat(named ? m_preset.namedFormat.GetSamplePattern(2) : pattern.pattern);
}

// Final step of both ways to choose a format. For a temporary file the old channel mode, rate,
// bits and "keep" choices are cleared before the pattern is applied, so none of them survives into
// the new format. The file type is set last, so the temporary type stands whatever the pattern
// brought.
void TRecordDialog::CompleteChosenFormat(const TSamplePattern& pattern)
{
  const bool named = OutputType() == TRecordConfig::kNamedFile;
  TAudioFileFormatConfig& format = EditedFormat();
  if (!named) {
    format.SetChannelMode(0);
    format.SetSampleRate(0);
    format.SetBits(0);
    format.SetMetadataMode(0);
    format.SetKeepChannels(false);
    format.SetKeepRate(false);
    format.SetKeepBits(false);
    format.CompleteFromSamplePattern(pattern);
    format.SetFileType(TRecordConfig::kTemporaryFileType);
    format.SetFormat(TRecordConfig::kTemporaryFileType);
  }
  format.MatchSource(nullptr, true);
  RefreshFormatLink();
  // Monitoring runs at the rate of the format.
  const bool monitoring = RecordingActive().load() && m_recorder->IsMonitorOnly();
  // m_monitorRate is the rate noted when monitoring started. Going from 44100 to 48000 Hz restarts
  // the session, while a change of bit depth alone does not interrupt it.
  if (monitoring && OutputFormat().SampleRate() != m_monitorRate) {
    _Monitor(false);
    _Monitor(true);
  }
  if (named)
    AddRecentFormat(kFormatContext, format);
}

void TRecordDialog::RefreshInputText()
{
  m_hardwareInput->setText(Tr("Set input") +
                           QStringLiteral(" (%1)").arg(RecordChannelCount(m_preset.channelMask)));
}

void TRecordDialog::_SetChannels()
{
  // The mask is passed to the recorder when a session starts, so running monitoring is stopped
  // while the mask is edited and started again with the new one. The meters are reset in between,
  // because their channel count may have changed.
  const bool monitoring = RecordingActive().load() && MonitorOnlySession().load();
  _Monitor(false);
  TRecordMaskDialog dialog(this, &m_preset.channelMask);
  RunModalDialog(dialog);
  RefreshInputText();
  const TSamplePattern pattern = RecordingSamplePattern();
  m_meters.ResetMeters(&pattern, EModeMonitoring::kRecordingInput, true, 0);
  _Monitor(monitoring);
}

// --- Format and pattern -------------------------------------------------------

TAudioFileFormatConfig TRecordDialog::OutputFormat() const
{
  TAudioFileFormatConfig format =
      OutputType() == TRecordConfig::kNamedFile ? m_preset.namedFormat : m_preset.temporaryFormat;
  if (OutputType() != TRecordConfig::kNamedFile) {
    format.SetFileType(TRecordConfig::kTemporaryFileType);
    format.SetFormat(TRecordConfig::kTemporaryFileType);
  }
  format.MatchSource(nullptr, false);
  const TSamplePattern pattern = DefaultSamplePattern();
  format.ConformToFileType(format.FileType(), format.Format(), &pattern, false);
  return format;
}

TSamplePattern TRecordDialog::RecordingSamplePattern() const
{
  // A mask of 0 selects the default channels. Format code, interleaving and rate come from the
  // output format, but the channel count comes from the mask, so the input can have more channels
  // than the file.
  const quint64 mask = m_preset.channelMask ? m_preset.channelMask : TRecordConfig::kDefaultChannelMask;
  const int channels = std::max(1, RecordChannelCount(mask));
  TSamplePattern pattern = OutputFormat().GetSamplePattern(channels);
  return TSamplePattern(pattern.GetFormatCode(), channels, pattern.IsInterleaved(), pattern.GetSampleRate());
}

// --- Recording ----------------------------------------------------------------

bool TRecordDialog::IsRealRecording() const
{
  return RecordingActive().load() && !m_recorder->IsMonitorOnly();
}

bool TRecordDialog::IsPaused() const
{
  return m_recorder->IsPaused();
}

TRecordingAutomation::TRecorderState TRecordDialog::RecorderState() const
{
  return {IsRealRecording(), IsPaused(), m_recorder->GetWrittenFrames() > 0};
}

// Also writes the name and the number from the controls into m_preset, so even a call that just
// needs a name updates the preset. An empty title gives an empty result, which StartRecording
// reports as an invalid name.
QString TRecordDialog::MakeOutputFileName(int offset, bool replace)
{
  const QString title = m_fileTitle->GetFileTitle();
  const QString name = title.isEmpty() ? QString() : QDir(m_folder->GetFolder()).filePath(title);
  m_preset.fileName = name;
  if (name.isEmpty())
    return {};
  m_preset.currentNumber = m_recordNumber->GetSafeValueInt();
  const QString extension = OutputFormat().GetDefaultExtension();
  if (replace)
    return ReplacingRecordingName(name, m_preset.currentNumber, offset, extension);
  return NumberedRecordingName(name, m_preset.autoNumber, m_preset.currentNumber, offset, 0, extension);
}

// Starts a take and returns true if one is being written or waits in pause afterwards. Called
// during a recording, it resumes a paused one or stops a running one, and returns false in both
// cases. The questions and checks come before StopRecording, so a refused start leaves running
// monitoring as it was.
bool TRecordDialog::StartRecording(bool interactive)
{
  SaveData();
  m_discardRequest = false;
  m_splitPending = false;
  m_splitCount = 0;
  if (IsRealRecording()) {
    if (IsPaused())
      TogglePause();
    else
      StopRecording();
    return false;
  }
  TAudioFileFormatConfig format = OutputFormat();
  TAudioObject* target = nullptr;
  if (Destination() == kActiveAudioFile)
    target = TWaveSignaler::Instance().GetActiveWave();
  else if (Destination() == kMontageTrack)
    target = TMontageSignaler::Instance().GetActiveMontage();
  // Audio is added without a rate conversion, so a target at 44100 Hz refuses a 48000 Hz
  // recording. Without an open target there is nothing to compare; FinishRecording finds or
  // creates one later.
  if (target && target->GetSampleRate() != format.SampleRate()) {
    ExclamMessage(Tr("The recording destination has a different sample rate: this is not allowed."));
    return false;
  }
  const int channels = RecordChannelCount(m_preset.channelMask);
  // Asked only for a start by the user; TogglePause passes false and goes on without the question.
  if (interactive && channels > 2 && format.ChannelMode() != 8 && format.ChannelMode() != 9) {
    if (!OkCancel(
            Tr("More than 2 channels are to be recorded, but the selected file format is not set to a multi "
               "channel configuration. If you proceed, audio mixing will be performed. Are you sure?") +
            QStringLiteral("\n\n") +
            Tr("To be able to select a multichannel configuration, you need to select \"Named File\" on "
               "the \"File to create\" pop-up menu.")))
      return false;
  }
  QString fileName;
  m_namedFile = OutputType() == TRecordConfig::kNamedFile;
  if (m_namedFile) {
    if (!m_fileTitle->CheckWarnValidFileTitle(true) || !m_folder->CheckWarnValid(true))
      return false;
    fileName = MakeOutputFileName(0, false);
    if (fileName.isEmpty()) {
      ExclamMessage(Tr("The output file name is not valid."));
      m_fileTitle->setFocus();
      return false;
    }
    if (QFileInfo::exists(fileName) &&
        !YesNo(Tr("The file \"%1\" already exists. Do you want to replace it?").arg(fileName), {}, false)) {
      m_fileTitle->setFocus();
      return false;
    }
  }
  // Ends a monitoring session, since the recorder runs one session at a time. This must come
  // before m_target is set below, because StopRecording clears it.
  StopRecording();
  m_recordingFormat = format;
  // Taking the list and dropping it discards markers left from an earlier session.
  m_markers.Take();
  // With an automatic start the recorder is paused before it starts, so the session begins waiting
  // until a level hint or the clock resumes it.
  if (m_preset.autoStartOnTime || m_preset.autoStartOnSound)
    m_recorder->Pause(true, 0);
  // The buffer must cover the longer of the two look-backs: with 500 ms before a sound and 2000 ms
  // of pause memory, it holds 2000 ms.
  m_recorder->SetPreRecordTime(std::max(m_preset.previousMs, m_preset.pauseMemoryMs));
  const qint64 limit =
      SplitFramesOfRecording(m_preset, format, channels, m_namedFile, AudioFilePreferences().riff64);
  const quint64 mask = m_preset.channelMask ? m_preset.channelMask : TRecordConfig::kDefaultChannelMask;
  const TStatus started = m_recorder->StartRecording(
      m_stopPlaybackWhenRecord->isChecked(), limit, fileName, format, mask, m_preset.datStartIds,
      m_ActMonitorInput->isChecked(), m_ActMonitorMix->isChecked());
  // A silent error shows no message and does not return here; the IsRealRecording test below then
  // switches monitoring off and the method returns false.
  if (!started && !started.Error().IsSilent()) {
    ExclamMessage(started.Error().text);
    return false;
  }
  m_target = target;
  // The cursor is noted at the start, so moving it while recording does not change where the first
  // take lands.
  m_montagePosition = target ? target->GetCursor() : 0;
  if (TRecordingMarkers::FileTypeTakesMarkers(format.FileType()))
    ShowMarkerCount(0);
  m_automation.Reset();
  if (!IsRealRecording()) {
    _Monitor(false);
  } else {
    m_automation.ComputeTimes(m_preset, QDateTime::currentDateTime());
    m_ActStartRecord->setChecked(true);
    _SetMonitorEnabledStatus();
  }
  _StartPauseStopEvent();
  return IsRealRecording();
}

void TRecordDialog::TogglePause()
{
  // With neither a recording nor a pause, the pause button also starts a recording, once the
  // recorder has accepted the pause.
  const bool nothingYet = !IsRealRecording() && !IsPaused();
  // Tested before the state flips, so the marker is dropped on resuming, not on pausing. Its
  // position is the frame count written so far, which is where the audio continues. Before the
  // first frame there is no joint to mark.
  if (m_preset.markersAtPause && IsPaused() && m_recorder->GetWrittenFrames() > 0)
    DropMarker(QString(), kMarkerGeneric, -1, true);
  m_recorder->Pause(!IsPaused(), m_preset.pauseMemoryMs);
  m_ActPauseRecord->setChecked(IsPaused());
  if (nothingYet && IsPaused() && !IsRealRecording())
    StartRecording(false);
  m_automation.ClearPending();
  _StartPauseStopEvent();
}

// Ends a recording as well as a monitoring session. The recorder returns an output only if there
// is one to finish, and FinishRecording then keeps or discards it according to m_discardRequest.
// The request and the target are cleared after that call, because it still reads them.
void TRecordDialog::StopRecording()
{
  // Read before Stop, which changes the answer.
  const bool wasRecording = IsRealRecording();
  std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
  if (wasRecording && m_monitorOnEndRecord->isChecked())
    m_preset.monitor = false;
  m_ActMonitorInput->setChecked(m_preset.monitor);
  m_ActMonitorMix->setChecked(m_preset.mixMonitor);
  m_ActStartRecord->setChecked(false);
  m_ActPauseRecord->setChecked(false);
  _SetMonitorEnabledStatus();
  if (output)
    FinishRecording(std::move(output), m_discardRequest);
  ShowMarkerCount(-1);
  _StartPauseStopEvent();
  m_discardRequest = false;
  m_splitPending = false;
  m_target.clear();
  // Monitoring resumes from the event loop, after the caller has finished. If StartRecording was
  // the caller, the new session is active by then and _EnsureMonitor changes nothing. During
  // teardown no restart is scheduled.
  if (m_teardownDepth == 0)
    QTimer::singleShot(0, this, &TRecordDialog::_EnsureMonitor);
}

// Returns true only if the take was kept. It is false without a task, for a discarded or empty
// take and after an error; SplitRecording takes false as a reason to end the recording.
bool TRecordDialog::FinishRecording(std::unique_ptr<IRecordOutput> output, bool discard)
{
  TFileOutputTask* task = output->GetTask();
  // Taken before the early returns, so the markers of a discarded take do not pass to the next
  // one.
  std::unique_ptr<TWaveMarkerSequence> markers = m_markers.Take();
  if (!task)
    return false;
  if (discard || output->GetWrittenFrames() < 1) {
    if (TStatus removed = task->Finish(false, nullptr, discard); !removed)
      ShowError(removed.Error());
    return false;
  }
  TOutputFinishInfo info;
  info.placement = TFilePlacement::DefaultValid();
  info.markers = std::move(markers);
  // The target of the start may be gone or not fit the destination any more. The file or montage
  // active now takes its place, and for a montage the insert position is read again.
  if (Destination() == kActiveAudioFile && !AudioFileOf(m_target.data()))
    m_target = TWaveSignaler::Instance().GetActiveWave();
  if (Destination() == kMontageTrack && !MontageOf(m_target.data())) {
    m_target = TMontageSignaler::Instance().GetActiveMontage();
    if (!m_target)
      m_target = NewMontageForTakes();
    m_montagePosition = m_target ? m_target->GetCursor() : 0;
  }
  auto* montage = Destination() == kMontageTrack ? MontageOf(m_target.data()) : nullptr;
  const qint32 moveCursor = m_moveCursorAfter->isChecked() ? TInsertTarget::kMoveCursorAfterInsertion : 0;
  // If no audio file is open, this test fails and the take opens as a new document instead of
  // being lost. The same happens when no montage can be created.
  if (Destination() == kActiveAudioFile && m_target) {
    qint32 flags = moveCursor;
    if (m_addMarkersAfterRecording->isChecked())
      flags |= TInsertTarget::kMarkInsertedAudio;
    info.insertTarget = TInsertTarget(m_target.data(), -1, -1, flags, CursorOffsetFrames(*m_target));
    info.undo = true;
  } else {
    info.newDocument = true;
    info.openResult = true;
    // The take becomes a clip on the montage's focused track where the
    // last take ended (at the cursor of the start for the first one).
    if (montage)
      info.insertTarget =
          TInsertTarget(montage, m_montagePosition, -1, moveCursor, CursorOffsetFrames(*montage));
  }
  info.postFinish = true;
  TStatus kept = task->Finish(true, &info, false);
  // Stored before the result is checked, so after a failure LastTake does not return the take
  // before.
  m_lastTake = info.producedDocument;
  if (!kept) {
    ShowError(kept.Error());
    return false;
  }
  if (montage && info.producedDocument)
    FollowTakeInMontage(*montage, *info.producedDocument);
  if (!kept.Warnings().isEmpty())
    ShowWarnings(kept.Warnings());
  // The number advances only after a named take has been kept: after take 7 the field shows 8,
  // whereas a discarded take leaves 7 for the next try.
  if (m_namedFile && m_preset.autoNumber) {
    m_preset.currentNumber = m_recordNumber->GetSafeValueInt() + 1;
    m_recordNumber->SetInitValueInt(m_preset.currentNumber);
  }
  return true;
}

// Returns null if the project does not accept the montage, which the unique_ptr then deletes.
// After a successful insertion, ownership is released to the project.
TMontage* TRecordDialog::NewMontageForTakes() const
{
  std::unique_ptr<TMontage> montage = NewMontageFromPattern(RecordingSamplePattern(), QString());
  if (!TProject::Instance().InsertDoc(montage.get(), TDocManager::kVisible, TFilePlacement::DefaultValid(),
                                      1))
    return nullptr;
  return montage.release(); // the project's now
}

// Converts the offset at the target's own rate: 250 ms at 44100 Hz gives 11025 frames. Fractions
// are rounded to the nearest frame.
frame_t TRecordDialog::CursorOffsetFrames(const TAudioObject& target) const
{
  return std::llround(double(m_cursorOffset->GetMs()) * target.GetSampleRate() / 1000.0);
}

void TRecordDialog::FollowTakeInMontage(const TMontage& montage, const TWave& take)
{
  // The next take of a split recording follows the clip the take became.
  for (const TClip* clip : montage.Clips())
    if (clip->GetMediaReference().GetMedia() == &take.Media())
      m_montagePosition = std::max(m_montagePosition, clip->GetClipEnd() + 1);
}

// Continues the recording in a new output and finishes the old one. It runs from the event loop on
// "EvSplitRecord".
void TRecordDialog::SplitRecording()
{
  if (!IsRealRecording())
    return;
  // The number field still holds the number of the take being written and is raised in
  // FinishRecording, so the next name is asked for with an offset of 1.
  const QString name = m_namedFile ? MakeOutputFileName(1, true) : QString();
  std::unique_ptr<IRecordOutput> next;
  try {
    // The new output is created before the lock is taken, so the lock covers just the swap. If
    // creation fails with an exception, StopRecording still finishes the audio recorded so far
    // before the message appears.
    next = m_recorder->CreateOutput(name);
  } catch (const std::exception& error) {
    StopRecording();
    StopMessage(QString::fromUtf8(error.what()));
    return;
  }
  if (!next)
    return;
  std::unique_ptr<IRecordOutput> old;
  if (m_recorder->SecureLock()) {
    old = m_recorder->SwapOutput(std::move(next));
    m_recorder->SecureUnlock();
  }
  ShowMarkerCount(0);
  if (old) {
    m_splitPending = true;
    // Finishing happens outside the lock, while the recorder already writes to the new output. If
    // the old take cannot be kept, the recording is ended.
    if (!FinishRecording(std::move(old), false))
      StopRecording();
    ++m_splitCount;
  }
}

// One button for three cases: it starts when idle, resumes when paused and stops when running.
void TRecordDialog::_ActStartRecord()
{
  if (!IsRealRecording() || IsPaused())
    StartRecording(true);
  else
    _ActStopRecord();
}

void TRecordDialog::_ActStopRecord()
{
  if (m_recConfirmStop->isChecked() && !YesNo(Tr("Are you sure you want to stop recording?")))
    return;
  StopRecording();
}

void TRecordDialog::_ActStopRecord2()
{
  StopRecording();
}

void TRecordDialog::_ActDiscardRecord()
{
  if (m_recConfirmDiscard->isChecked() && !YesNo(Tr("Are you sure you want to discard this recording?")))
    return;
  // Must be set before StopRecording, which passes it to FinishRecording and clears it afterwards.
  m_discardRequest = true;
  StopRecording();
}

void TRecordDialog::_ActPauseRecord()
{
  TogglePause();
}

void TRecordDialog::_ActSplitNow()
{
  m_splitPending = true;
  // Successive files need different names, so splitting switches numbering on in both the preset
  // and the control. The split itself is posted and runs once control is back in the event loop.
  m_preset.autoNumber = true;
  m_recordAutoNumber->setChecked(true);
  QCoreApplication::postEvent(this, new QEvent(RegisterNewCustomEventType("EvSplitRecord")));
}

// --- Markers ------------------------------------------------------------------

bool TRecordDialog::DropMarker(const QString& name, qint32 type, frame_t position, bool automatic)
{
  if (!TRecordingMarkers::FileTypeTakesMarkers(m_recordingFormat.FileType()))
    return false;
  // Fixed before the confirmation opens, so the time spent typing a name does not move the marker.
  if (position < 0)
    position = m_recorder->GetWrittenFrames();
  QString markerName = name;
  int offsetMs = 0;
  if (!automatic) {
    if (m_recConfirmMarker->isChecked()) {
      offsetMs = m_preset.markerOffsetMs;
      // The recording may have ended by itself while the user typed.
      if (!ConfirmMarker(markerName, type, offsetMs) || !IsRealRecording())
        return false;
      m_preset.markerOffsetMs = offsetMs;
    } else {
      m_preset.markerOffsetMs = 0;
    }
  }
  const bool added = m_markers.Drop(markerName, type, position, offsetMs, m_recordingFormat.SampleRate());
  ShowMarkerCount(m_markers.Count());
  RefreshMarkerControls();
  return added;
}

// Name and offset are written back only after OK, so a cancelled dialog leaves the caller's values
// unchanged.
bool TRecordDialog::ConfirmMarker(QString& name, qint32 type, int& offsetMs)
{
  TConfirmMarkerDialog dialog(this, name, type, offsetMs, VariablesForOutput());
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  name = dialog.Name();
  offsetMs = dialog.OffsetMs();
  return true;
}

// Repeats the condition of RefreshMarkerControls, since the controls are refreshed through queued
// signals and may lag behind the recorder.
void TRecordDialog::_ActDropMarkerGen()
{
  if (IsRealRecording() && !IsPaused())
    DropMarker(m_recLabelText->text(), kMarkerGeneric, -1, false);
}

void TRecordDialog::_ActDropMarkerRegLeft()
{
  if (IsRealRecording() && !IsPaused())
    DropMarker(m_recLabelText->text(), kMarkerRegionStart, -1, false);
}

void TRecordDialog::_ActDropMarkerRegRight()
{
  if (IsRealRecording() && !IsPaused())
    DropMarker(m_recLabelText->text(), kMarkerRegionEnd, -1, false);
}

// A negative count clears the text, which is the state outside a recording; 0 is a real count and
// shows "Count: 0".
void TRecordDialog::ShowMarkerCount(int count)
{
  m_shownMarkerCount = count;
  m_labelMarkerCount->setText(count < 0 ? QString() : Tr("Count: %1").arg(count));
}

void TRecordDialog::RefreshMarkerControls()
{
  const bool on = TRecordingMarkers::FileTypeTakesMarkers(m_recordingFormat.FileType()) &&
                  IsRealRecording() && !IsPaused();
  m_ActDropMarkerGen->setEnabled(on);
  m_ActDropMarkerRegLeft->setEnabled(on);
  m_labelMarkerCount->setEnabled(on);
  // A region can end only after one has begun, so this button also needs a start marker in the
  // list. DropMarker refreshes the controls for that reason.
  m_ActDropMarkerRegRight->setEnabled(on && m_markers.HasRegionStart());
}

// --- Automatic rules ----------------------------------------------------------

void TRecordDialog::ProcessLevelHints()
{
  TRecorder::TLevelHint hint;
  while (m_recorder->PopLevelHint(&hint)) {
    const TRecordingAutomation::TDecision decision =
        m_automation.ProcessLevelHint(m_preset, RecorderState(), hint.ms, hint.level);
    ApplyAutomaticAction(decision.action, decision.pauseMarker);
  }
}

void TRecordDialog::ApplyAutomaticAction(TRecordingAutomation::EAction action, bool pauseMarker)
{
  switch (action) {
  case TRecordingAutomation::kResume:
    if (pauseMarker)
      DropMarker(QString(), kMarkerGeneric, -1, true);
    // A start on sound reaches back by previousMs, so that the beginning of the sound which raised
    // the level is kept. Otherwise the recording resumes without a look-back.
    m_recorder->Pause(false, action == TRecordingAutomation::kResume && m_preset.autoStartOnSound
                                 ? m_preset.previousMs
                                 : 0);
    _StartPauseStopEvent();
    break;
  case TRecordingAutomation::kStop:
    // Stop and pause are left to the event loop, so the hint loop ends before they act.
    // _ActStartRecord serves as the stop command, because it stops a recording that runs unpaused.
    QTimer::singleShot(0, this, &TRecordDialog::_ActStartRecord);
    break;
  case TRecordingAutomation::kPause:
    QTimer::singleShot(0, this, &TRecordDialog::_ActPauseRecord);
    break;
  case TRecordingAutomation::kSilenceMarker:
    DropMarker(QString(), kMarkerGeneric, -1, true);
    break;
  case TRecordingAutomation::kNothing:
    break;
  }
}

// --- Monitoring ---------------------------------------------------------------

void TRecordDialog::UpdateMonitoring(bool monitor, bool mix)
{
  if (monitor && !RecordingActive().load()) {
    const quint64 mask = m_preset.channelMask ? m_preset.channelMask : TRecordConfig::kDefaultChannelMask;
    const TSamplePattern pattern = RecordingSamplePattern();
    m_monitorRate = pattern.GetSampleRate();
    const TStatus started =
        m_recorder->StartMonitoring(m_stopPlaybackWhenRecord->isChecked(), pattern, mask, mix);
    if (!started && !started.Error().IsSilent())
      ExclamMessage(started.Error().text);
  } else if (!monitor && RecordingActive().load() && m_recorder->IsMonitorOnly()) {
    StopRecording();
  }
}

void TRecordDialog::_Monitor(bool status)
{
  // The meters are reset only on the step from off to on, so the test must come before the button
  // is changed below.
  if (status && !m_ActMonitorInput->isChecked())
    _ActResetMeters();
  // Set before UpdateMonitoring, because that may call StopRecording, which copies the preset
  // value back to the button. In the other order, switching off would turn the button on again.
  m_preset.monitor = status;
  m_ActMonitorInput->setChecked(status);
  UpdateMonitoring(m_preset.monitor, m_preset.mixMonitor);
  _SetMonitorEnabledStatus();
}

void TRecordDialog::_MixMonitor(bool mix)
{
  m_preset.mixMonitor = mix;
  _Monitor(m_ActMonitorInput->isChecked());
}

void TRecordDialog::_SetMonitorEnabledStatus()
{
  m_ActMonitorMix->setEnabled(m_ActMonitorInput->isChecked() && m_ActMonitorInput->isEnabled());
}

void TRecordDialog::_ActMonitorInput(bool state)
{
  if (m_ActMonitorInput->isEnabled())
    _Monitor(state);
}

void TRecordDialog::_ActMonitorMix(bool state)
{
  if (!m_ActMonitorMix->isEnabled())
    return;
  m_mixChoices[0] = state;
  m_preset.mixMonitor = state;
  m_ActMonitorMix->setChecked(state);
  _Monitor(m_ActMonitorInput->isChecked());
}

// Brings monitoring back after StopRecording, following the two buttons. A hidden window is left
// without monitoring; showEvent starts it when the window returns.
void TRecordDialog::_EnsureMonitor()
{
  if (!isVisible())
    return;
  m_preset.monitor = m_ActMonitorInput->isChecked();
  m_preset.mixMonitor = m_ActMonitorMix->isChecked();
  UpdateMonitoring(m_preset.monitor, m_preset.mixMonitor);
}

// --- Status -------------------------------------------------------------------

void TRecordDialog::_StartPauseStopEvent()
{
  const bool recording = IsRealRecording();
  RefreshMarkerControls();
  m_ActStopRecord->setEnabled(recording);
  m_ActDiscardRecord->setEnabled(recording);
  _UpdateRecordButton();
  m_ActPauseRecord->setChecked(IsPaused());
  if (!recording)
    ShowMarkerCount(-1);
  m_tabMethod->setEnabled(!recording);
  m_tabs->setTabEnabled(1, !recording);
  m_tabs->setTabEnabled(2, !recording);
  g_shellRemoteServices->UpdateTransportFeedback();
}

void TRecordDialog::_UpdateRecordButton()
{
  const bool recording = IsRealRecording();
  const bool paused = IsPaused();
  m_ActStartRecord->setChecked(recording && !paused);
  // Starts from the palette noted while idle, so the red background disappears by itself once the
  // recording is paused or stopped.
  QPalette palette = m_idlePalette;
  if (recording) {
    m_blink = !m_blink;
    if (paused)
      m_ActStartRecord->setIcon(
          Icon(m_blink ? QStringLiteral("record_red_highlight 16") : QStringLiteral("pause 16")));
    else {
      m_ActStartRecord->setIcon(
          Icon(m_blink ? QStringLiteral("record 16") : QStringLiteral("record_red_highlight 16")));
      palette.setBrush(QPalette::Window, QColor(0xC8, 0x50, 0x50));
    }
  } else if (m_blink || m_iconChanged) {
    m_ActStartRecord->setIcon(Icon(QStringLiteral("record 16")));
    m_blink = false;
  }
  m_iconChanged = recording;
  m_ActStartRecord->setText(recording && paused ? Tr("Waiting") : Tr("Record"));
  // The timer calls this every 400 ms, and the comparison avoids setting an unchanged palette each
  // time.
  if (palette != this->palette())
    setPalette(palette);
}

QString TRecordDialog::TimeAndSizeText(qint64 frames, qint64 bytes) const
{
  // Uses the rate of the recording if one has been set, else that of the chosen format, and at
  // least 1 so the metrics do not get a rate of 0.
  const int rate = std::max(1, m_recordingFormat.SampleRate() > 0 ? m_recordingFormat.SampleRate()
                                                                  : OutputFormat().SampleRate());
  // A negative size asks for an estimate from the frame count.
  if (bytes < 0)
    bytes = OutputFormat().EstimateFileBytes(frames, std::max(1, RecordChannelCount(m_preset.channelMask)));
  return QStringFromTime(double(frames), ETimeFormat(kTimeAndSizeFormat), TTimeMetrics(rate)) +
         QStringLiteral(" (") + QStringFromFileSize(bytes, kSizeFlags) + QLatin1Char(')');
}

bool TRecordDialog::UpdateDiskInfo()
{
  const QString folder = OutputType() == TRecordConfig::kNamedFile && !m_folder->GetFolder().isEmpty()
                             ? m_folder->GetFolder()
                             : QDir::tempPath();
  // Asked of the system itself: Qt's storage information answers nothing
  // for a folder whose mount it cannot find (containers, chroots, some
  // network and fuse file systems).
  return ShowDiskCapacity(TFile::GetDiskSpace(TFileName(folder)));
}

// Shows how long the free space lasts in the current format and returns whether that is enough to
// go on. An unknown size counts as enough, so a drive that cannot be queried does not end a
// recording.
bool TRecordDialog::ShowDiskCapacity(qint64 freeBytes)
{
  QPalette palette = m_diskCapacity->palette();
  QFont font = m_diskCapacity->font();
  if (freeBytes < 0) {
    m_diskCapacity->setText(Tr("unknown"));
    font.setBold(false);
    m_diskCapacity->setFont(font);
    palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
    m_diskCapacity->setPalette(palette);
    return true;
  }
  const TAudioFileFormatConfig format = OutputFormat();
  const int channels = std::max(1, RecordChannelCount(m_preset.channelMask));
  const qint64 frames = format.FramesForByteCount(freeBytes, channels, true);
  const int rate = std::max(1, format.SampleRate());
  // Whole seconds: at 48000 Hz, 287999 frames still count as 5 and show bold amber, while 95999
  // frames count as 1 and show red.
  const qint64 seconds = frames / rate;
  m_diskCapacity->setText(
      QStringFromTime(double(frames), ETimeFormat(kTimeAndSizeFormat), TTimeMetrics(rate)) +
      QStringLiteral(" (") + QStringFromFileSize(freeBytes, kSizeFlags) + QLatin1Char(')'));
  font.setBold(seconds <= 5);
  m_diskCapacity->setFont(font);
  palette.setColor(QPalette::WindowText, seconds <= 1   ? QColor(0xD0, 0x20, 0x20)
                                         : seconds <= 5 ? QColor(0xE0, 0x90, 0x10)
                                                        : this->palette().color(QPalette::WindowText));
  m_diskCapacity->setPalette(palette);
  // More than 10 s must remain: at 48000 Hz, 480000 frames are too few and 480001 are enough.
  // RefreshStatus ends a recording when this is false.
  return frames > qint64(10) * rate;
}

void TRecordDialog::RefreshStatus()
{
  // The timed rules run first, so the texts below already show the state they lead to.
  const TRecordingAutomation::EAction timed =
      m_automation.ProcessTime(m_preset, RecorderState(), QDateTime::currentDateTime());
  if (timed == TRecordingAutomation::kResume) {
    m_recorder->Pause(false, 0);
    _StartPauseStopEvent();
  } else if (timed == TRecordingAutomation::kStop) {
    StopRecording();
  }
  if (IsRealRecording()) {
    QString text = TimeAndSizeText(m_recorder->GetWrittenFrames());
    // Adds the time since the last marker: with 480000 frames written and the marker at 432000,
    // that is 48000 frames, or 1 s at 48000 Hz.
    if (const TWaveMarkerSequence* list = m_markers.List(); list && list->Count() > 0) {
      const int rate = std::max(1, m_recordingFormat.SampleRate());
      text += QStringLiteral(" [M ") +
              QStringFromTime(double(m_recorder->GetWrittenFrames() - list->GetLastPosition()),
                              ETimeFormat(kTimeAndSizeFormat), TTimeMetrics(rate)) +
              QLatin1Char(']');
    }
    m_recordedTime->setText(text);
  } else {
    m_recordedTime->clear();
  }
  if (m_preset.autoStopOnTime && IsRealRecording()) {
    // Counted in written frames, so time spent in pause does not use up the duration. For 300 s at
    // 44100 Hz the total is 13230000 frames.
    const qint64 total = m_preset.duration.GetSeconds() * std::max(1, m_recordingFormat.SampleRate());
    m_remainingTime->setText(TimeAndSizeText(std::max<qint64>(0, total - m_recorder->GetWrittenFrames())));
  } else {
    m_remainingTime->clear();
  }
  if (NowMs() >= m_nextDiskCheck) {
    // The next check is scheduled before anything below can show a message, so status ticks that
    // arrive meanwhile do not repeat it.
    m_nextDiskCheck = NowMs() + kDiskCheckMs;
    if (!UpdateDiskInfo() && IsRealRecording()) {
      // The recording is ended before the message appears, so it does not go on filling the drive
      // while the user reads.
      StopRecording();
      StopMessage(Tr("There is not enough space on the destination drive!"));
    }
  }
}

// --- Meters -------------------------------------------------------------------

void TRecordDialog::RebuildMeter()
{
  m_recorder->SetMeterManager(nullptr);
  if (m_preset.meterType == TRecordConfig::kSpectroscope) {
    if (m_levelPane) {
      // The level meter is registered with m_meters by hand, so it has to be removed by hand
      // before its pane is deleted.
      m_meters.RemoveMeter(&m_levelPane->LevelMeter());
      delete m_levelPane;
      m_levelPane = nullptr;
    }
    if (!m_spectroscopePane) {
      m_spectroscopePane = new TSpectroscopePane(m_meterRecipient, &m_meters, 0, true);
      m_meterLayout->addWidget(m_spectroscopePane, 0, 0);
    }
  } else {
    if (m_spectroscopePane) {
      delete m_spectroscopePane;
      m_spectroscopePane = nullptr;
    }
    if (!m_levelPane) {
      m_levelPane = new TLevelMeterPane(m_meterRecipient, &m_meters, 0, &m_preset.meter);
      m_meterLayout->addWidget(m_levelPane, 0, 0);
      m_meters.AddMeter(&m_levelPane->LevelMeter());
    }
  }
  m_recorder->SetMeterManager(&m_feed);
  _ActResetMeters();
}

void TRecordDialog::_NewMeter()
{
  if (m_recordMeter->currentIndex() >= 0)
    m_preset.meterType = m_recordMeter->currentData().toInt();
  RebuildMeter();
}

void TRecordDialog::_ActResetMeters()
{
  const TSamplePattern pattern = RecordingSamplePattern();
  m_meters.ResetMeters(&pattern, EModeMonitoring::kRecordingInput, true, 0);
}

bool TRecordDialog::TRecordInputSources::IsRecordInputRunning() const
{
  return RecordingActive().load();
}

// Computed on each request, so the meters follow a changed mask or format.
bool TRecordDialog::TRecordInputSources::GetRecordInputPattern(TSamplePattern& pattern) const
{
  pattern = m_dialog.RecordingSamplePattern();
  return true;
}

// --- Window -------------------------------------------------------------------

void TRecordDialog::_ActivateDialog()
{
  activateWindow();
}

void TRecordDialog::showEvent(QShowEvent* event)
{
  ApplyRecordWindowKeys(*m_commands);
  RebuildMeter();
  TDialog::showEvent(event);
  // During a recording the palette may be the red one, which must not be stored as the idle
  // palette.
  if (!IsRealRecording())
    m_idlePalette = palette();
  // The window can be shown again while its timers run, for example after _StaysOnTop, so a second
  // timer is not started.
  if (!m_statusTimer)
    m_statusTimer = startTimer(kStatusMs);
  if (!m_buttonTimer)
    m_buttonTimer = startTimer(kButtonMs);
  // A due time of 0 has passed already, so the RefreshStatus call below checks the disk at once.
  m_nextDiskCheck = 0;
  RefreshStatus();
  m_ActMonitorInput->setChecked(m_preset.monitor);
  UpdateMonitoring(m_preset.monitor, m_preset.mixMonitor);
}

void TRecordDialog::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_statusTimer)
    RefreshStatus();
  else if (event->timerId() == m_buttonTimer)
    _UpdateRecordButton();
  else
    TDialog::timerEvent(event);
}

// An error reported by the recorder takes the normal stop path, so the audio recorded so far is
// finished as a take and the user is not asked to confirm.
void TRecordDialog::customEvent(QEvent* event)
{
  if (EventIs(event, "EvRecordLevelHint"))
    ProcessLevelHints();
  else if (EventIs(event, "EvSplitRecord"))
    SplitRecording();
  else if (EventIs(event, "EvRecordError"))
    StopRecording();
  else
    TDialog::customEvent(event);
}

// Closing asks first if a take is being recorded; a "no" leaves the dialog open and the recording
// running. The preset is saved before TearDown.
void TRecordDialog::done(int result)
{
  // A counter and not a flag, because TearDown raises it again inside this method. While it is
  // above 0, StopRecording does not schedule monitoring for a window that is closing.
  ++m_teardownDepth;
  if (IsRealRecording()) {
    if (!YesNo(Tr("Are you sure you want to stop recording?"), {}, false)) {
      --m_teardownDepth;
      return;
    }
    StopRecording();
  }
  SaveData();
  m_preset.SaveAsLastUsed();
  TearDown();
  --m_teardownDepth;
  QDialog::done(result);
  hide();
}

TWave* TRecordDialog::LastTake() const
{
  return m_lastTake.data();
}

// Runs from done and again from the destructor, so each step must bear repetition. The timer ids
// are set to 0 for that reason, and also so that a later showEvent starts the timers anew.
void TRecordDialog::TearDown()
{
  ++m_teardownDepth;
  if (m_recorder)
    StopRecording();
  if (m_statusTimer)
    killTimer(m_statusTimer);
  if (m_buttonTimer)
    killTimer(m_buttonTimer);
  m_statusTimer = m_buttonTimer = 0;
  m_markers.Take();
  if (m_recorder)
    m_recorder->SetMeterManager(nullptr);
  --m_teardownDepth;
}
