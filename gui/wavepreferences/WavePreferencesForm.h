/*
 * Holds the pointers to the dialog's controls, which the page code fills, reads and connects by
 * member name. The widget classes are only forward-declared, so a source file that calls a control
 * must include that control's own header. The pointers start out null and may be used only once
 * the form has been built. On the style page the controls work as one set: the style combo and the
 * element tree choose what is edited, and the other controls show and change it.
 */
#pragma once

// The form of the "Audio Files Preferences" dialog: its three pages
// "Editing", "File" and "Style" and the button box, built in code with the
// object names a Designer form would give them.

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class TColorPicker;
class TDecimalNumberEditControl;
class TFreqEditControl;
class TTimeEditControl;

namespace Ui {

class WavePreferencesDialog
{
public:
  // Has to run before any of the pointers below is used, since they hold null until their controls
  // are created.
  void setupUi(QDialog* dialog);

  QTabWidget* m_tabs = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QWidget* m_editPage = nullptr;
  QWidget* m_filePage = nullptr;
  QWidget* m_stylePage = nullptr;

  // Editing
  QGroupBox* m_audioWindow = nullptr;
  QCheckBox* m_saveWaveSettings = nullptr;
  QCheckBox* m_saveWaveSettingsInd = nullptr;
  QPushButton* m_saveWaveSettingsEditPath = nullptr;
  QCheckBox* m_openOverview = nullptr;
  QCheckBox* m_openWaveWithOverViewInExtraTabGroup = nullptr;
  QCheckBox* m_rangeIndicatorOnWaveform = nullptr;
  QCheckBox* m_interpolatedWaveZoomedCurve = nullptr;
  QCheckBox* m_autoZoom = nullptr;
  QCheckBox* m_displayFileExtensions = nullptr;
  QLabel* m_labeldisplayXSec = nullptr;
  TTimeEditControl* m_displayXSec = nullptr;
  QCheckBox* m_displayWholeWave = nullptr;
  QCheckBox* m_forceStereoSelection = nullptr;
  QCheckBox* m_processAllNoSel = nullptr;
  QGroupBox* m_2016 = nullptr;
  QCheckBox* m_scrubberPlaytool = nullptr;
  QLabel* m_2017 = nullptr;
  TTimeEditControl* m_playBrowserTime = nullptr;
  QGroupBox* m_2121 = nullptr;
  QCheckBox* m_noSnapHyperzoom = nullptr;
  QLabel* m_labelscanRange = nullptr;
  TTimeEditControl* m_zeroCrossingTime = nullptr;
  // The slopes a selection's start and end snap to: falling, rising, any.
  QLabel* m_labelStartKind = nullptr;
  QComboBox* m_zeroCrossingStartKind = nullptr;
  QLabel* m_labelEndKind = nullptr;
  QComboBox* m_zeroCrossingEndKind = nullptr;

  // File
  QCheckBox* m_warnMalfHeader = nullptr;
  QCheckBox* m_rf64 = nullptr;
  QComboBox* m_fileDefSampleRate = nullptr;
  QLabel* m_labelfileDefSr = nullptr;
  QCheckBox* m_padAudioFiles = nullptr;
  QCheckBox* m_saveFileInBackground = nullptr;
  QCheckBox* m_writeRiffMarkers = nullptr;
  QCheckBox* m_writeBwfMarkers = nullptr;
  QCheckBox* m_writeMrkMarkers = nullptr;
  QCheckBox* m_saveErrorMarkers = nullptr;
  QCheckBox* m_peakIndependant = nullptr;
  QPushButton* m_editPeakPath = nullptr;
  QCheckBox* m_writePeakFiles = nullptr;
  QCheckBox* m_deletePeakFiles = nullptr;
  QCheckBox* m_allocDualOpen = nullptr;
  QGroupBox* m_dualMonoGroup = nullptr;
  QComboBox* m_dualMonoSelector = nullptr;
  QLabel* m_labLeftSuffix = nullptr;
  QLineEdit* m_leftId = nullptr;
  QLabel* m_labRightSuffix = nullptr;
  QLineEdit* m_rightId = nullptr;
  QRadioButton* m_dualMonoSuffix = nullptr;
  QRadioButton* m_dualMonoAdvanced = nullptr;
  QLineEdit* m_dualMonoPattern = nullptr;

  // Style
  QComboBox* m_theme = nullptr;
  QToolButton* m_resetTheme = nullptr;
  // The entry's position is also the index into the style list, so entries must stay in list
  // order. The text is editable for every style but the first.
  QComboBox* m_waveStyleComboBox = nullptr;
  QWidget* m_colorControls = nullptr;
  // Element rows carry a packed place in their user data. Group rows carry none, which reads as 0
  // and so as no element.
  QTreeWidget* m_elementTree = nullptr;
  TDecimalNumberEditControl* m_red = nullptr;
  TDecimalNumberEditControl* m_green = nullptr;
  TDecimalNumberEditControl* m_blue = nullptr;
  TColorPicker* m_colorTriangle = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_paste = nullptr;
  // The two boxes are read at the moment of an edit. Ticking one changes no colour by itself, it
  // only widens the edits that follow.
  QCheckBox* m_changeBothChannels = nullptr;
  QCheckBox* m_changeBothViews = nullptr;
  QLabel* m_transparencyLabel = nullptr;
  // Counts the opposite way to alpha: 0 is opaque and 255 is fully transparent.
  TDecimalNumberEditControl* m_transparency = nullptr;
  // Refilled for each element that has sizes. The stored value is the entry's data, not its index.
  QComboBox* m_sizeElement = nullptr;
  QCheckBox* m_dottedLine = nullptr;
  QCheckBox* m_hide = nullptr;
  QCheckBox* m_transparent = nullptr;
  QGroupBox* m_conditionBox = nullptr;
  QCheckBox* m_condFileExt = nullptr;
  QLineEdit* m_fileExt = nullptr;
  QCheckBox* m_condSampleRate = nullptr;
  TFreqEditControl* m_sampleRateLow = nullptr;
  TFreqEditControl* m_sampleRateHigh = nullptr;
  QCheckBox* m_condName = nullptr;
  QLineEdit* m_name = nullptr;
  QCheckBox* m_condBitResolution = nullptr;
  // The entries' data are bit counts, negative for the float formats.
  QComboBox* m_bitResolutionLow = nullptr;
  QComboBox* m_bitResolutionHigh = nullptr;
  QCheckBox* m_condNumChannels = nullptr;
  QSpinBox* m_numChannels = nullptr;
  QCheckBox* m_condMidSide = nullptr;

private:
  void SetupEditingPage();
  void SetupFilePage();
  void SetupStylePage();
};

} // namespace Ui
