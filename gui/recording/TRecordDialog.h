#pragma once

#include "engine/devices/TRecorder.h"
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "engine/meters/TRecordMeterFeed.h"
#include "engine/recording/TRecordConfig.h"
#include "engine/recording/TRecordingAutomation.h"
#include "engine/recording/TRecordingMarkers.h"
#include "gui/appkit/TDialog.h"
#include "gui/recording/RecordForm.h"

#include <QDateTime>
#include <QPalette>
#include <QPointer>
#include <QSharedPointer>

#include <map>
#include <memory>

class TConfirmMarkerDialog;
class TContextualVariableSet;
class TLevelMeterPane;
class TSpectroscopePane;
class TAudioObject;
class TMontage;
class TWave;

// The record window: sets up a recording in its recording preset, monitors
// and meters the input, and runs the recording through its recorder thread
// (record, pause, split, stop, discard, the automatic rules and markers),
// then hands the take to its destination: a new audio file window, or the
// end of the active audio file. One window serves the whole program.
class TActionRegistry;

class TRecordDialog : public TDialog, public TRecordForm
{
  Q_OBJECT
public:
  using TRecordForm::m_presetBox;
  // Destinations of a finished recording.
  enum EDestination
  {
    kNewWindow = 0,
    kActiveAudioFile = 1,
    kMontageTrack = 2
  };

  // Without a factory the recorder writes audio files through file output
  // tasks.
  explicit TRecordDialog(QWidget* parent, TRecordOutputFactory outputs = {});
  ~TRecordDialog() override;

  TRecordConfig& Preset() { return m_preset; }
  TRecorder& Recorder() { return *m_recorder; }
  const TRecordingMarkers& Markers() const { return m_markers; }
  TAudioMeterManager& MeterManager() { return m_meters; }

  void LoadData() override;
  void SaveData() override;
  // Takes the preset (a stored recording preset chosen elsewhere) and shows it.
  void ApplyPreset(const TRecordConfig& preset);

  // A recording writes a file (not only monitoring).
  bool IsRealRecording() const;
  bool IsPaused() const;
  bool StartRecording(bool interactive);
  void TogglePause();
  // Ends any run of the recorder and finishes or discards its file.
  void StopRecording();
  bool DropMarker(const QString& name, qint32 type, frame_t position, bool automatic);
  void UpdateMonitoring(bool monitor, bool mix);
  // The recording's pattern now: the output format with the mask's channels.
  TSamplePattern RecordingSamplePattern() const;
  // The output format of a recording started now.
  TAudioFileFormatConfig OutputFormat() const;
  // Stops everything the window runs (before it is deleted or hidden for good).
  void TearDown();
  // The document the last finished take went to, while it is open.
  TWave* LastTake() const;
  // The 500 ms work: timed rules, the time texts and the disk check.
  void RefreshStatus();
  // Shows the free space of the destination's volume as the system tells it;
  // answers false only when it is known and 10 seconds of recording no
  // longer fit.
  bool UpdateDiskInfo();
  // The same for the free bytes; negative when the system cannot tell them,
  // which is shown as such and never ends a take.
  bool ShowDiskCapacity(qint64 freeBytes);
  // The time and size text of recorded frames.
  QString TimeAndSizeText(qint64 frames, qint64 bytes = -1) const;
  // The format that the format link edits: the named-file or the
  // temporary-file format of the preset.
  TAudioFileFormatConfig& EditedFormat();
  // Completes the edited format after the user chose a pattern or a format
  // preset for it, and shows it.
  void CompleteChosenFormat(const TSamplePattern& pattern);
  // Asks for the name and offset of a marker the user drops; false when the
  // user cancels.
  bool ConfirmMarker(QString& name, qint32 type, int& offsetMs);

public slots:
  void _Monitor(bool status);
  void _MixMonitor(bool mix);
  void _SetMonitorEnabledStatus();
  void _SplitMode(bool status);
  void _AutoNumberClicked(bool checked);
  void _EnsureMonitor();
  void _StartPauseStopEvent();
  void _UpdateRecordButton();
  void _ActMonitorInput(bool state);
  void _ActMonitorMix(bool state);
  void _ActivateDialog();
  void _ActDiscardRecord();
  void _ActDropMarkerGen();
  void _ActDropMarkerRegLeft();
  void _ActDropMarkerRegRight();
  void _ActPauseRecord();
  void _NewDestination();
  void _ActStartRecord();
  void _ActStopRecord();
  void _ActStopRecord2();
  void _ActSplitNow();
  void _NewSourceType() {}
  void _NewMeter();
  void _ActResetMeters();
  void _FileFormat();
  void _QuickFileFormat();
  void _StaysOnTop();
  void _SetChannels();
  void _StopOnSilence();
  void _PauseOnSilence();
  void _AutoStartOnSound();
  void _AutoStartOnTime();
  void _MarkersAtSilence(bool status);
  void _AutoNumber();
  void _FileType();

protected:
  void timerEvent(QTimerEvent* event) override;
  void customEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void AfterLoadPreset() override;

private:
  void FillItems();
  void ConnectControls();
  void RebuildMeter();
  void RefreshFormatLink();
  void RefreshMarkerControls();
  void ShowMarkerCount(int count);
  void RefreshInputText();
  // The text variables of a marker name or of a format: the output file and
  // its pattern.
  QSharedPointer<TContextualVariableSet> VariablesForOutput();
  void ProcessLevelHints();
  void ApplyAutomaticAction(TRecordingAutomation::EAction action, bool pauseMarker);
  void SplitRecording();
  bool FinishRecording(std::unique_ptr<IRecordOutput> output, bool discard);
  // The cursor offset in frames at the target's rate.
  frame_t CursorOffsetFrames(const TAudioObject& target) const;
  // A take for a montage when none is active goes into a new one, of the
  // recording's pattern, shown in the workspace; null when none could be made.
  TMontage* NewMontageForTakes() const;
  // Where the next take goes once the montage took this one.
  void FollowTakeInMontage(const TMontage& montage, const TWave& take);
  QString MakeOutputFileName(int offset, bool replace);
  int Destination() const;
  int OutputType() const;
  TRecordingAutomation::TRecorderState RecorderState() const;

