/*
 * Declares the plain struct that holds a pointer to the controls of the record window and the
 * functions that create them. SetUp is the entry point and calls the other steps in the order they
 * depend on. Until it has run, the pointers are null; afterwards they refer to widgets that belong
 * to the dialog's Qt object tree.
 */
#pragma once

// The widget tree of the record window: the pages "Method", "Options" and
// "Values", the meter area, the marker and status area and the transport
// buttons. The form only builds; TRecordDialog gives the controls their
// behaviour.

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TAudioLevelEditControl;
class TDecimalNumberEditControl;
class TFileTitleControl;
class TFolderNameControl;
class TLineEdit;
class TPresetBox;
class TTimeEditControl;

// The struct has no destructor and owns nothing: Qt deletes the widgets with their parents. The
// pointers are not cleared when that happens, so they must not be used after the dialog is gone.
struct TRecordForm
{
  // Fills an empty dialog and has to come before any use of the members. The dialog must not be
  // null, since it is used at once.
  void SetUp(QDialog* dialog);
  // The what's-this help of the controls (the form sets no tool tips):
  // the pages "Method", "Options" and "Values", then the meters, markers
  // and transport.
  void SetHelpTexts();
  void SetMethodHelpTexts();
  void SetOptionsHelpTexts();
  void SetValuesHelpTexts();
  void SetTransportHelpTexts();
  // The keyboard order through the controls.
  void SetTabOrder();
  // The three pages, then the rows below them in the dialog's grid.
  void SetUpMethodPage();
  // The page functions need their tab page to exist, and each installs the layout of its page, so
  // they are called once, from SetUp.
  void SetUpOptionsPage();
  void SetUpValuesPage();
  // These three also receive the dialog's grid, in which each has a fixed row.
  void SetUpMeters(QDialog* dialog, QGridLayout* grid);
  void SetUpStatus(QDialog* dialog, QGridLayout* grid);
  void SetUpTransport(QDialog* dialog, QGridLayout* grid);

  QTabWidget* m_tabs = nullptr;
  // The pages are created without a parent and pass to m_tabs when they are added as tabs.
  QWidget* m_tabMethod = nullptr;
  QWidget* m_tabOptions = nullptr;
  QWidget* m_tabValues = nullptr;

  // Method.
  QGroupBox* m_recordOutputGroup = nullptr;
  QComboBox* m_recordOutputType = nullptr;
  QCheckBox* m_recordAutoNumber = nullptr;
  TDecimalNumberEditControl* m_recordNumber = nullptr;
  QLabel* m_labFileTitle = nullptr;
  TFileTitleControl* m_fileTitle = nullptr;
  QLabel* m_labFolder = nullptr;
  TFolderNameControl* m_folder = nullptr;
  // Shows an arrow of the style when its icon cannot be found.
  QToolButton* m_recPresetMenu = nullptr;
  QToolButton* m_audioFormatButton = nullptr;
  QComboBox* m_destination = nullptr;
  QGroupBox* m_options = nullptr;
  QCheckBox* m_autoStartOnSound = nullptr;
  QCheckBox* m_autoStartOnTime = nullptr;
  // Also switches the remaining time and its caption between enabled and disabled.
  QCheckBox* m_autoStopOnTime = nullptr;
  QCheckBox* m_autoStopOnSilence = nullptr;
  QCheckBox* m_autoPauseOnSilence = nullptr;
  QCheckBox* m_createMarkersAtPause = nullptr;
  QCheckBox* m_createMarkersAtSilence = nullptr;
  QCheckBox* m_splitMode = nullptr;
  QGroupBox* m_recInputGroup = nullptr;
  QComboBox* m_sourceType = nullptr;
  QToolButton* m_hardwareInput = nullptr;
  QToolButton* m_audioConnections = nullptr;
  TPresetBox* m_presetBox = nullptr;

