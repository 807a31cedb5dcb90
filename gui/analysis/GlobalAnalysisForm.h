#pragma once
// The widgets of the global analysis window: a file bar, the pages "Peaks",
// "Loudness" (with "Raw Loudness" and "EBU R-128"), "Pitch", "Extra" and
// "Errors" with the results and the switches and report parameters, and
// the hot-point navigator below them. The form builds and names them and
// holds no logic; the dialog fills in the values.
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTabWidget;
class QToolButton;
class QWidget;
class TAudioLevelEditControl;
class TDecimalNumberEditControl;
class TTimeEditControl;
class TTimeFormatSupplier;

struct Ui_GlobalAnalysis
{
  // File bar.
  QLabel* m_fileName;
  QToolButton* m_newInstance;
  QTabWidget* m_tabs;
  // Peaks.
  QGroupBox* m_peaks;
  QLabel* m_labelPeakMaxTrue;
  QToolButton *m_peakLeft, *m_peakRight, *m_peakLeftTrue, *m_peakRightTrue;
  QLabel *m_peakCursorLeft, *m_peakCursorRight;
  QGroupBox* m_peakSettings;
  TDecimalNumberEditControl* m_maxPeaks;
  TTimeEditControl* m_maxPeakGranularity;
  // Loudness.
  QCheckBox* m_rms;
  QTabWidget* m_loudnessTabs;
  QGroupBox* m_loudnessSettings;
  TDecimalNumberEditControl* m_maxRmsPoints;
  TTimeEditControl* m_rmsGranularity;
  QLabel *m_rmsLeftAverage, *m_rmsRightAverage, *m_rmsLeftCursor, *m_rmsRightCursor;
  QToolButton *m_rmsLeftMax, *m_rmsRightMax, *m_rmsLeftMin, *m_rmsRightMin;
  TTimeEditControl* m_rmsResolution;
  TAudioLevelEditControl* m_rmsThreshold;
  QLabel *m_overallLoudness, *m_loudnessRange;
  QToolButton *m_momentLoudnessMax, *m_momentLoudnessMin, *m_shortLoudnessMax, *m_shortLoudnessMin;
  // Pitch.
  QGroupBox* m_pitch;
  QLabel *m_pitchLeft, *m_pitchRight;
  // Extra.
  QGroupBox* m_dcOffset;
  QLabel *m_leftDcOffset, *m_rightDcOffset, *m_leftDcOffsetPercent, *m_rightDcOffsetPercent;
  QLabel* m_apparentBitRes;
  // Errors.
  TDecimalNumberEditControl* m_maxErrors;
  TTimeEditControl* m_errorGranularity;
  QGroupBox* m_glitches;
  TDecimalNumberEditControl *m_glitchThreshold, *m_glitchSensitivity;
  QToolButton* m_numGlitchPoints;
  QGroupBox* m_clipping;
  TDecimalNumberEditControl* m_clipThreshold;
  QToolButton* m_numClipPoints;
  // Hot-point navigator.
  QLabel *m_labelNumPoints, *m_nPoints;
  QScrollBar* m_scrollBar;
  QLabel* m_currentHotPointValue;
  QToolButton* m_createMarkers; // a link-like button
  QToolButton* m_focus;

  // Builds every widget on the dialog into the layout; the time fields
  // take their format from the supplier.
  void setupUi(QWidget* dialog, QGridLayout* layout, TTimeFormatSupplier* supplier);

private:
  void SetupFileBar(QWidget* dialog, QGridLayout* layout);
  void SetupPeaksPage(TTimeFormatSupplier* supplier);
  void SetupLoudnessPage(TTimeFormatSupplier* supplier);
  QWidget* RawLoudnessPage(TTimeFormatSupplier* supplier);
  QWidget* EbuLoudnessPage();
  void SetupPitchPage();
  void SetupExtraPage();
  void SetupErrorsPage(TTimeFormatSupplier* supplier);
  void SetupNavigator(QWidget* dialog, QGridLayout* layout);
};

namespace Ui {
class GlobalAnalysis : public Ui_GlobalAnalysis
{
};
} // namespace Ui