  // What the window's meters follow: the recording input while the
  // recorder runs.
  class TRecordInputSources : public IMeterStreamSources
  {
  public:
    explicit TRecordInputSources(const TRecordDialog& dialog) : m_dialog(dialog) {}
    bool IsRecordInputRunning() const override;
    bool GetRecordInputPattern(TSamplePattern& pattern) const override;

  private:
    const TRecordDialog& m_dialog;
  };

  TRecordConfig m_preset;
  TRecordInputSources m_meterSources{*this};
  TAudioMeterManager m_meters;
  TRecordMeterFeed m_feed{m_meters};
  std::unique_ptr<TRecorder> m_recorder;
  // The commands that give the buttons their keys.
  TActionRegistry* m_commands = nullptr;
  TRecordingMarkers m_markers;
  TRecordingAutomation m_automation;
  std::map<int, bool> m_mixChoices;
  TLevelMeterPane* m_levelPane = nullptr;
  TSpectroscopePane* m_spectroscopePane = nullptr;
  int m_statusTimer = 0;
  int m_buttonTimer = 0;
  bool m_blink = false;
  // The record button shows another icon than its own.
  bool m_iconChanged = false;
  QPalette m_idlePalette;
  // The document that receives the recording in progress, and for a
  // montage the position its clip goes to (the cursor at the start).
  QPointer<TAudioObject> m_target;
  frame_t m_montagePosition = 0;
  bool m_discardRequest = false;
  bool m_splitPending = false;
  bool m_namedFile = false;
  int m_splitCount = 0;
  int m_teardownDepth = 0;
  int m_shownMarkerCount = -1;
  qint64 m_nextDiskCheck = 0;
  // Guarded: the user may close the take's document while the window stays.
  QPointer<TWave> m_lastTake;
  // The output format of the recording in progress.
  TAudioFileFormatConfig m_recordingFormat;
  // The rate that monitoring was started at.
  int m_monitorRate = 0;
  // The pattern that the text variables describe.
  TSamplePattern m_variablesPattern;
};