  // Options.
  QCheckBox* m_monitorOnOpen = nullptr;
  QCheckBox* m_monitorOnEndRecord = nullptr;
  QCheckBox* m_stopPlaybackWhenRecord = nullptr;
  // Controls whether m_ActDiscardRecord is visible and m_recConfirmDiscard is enabled; checked at
  // the start.
  QCheckBox* m_showDiscardButton = nullptr;
  QCheckBox* m_recConfirmDiscard = nullptr;
  QCheckBox* m_recConfirmStop = nullptr;
  QCheckBox* m_recConfirmMarker = nullptr;
  QCheckBox* m_staysOnTop = nullptr;
  QCheckBox* m_getStartIds = nullptr;
  QCheckBox* m_recOpenFileAfter = nullptr;
  QCheckBox* m_addMarkersAfterRecording = nullptr;
  // Checkable: while it is unchecked, m_cursorOffset inside it is disabled.
  QGroupBox* m_moveCursorAfter = nullptr;
  TTimeEditControl* m_cursorOffset = nullptr;

  // Values.
  QGroupBox* m_autoStartSettings = nullptr;
  TAudioLevelEditControl* m_levelThreshold = nullptr;
  TTimeEditControl* m_autostartOnSoundDelay = nullptr;
  QGroupBox* m_recordTimeSettings = nullptr;
  TTimeEditControl* m_startTime = nullptr;
  QCheckBox* m_startOnTomorrow = nullptr;
  // Has a minimum of one second but gets no maximum from the form.
  TTimeEditControl* m_durationToRecord = nullptr;
  QGroupBox* m_silenceDetectionSettings = nullptr;
  TAudioLevelEditControl* m_silenceThreshold = nullptr;
  TTimeEditControl* m_silenceDuration = nullptr;
  QGroupBox* m_splitGroup = nullptr;
  QRadioButton* m_doSplitSize = nullptr;
  TDecimalNumberEditControl* m_splitSize = nullptr;
  QRadioButton* m_doSplitDuration = nullptr;
  // Enabled only while m_doSplitDuration is checked; m_splitSize follows m_doSplitSize in the same
  // way.
  TTimeEditControl* m_splitDuration = nullptr;
  QWidget* m_pauseMemoryGroup = nullptr;
  TTimeEditControl* m_pauseBuffer = nullptr;

  // Meters.
  QFrame* m_meterRecipient = nullptr;
  // The empty layout inside m_meterRecipient, kept so that a meter widget can be added to it.
  QGridLayout* m_meterLayout = nullptr;
  QComboBox* m_recordMeter = nullptr;
  QToolButton* m_meterOptions = nullptr;
  QToolButton* m_ActResetMeters = nullptr;
  QCheckBox* m_ActMonitorInput = nullptr;
  QCheckBox* m_ActMonitorMix = nullptr;

  // Markers and status.
  QToolButton* m_ActDropMarkerGen = nullptr;
  QToolButton* m_ActDropMarkerRegLeft = nullptr;
  QToolButton* m_ActDropMarkerRegRight = nullptr;
  QLabel* m_labelMarkerCount = nullptr;
  QLabel* m_recordedTime = nullptr;
  // Kept as a member, unlike the other captions of the status area, because it is enabled and
  // disabled along with m_remainingTime.
  QLabel* m_remainingTimeTag = nullptr;
  QLabel* m_remainingTime = nullptr;
  QLabel* m_diskCapacity = nullptr;
  QToolButton* m_ActSoloRecord = nullptr;
  TLineEdit* m_recLabelText = nullptr;
  QToolButton* m_zid_helpButton = nullptr;

  // Transport.
  QPushButton* m_ActStartRecord = nullptr;
  QPushButton* m_ActSplitNow = nullptr;
  QPushButton* m_ActPauseRecord = nullptr;
  QPushButton* m_ActStopRecord = nullptr;
  QPushButton* m_ActDiscardRecord = nullptr;
};
