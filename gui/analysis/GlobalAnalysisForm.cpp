/*
 * Builds the widgets of the global analysis window in code: a file bar, a tab widget with five
 * pages and a hot-point navigator, stacked in one column of the caller's grid. Small helpers
 * create, name and align the controls, and the page builders keep those that show results or take
 * parameters in members. The signals connected here do no more than enable and disable parameters;
 * no analysis starts here. Qt's parent and child ownership frees the widgets.
 */
#include "gui/analysis/GlobalAnalysisForm.h"

#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks texts up in the fixed context "GlobalAnalysis". A text moved to another context loses its
// translation and appears as written here.
QString Tr(const char* text)
{
  return QCoreApplication::translate("GlobalAnalysis", text);
}

// Hands the widget back in its own type, so that creating, naming and storing it fit in one
// expression. The object name is what findChild and style sheets go by, so renaming one can break
// a lookup without any compile error.
template <class TWidget> TWidget* Named(TWidget* widget, const char* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Right-aligned, so that a row's caption ends next to its values.
QLabel* Header(QWidget* parent, const char* name, const QString& text)
{
  auto* label = Named(new QLabel(text, parent), name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Serves for result values and also for the "Left" and "Right" captions, which pass their own
// text. The default text is a placeholder until a result is set.
QLabel* Value(QWidget* parent, const char* name, const QString& text = QStringLiteral("0 dB"))
{
  auto* label = Named(new QLabel(text, parent), name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A value the user clicks to step through its hot points.
QToolButton* ResultButton(QWidget* parent, const char* name, const QString& text = QStringLiteral("0 dB"))
{
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  // A clicked value stays pressed and so shows which result is chosen. No button group ties these
  // buttons together, so checking one does not by itself release another.
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(true);
  button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  return button;
}

// Sets the limits but no value: whoever fills the form must supply the parameter.
TDecimalNumberEditControl* Number(QWidget* parent, const char* name, int minimum, int maximum)
{
  auto* control = Named(new TDecimalNumberEditControl(parent), name);
  control->SetMinMax(minimum, maximum);
  return control;
}

// The limits are in milliseconds whatever the format displays, so 1000 and 120000 mean one second
// and two minutes.
TTimeEditControl* Time(QWidget* parent, const char* name, double minimum, double maximum,
                       TTimeEditControl::EFormat format, TTimeFormatSupplier* supplier)
{
  auto* control = Named(new TTimeEditControl(parent), name);
  control->SetTimeContext(TTimeEditControl::k_audioRange);
  control->SetMinMilliseconds(minimum);
  control->SetMaxMilliseconds(maximum);
  control->ConnectToSupplier(supplier);
  control->SetFormat(format);
  // Locked last, so that the format passed by the caller is the one that stays.
  control->SetFormatLocked(true);
  return control;
}

// The header column and a left and a right column of values.
QGridLayout* Columns(QWidget* parent, const std::vector<QWidget*>& headers, const std::vector<QWidget*>& left,
                     const std::vector<QWidget*>& right)
{
  // The grid becomes the layout of the parent, which must not have one yet. Its columns are three
  // separate boxes, so a header and its two values line up only by their position in the lists:
  // keep the lists equal in length and order. The table fills row 0, and callers may add rows from
  // 1 on to the returned grid.
  auto* grid = new QGridLayout(parent);
  const std::vector<QWidget*>* columns[] = {&headers, &left, &right};
  for (int column = 0; column < 3; ++column) {
    auto* box = new QVBoxLayout;
    for (QWidget* widget : *columns[column])
      box->addWidget(widget);
    grid->addLayout(box, 0, column);
  }
  return grid;
}

} // namespace

// Fills rows 0 to 2 of column 0 in the given layout. The tab widget must exist before the page
// builders run, because they add their pages to it, and the order of these calls is the order of
// the tabs. The supplier goes to the pages that hold time controls; Pitch and Extra have none.
void Ui_GlobalAnalysis::setupUi(QWidget* dialog, QGridLayout* layout, TTimeFormatSupplier* supplier)
{
  SetupFileBar(dialog, layout);
  m_tabs = Named(new QTabWidget(dialog), "m_tabs");
  layout->addWidget(m_tabs, 1, 0);
  SetupPeaksPage(supplier);
  SetupLoudnessPage(supplier);
  SetupPitchPage();
  SetupExtraPage();
  SetupErrorsPage(supplier);
  SetupNavigator(dialog, layout);
}

// The analysed file's name and the button of a new window.
void Ui_GlobalAnalysis::SetupFileBar(QWidget* dialog, QGridLayout* layout)
{
  auto* fileBar = new QHBoxLayout;
  fileBar->setContentsMargins(0, 0, 0, 5);
  m_fileName = Named(new QLabel(Tr("No Analysis"), dialog), "m_fileName");
  m_fileName->setFrameShape(QFrame::StyledPanel);
  m_fileName->setMargin(2);
  // Ignoring the width hint keeps a long file name from widening the window: the label takes
  // whatever width the button leaves.
  m_fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_newInstance = Named(new QToolButton(dialog), "m_newInstance");
  m_newInstance->setText(QStringLiteral("+"));
  m_newInstance->setToolTip(Tr("Open New Global Analysis Dialog"));
  m_newInstance->setWhatsThis(Tr("Create a new instance of the Global Analyser"));
  fileBar->addWidget(m_fileName);
  fileBar->addWidget(m_newInstance);
  layout->addLayout(fileBar, 0, 0);
}

// "Peaks": the digital and true peaks, the levels at the cursor, the report parameters.
void Ui_GlobalAnalysis::SetupPeaksPage(TTimeFormatSupplier* supplier)
{
  // Created without a parent; the addTab call at the end hands the page to the tab widget, which
  // then owns it. An early return in between would leak it.
  auto* peaksTab = Named(new QWidget, "m_peaksTab");
  auto* peaksGrid = new QGridLayout(peaksTab);
  m_peaks = Named(new QGroupBox(Tr("Find Peaks"), peaksTab), "m_peaks");
  m_peaks->setCheckable(true);
  m_peaks->setChecked(true);
  m_peaks->setWhatsThis(
      Tr("Enables Peak analysis. The analysis is performed when you click the Analyze button."));
  // Kept in a member, unlike the other captions of this table, so the caption of the true-peak row
  // can be reached later along with its two buttons.
  m_labelPeakMaxTrue = Header(m_peaks, "m_labelPeakMaxTrue", Tr("True"));
  m_peakLeft = ResultButton(m_peaks, "m_peakLeft");
  m_peakRight = ResultButton(m_peaks, "m_peakRight");
  m_peakLeftTrue = ResultButton(m_peaks, "m_peakLeftTrue");
  m_peakRightTrue = ResultButton(m_peaks, "m_peakRightTrue");
  m_peakCursorLeft = Value(m_peaks, "m_peakCursorLeft");
  m_peakCursorRight = Value(m_peaks, "m_peakCursorRight");
  const QString peakHelp =
      Tr("Shows the highest peak of the analyzed section. Click this value to put the number "
         "of peaks found into the Number of Hot Points section, then move the cursor from "
         "peak to peak with the scroll bar.");
  // Only the left-hand values get a help text. Qt passes a help request that a widget does not
  // answer to its parent, so the right-hand values show the text of the group box.
  m_peakLeft->setWhatsThis(peakHelp);
  m_peakLeftTrue->setWhatsThis(peakHelp);
  m_peakCursorLeft->setWhatsThis(
      Tr("Shows the exact level at the cursor position at the time of the analysis, if "
         "the cursor lay in the analyzed selection."));
  // The empty first header sits beside the channel captions and keeps the rows level: the fourth
  // entry of each list, for example, forms the "At Cursor" row.
  Columns(m_peaks,
          {Header(m_peaks, "m_labelgrPeakMax_2", QString()), Header(m_peaks, "m_labelPeakMax", Tr("Digital")),
           m_labelPeakMaxTrue, Header(m_peaks, "m_labelPeakCursor", Tr("At Cursor"))},
          {Value(m_peaks, "m_labelPeakLeft", Tr("Left")), m_peakLeft, m_peakLeftTrue, m_peakCursorLeft},
          {Value(m_peaks, "m_labelPeakRight", Tr("Right")), m_peakRight, m_peakRightTrue, m_peakCursorRight});
  peaksGrid->addWidget(m_peaks, 0, 0, 1, 2);
  m_peakSettings = Named(new QGroupBox(Tr("Report Parameters"), peaksTab), "m_peakSettings");
  m_peakSettings->setFlat(true);
  auto* peakForm = new QFormLayout(m_peakSettings);
  m_maxPeaks = Number(m_peakSettings, "m_maxPeaks", 1, 2000);
  m_maxPeaks->setWhatsThis(
      Tr("Restricts the number of peaks reported. With 1, only the highest peak is reported."));
  // This minimum starts at 100 ms, below one second, so the format has to show milliseconds. The
  // spacings on the Loudness and Errors pages start at a full second and use the format without
  // them.
  m_maxPeakGranularity =
      Time(m_peakSettings, "m_maxPeakGranularity", 100, 120000, TTimeEditControl::k_clock_sec_ms, supplier);
  peakForm->addRow(Tr("Maximum Number of Peaks to Report"), m_maxPeaks);
  peakForm->addRow(Tr("Minimum Time between 2 Peaks"), m_maxPeakGranularity);
  peaksGrid->addWidget(m_peakSettings, 1, 0);
  // An empty row takes the spare height and keeps the boxes at the top. The other pages do the
  // same with the first row after their content, so adding a row there means moving the stretch
  // too.
  peaksGrid->setRowStretch(2, 1);
  // The parameters lie outside the checkable box, so Qt does not disable them along with its
  // contents; this connection does. Both start enabled, so they agree without a first signal. If
  // the box were to start unchecked, the parameters would have to be disabled here as well.
  QObject::connect(m_peaks, &QGroupBox::toggled, m_peakSettings, &QWidget::setEnabled);
  m_tabs->addTab(peaksTab, Tr("Peaks"));
}

// "Loudness": its two pages and the report parameters.
void Ui_GlobalAnalysis::SetupLoudnessPage(TTimeFormatSupplier* supplier)
{
  auto* loudnessTab = Named(new QWidget, "m_loudnessTabs_2");
  auto* loudnessGrid = new QGridLayout(loudnessTab);
  // A new check box is unchecked and sends no signal for that state, which is why the pages and
  // the parameters below are disabled by hand to match it. Checking it later, by the user or by
  // setChecked(true), enables both through the connections at the end.
  m_rms = Named(new QCheckBox(Tr("Analyze Loudness"), loudnessTab), "m_rms");
  m_rms->setWhatsThis(
      Tr("Enables RMS Loudness analysis. The analysis is performed when you click the Analyze button."));
  loudnessGrid->addWidget(m_rms, 0, 0);
  m_loudnessTabs = Named(new QTabWidget(loudnessTab), "m_loudnessTabs");
  m_loudnessTabs->setEnabled(false);
  loudnessGrid->addWidget(m_loudnessTabs, 1, 0, 1, 3);
  // Both page builders return a page without a parent, and addTab takes it over. They fill only
  // members of their own, so their order matters just for the order of the tabs.
  m_loudnessTabs->addTab(RawLoudnessPage(supplier), Tr("Raw Loudness"));
  m_loudnessTabs->addTab(EbuLoudnessPage(), Tr("EBU R-128"));
  m_loudnessSettings = Named(new QGroupBox(Tr("Report Parameters"), loudnessTab), "m_loudnessSettings");
  m_loudnessSettings->setFlat(true);
  m_loudnessSettings->setEnabled(false);
  auto* loudnessForm = new QFormLayout(m_loudnessSettings);
  m_maxRmsPoints = Number(m_loudnessSettings, "m_maxRmsPoints", 1, 1000);
  m_rmsGranularity =
      Time(m_loudnessSettings, "m_rmsGranularity", 1000, 120000, TTimeEditControl::k_clock_sec, supplier);
  loudnessForm->addRow(Tr("Maximum Number of Loudness Points to Report"), m_maxRmsPoints);
  loudnessForm->addRow(Tr("Minimum Time between 2 Points"), m_rmsGranularity);
  loudnessGrid->addWidget(m_loudnessSettings, 2, 0, 1, 2);
  loudnessGrid->setRowStretch(3, 1);
  QObject::connect(m_rms, &QCheckBox::toggled, m_loudnessSettings, &QWidget::setEnabled);
  QObject::connect(m_rms, &QCheckBox::toggled, m_loudnessTabs, &QWidget::setEnabled);
  m_tabs->addTab(loudnessTab, Tr("Loudness"));
}

// "Raw Loudness": the running RMS per channel and its parameters.
QWidget* Ui_GlobalAnalysis::RawLoudnessPage(TTimeFormatSupplier* supplier)
{
  auto* rawTab = Named(new QWidget, "m_rawLoudnessTab");
  m_rmsLeftAverage = Value(rawTab, "m_rmsLeftAverage");
  m_rmsRightAverage = Value(rawTab, "m_rmsRightAverage");
  m_rmsLeftMax = ResultButton(rawTab, "m_rmsLeftMax");
  m_rmsRightMax = ResultButton(rawTab, "m_rmsRightMax");
  m_rmsLeftMin = ResultButton(rawTab, "m_rmsLeftMin");
  m_rmsRightMin = ResultButton(rawTab, "m_rmsRightMin");
  m_rmsLeftCursor = Value(rawTab, "m_rmsLeftCursor");
  m_rmsRightCursor = Value(rawTab, "m_rmsRightCursor");
  m_rmsLeftAverage->setWhatsThis(Tr("Displays the integrated loudness of the analyzed selection."));
  m_rmsLeftMax->setWhatsThis(Tr("Shows the level of the loudest section. Click it to put the number of loud "
                                "sections found into the Number of Hot Points section."));
  m_rmsLeftMin->setWhatsThis(
      Tr("Shows the level of the quietest section. Click it to put the number of quiet "
         "sections found into the Number of Hot Points section. This gives a good idea "
         "of the signal-to-noise ratio of the material."));
  m_rmsLeftCursor->setWhatsThis(
      Tr("Shows the loudness at the cursor position at the time of the analysis, if the "
         "cursor lay in the analyzed selection."));
  // The five entries of each list form the rows caption, average, maximum, minimum and cursor. A
  // new result needs an entry at the same place in all three lists.
  QGridLayout* rawGrid = Columns(
      rawTab,
      {Header(rawTab, "m_labelgrRmsMax_2", QString()), Header(rawTab, "m_labelgrRmsAverage", Tr("Average")),
       Header(rawTab, "m_labelgrRmsMax", Tr("Maximum")), Header(rawTab, "m_labelgrRmsMin", Tr("Minimum")),
       Header(rawTab, "m_labelgrRmsCursor", Tr("Around Cursor"))},
      {Value(rawTab, "m_labelPeakLeft_3", Tr("Left")), m_rmsLeftAverage, m_rmsLeftMax, m_rmsLeftMin,
       m_rmsLeftCursor},
      {Value(rawTab, "m_labelPeakLeft_4", Tr("Right")), m_rmsRightAverage, m_rmsRightMax, m_rmsRightMin,
       m_rmsRightCursor});
  rawGrid->setContentsMargins(9, 9, 9, 0);
  // Must come before setVerticalSpacing: setSpacing sets both directions and would put the 18 back
  // to 0.
  rawGrid->setSpacing(0);
  // The parameters stand apart from the table of results above them.
  rawGrid->setVerticalSpacing(18);
  auto* parameters = Named(new QGroupBox(Tr("Parameters"), rawTab), "groupBox");
  parameters->setFlat(true);
  auto* parameterForm = new QFormLayout(parameters);
  // The range of 1 to 1000 ms stays within one second, so plain milliseconds are enough for the
  // format.
  m_rmsResolution = Time(parameters, "m_rmsResolution", 1, 1000, TTimeEditControl::k_clock_ms, supplier);
  m_rmsThreshold = Named(new TAudioLevelEditControl(parameters), "m_rmsThreshold");
  // The limits are set as properties by name. Qt accepts an unknown name and merely stores it as a
  // dynamic property, so a misspelt name would leave the control without its limit and give no
  // compile error.
  m_rmsThreshold->setProperty("min", -144);
  m_rmsThreshold->setProperty("max", -20);
  m_rmsThreshold->setWhatsThis(Tr("Makes the Average correct for recordings with pauses: audio below this "
                                  "threshold counts as silence and is excluded from the Average."));
  parameterForm->addRow(Tr("Resolution"), m_rmsResolution);
  parameterForm->addRow(Tr("Threshold (for the Average)"), m_rmsThreshold);
  // Row 0 holds the table made by Columns, so the parameters start at row 1.
  rawGrid->addWidget(parameters, 1, 0, 1, 2);
  rawGrid->setRowStretch(2, 1);
  return rawTab;
}

// "EBU R-128": integrated loudness, range, short-term and momentary extremes.
QWidget* Ui_GlobalAnalysis::EbuLoudnessPage()
{
  // Unlike the raw page, this one shows a single value per measure and not one per channel, so it
  // lays out its own grid instead of using Columns.
  auto* ebuTab = Named(new QWidget, "m_ebuR128Tab");
  auto* ebuGrid = new QGridLayout(ebuTab);
  m_overallLoudness = Value(ebuTab, "m_overallLoudness");
  m_overallLoudness->setWhatsThis(Tr("Shows the integrated loudness of the analyzed selection, also known as "
                                     "Programme Loudness, according to EBU R-128."));
  m_loudnessRange = Value(ebuTab, "m_loudnessRange");
  m_loudnessRange->setWhatsThis(Tr("Displays the Loudness Range according to the EBU R-128 specification."));
  m_shortLoudnessMax = ResultButton(ebuTab, "m_shortLoudnessMax");
  m_shortLoudnessMin = ResultButton(ebuTab, "m_shortLoudnessMin");
  m_momentLoudnessMax = ResultButton(ebuTab, "m_momentLoudnessMax");
  m_momentLoudnessMin = ResultButton(ebuTab, "m_momentLoudnessMin");
  // The position in this array is the row on the page, so reordering the pairs reorders the
  // display.
  const std::pair<QWidget*, QWidget*> ebuRows[] = {
      {Header(ebuTab, "m_labelgrRmsAverage_2", Tr("Integrated Loudness")), m_overallLoudness},
      {Header(ebuTab, "m_labelgrRmsCursor_2", Tr("Loudness Range")), m_loudnessRange},
      {Header(ebuTab, "m_labelgrRmsMax_5", Tr("Short-Term Loudness: Maximum")), m_shortLoudnessMax},
      {Header(ebuTab, "m_labelgrRmsMin_3", Tr("Short-Term Loudness: Minimum")), m_shortLoudnessMin},
      {Header(ebuTab, "m_labelgrRmsMax_4", Tr("Momentary Loudness: Maximum")), m_momentLoudnessMax},
      {Header(ebuTab, "m_labelgrRmsMin_2", Tr("Momentary Loudness: Minimum")), m_momentLoudnessMin}};
  // The count is written out here and again in the row stretch below. A seventh pair would need 7
  // in both places, or it would not be laid out. Captions span columns 0 and 1, and the value
  // stands in column 2.
  for (int row = 0; row < 6; ++row) {
    ebuGrid->addWidget(ebuRows[row].first, row, 0, 1, 2);
    ebuGrid->addWidget(ebuRows[row].second, row, 2);
  }
  ebuGrid->setRowStretch(6, 1);
  return ebuTab;
}

// "Pitch": the average pitch of each channel.
void Ui_GlobalAnalysis::SetupPitchPage()
{
  auto* pitchTab = Named(new QWidget, "tab_3");
  auto* pitchGrid = new QGridLayout(pitchTab);
  m_pitch = Named(new QGroupBox(Tr("Find Average Pitch"), pitchTab), "m_pitch");
  m_pitch->setCheckable(true);
  // Qt checks a group box as soon as it becomes checkable and ignores setChecked before that, so
  // this call has to follow setCheckable. While the box is unchecked, Qt keeps the values inside
  // it disabled.
  m_pitch->setChecked(false);
  m_pitch->setWhatsThis(
      Tr("Enables Pitch analysis. The analysis is performed when you click the Analyze button."));
  auto* pitchValues = new QGridLayout(m_pitch);
  // Passes its own placeholder, because a pitch is not a level in dB.
  m_pitchLeft = Value(m_pitch, "m_pitchLeft", QStringLiteral("0"));
  m_pitchRight = Value(m_pitch, "m_pitchRight", QStringLiteral("0"));
  pitchValues->addWidget(Value(m_pitch, "m_labelPeakLeft_2", Tr("Left")), 0, 0);
  pitchValues->addWidget(Value(m_pitch, "m_labelPeakRight_2", Tr("Right")), 0, 1);
  pitchValues->addWidget(m_pitchLeft, 1, 0);
  pitchValues->addWidget(m_pitchRight, 1, 1);
  pitchGrid->addWidget(m_pitch, 0, 0);
  pitchGrid->setRowStretch(1, 1);
  m_tabs->addTab(pitchTab, Tr("Pitch"));
}

// "Extra": the DC offsets and the apparent bit resolution.
void Ui_GlobalAnalysis::SetupExtraPage()
{
  auto* extraTab = Named(new QWidget, "tab_4");
  auto* extraGrid = new QGridLayout(extraTab);
  m_dcOffset = Named(new QGroupBox(Tr("Find DC Offset"), extraTab), "m_dcOffset");
  m_dcOffset->setCheckable(true);
  m_dcOffset->setChecked(true);
  m_dcOffset->setWhatsThis(Tr("Displays the average DC offset value in the analyzed selection."));
  auto* dcValues = new QGridLayout(m_dcOffset);
  m_leftDcOffset = Value(m_dcOffset, "m_leftDcOffset");
  m_rightDcOffset = Value(m_dcOffset, "m_rightDcOffset");
  m_leftDcOffsetPercent = Value(m_dcOffset, "m_leftDcOffsetPercent");
  m_rightDcOffsetPercent = Value(m_dcOffset, "m_rightDcOffsetPercent");
  dcValues->addWidget(Value(m_dcOffset, "m_labelPeakLeft_5", Tr("Left")), 0, 0);
  dcValues->addWidget(Value(m_dcOffset, "m_labelPeakRight_3", Tr("Right")), 0, 1);
  dcValues->addWidget(m_leftDcOffset, 1, 0);
  dcValues->addWidget(m_rightDcOffset, 1, 1);
  // Each column belongs to one channel: its caption, then the offset, then the percentage below
  // it.
  dcValues->addWidget(m_leftDcOffsetPercent, 2, 0);
  dcValues->addWidget(m_rightDcOffsetPercent, 2, 1);
  extraGrid->addWidget(m_dcOffset, 0, 0, 1, 2);
  // Placed outside the DC offset box, so switching that search off does not grey out the bit
  // resolution.
  auto* bitsLabel = Named(new QLabel(Tr("Apparent Bit Resolution:"), extraTab), "m_2009");
  bitsLabel->setWhatsThis(
      Tr("Shows the apparent bit resolution of the analyzed selection. It shows whether a "
         "file was first recorded with a lower bit resolution."));
  m_apparentBitRes = Named(new QLabel(QStringLiteral("-"), extraTab), "m_apparentBitRes");
  extraGrid->addWidget(bitsLabel, 1, 0);
  extraGrid->addWidget(m_apparentBitRes, 1, 1);
  // The value column takes the spare width, which keeps the value right next to its caption.
  extraGrid->setColumnStretch(1, 1);
  extraGrid->setRowStretch(2, 1);
  m_tabs->addTab(extraTab, Tr("Extra"));
}

// "Errors": glitches and clipped samples with their report parameters.
void Ui_GlobalAnalysis::SetupErrorsPage(TTimeFormatSupplier* supplier)
{
  auto* errorsTab = Named(new QWidget, "tab_5");
  auto* errorsGrid = new QGridLayout(errorsTab);
  // These two parameters serve both searches on this page. They are therefore not tied to either
  // check box and stay enabled even when both searches are off.
  auto* errorSettings = Named(new QGroupBox(Tr("Report Parameters"), errorsTab), "m_errorSettings");
  errorSettings->setFlat(true);
  auto* errorForm = new QFormLayout(errorSettings);
  m_maxErrors = Number(errorSettings, "m_maxErrors", 1, 1000);
  m_maxErrors->setWhatsThis(Tr("Restricts the number of hot points reported."));
  m_errorGranularity =
      Time(errorSettings, "m_errorGranularity", 1000, 120000, TTimeEditControl::k_clock_sec, supplier);
  errorForm->addRow(Tr("Maximum Number of Error Points to Report"), m_maxErrors);
  errorForm->addRow(Tr("Minimum Time between 2 Points to Report"), m_errorGranularity);
  errorsGrid->addWidget(errorSettings, 0, 0);
  // Has no parent until addLayout puts it into the page grid. The boxes it arranges are created as
  // children of the page, so their ownership does not depend on it.
  auto* finders = new QGridLayout;
  m_glitches = Named(new QGroupBox(Tr("Find Possible Glitches"), errorsTab), "m_glitches");
  m_glitches->setCheckable(true);
  // Glitch search starts off while clipping starts on. The explicit call is needed, since making
  // the box checkable has just checked it.
  m_glitches->setChecked(false);
  m_glitches->setWhatsThis(
      Tr("Enables Glitch analysis. The analysis is performed when you click the Analyze button."));
  auto* glitchForm = new QFormLayout(m_glitches);
  // The upper limit is the largest signed 32-bit value, so in practice only the lower limit of 1
  // restricts the entry. The same holds for the sensitivity and the clipping threshold.
  m_glitchThreshold = Number(m_glitches, "m_glitchThreshold", 1, 2147483647);
  m_glitchSensitivity = Number(m_glitches, "m_glitchSensitivity", 1, 2147483647);
  m_numGlitchPoints = ResultButton(m_glitches, "m_numGlitchPoints", Tr("10 points"));
  glitchForm->addRow(Tr("Threshold"), m_glitchThreshold);
  glitchForm->addRow(Tr("Sensitivity"), m_glitchSensitivity);
  glitchForm->addRow(Tr("Output Format"), m_numGlitchPoints);
  m_clipping = Named(new QGroupBox(Tr("Find Clipped Samples"), errorsTab), "m_clipping");
  m_clipping->setCheckable(true);
  m_clipping->setChecked(true);
  m_clipping->setWhatsThis(
      Tr("Enables Clipping analysis. The analysis is performed when you click the Analyze button."));
  auto* clipForm = new QFormLayout(m_clipping);
  m_clipThreshold = Number(m_clipping, "m_clipThreshold", 1, 2147483647);
  m_clipThreshold->setWhatsThis(
      Tr("Clipping is detected as consecutive samples at full value. The Threshold is "
         "the exact number of such samples that must occur before clipping is "
         "reported."));
  m_numClipPoints = ResultButton(m_clipping, "m_numClipPoints", Tr("10 points"));
  clipForm->addRow(Tr("Threshold"), m_clipThreshold);
  clipForm->addRow(Tr("Output Format"), m_numClipPoints);
  // The glitch box has three rows against two in the clipping box, so it spans both grid rows
  // while the clipping box occupies only the first.
  finders->addWidget(m_glitches, 0, 0, 2, 1);
  finders->addWidget(m_clipping, 0, 1);
  errorsGrid->addLayout(finders, 1, 0);
  errorsGrid->setRowStretch(2, 1);
  m_tabs->addTab(errorsTab, Tr("Errors"));
}

// The hot-point navigator below the pages.
void Ui_GlobalAnalysis::SetupNavigator(QWidget* dialog, QGridLayout* layout)
{
  auto* navigator = Named(new QWidget(dialog), "widget");
  auto* navigatorGrid = new QGridLayout(navigator);
  m_labelNumPoints = Named(new QLabel(Tr("Number of Hot Points:"), navigator), "m_labelNumPoints");
  // The dash stands for no result yet, as it does for the bit resolution, and differs from a count
  // of zero.
  m_nPoints = Named(new QLabel(QStringLiteral("-"), navigator), "m_nPoints");
  m_nPoints->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // No range is set here, so the bar starts with Qt's default of 0 to 99. Its positions stand for
  // hot points only once the range has been set from the number found.
  m_scrollBar = Named(new QScrollBar(Qt::Horizontal, navigator), "m_scrollBar");
  m_scrollBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_scrollBar->setWhatsThis(
      Tr("Allows you to scroll the Audio File display through the hot points found in the analysis."));
  m_currentHotPointValue = Named(new QLabel(navigator), "m_currentHotPointValue");
  // The label starts empty. The minimum width reserves its place, so the scroll bar beside it does
  // not jump when a short value appears.
  m_currentHotPointValue->setMinimumSize(70, 0);
  m_createMarkers = Named(new QToolButton(navigator), "m_createMarkers");
  m_createMarkers->setText(Tr("Create Markers at Hot Points"));
  m_createMarkers->setAutoRaise(true);
  m_createMarkers->setWhatsThis(
      Tr("Click this to create temporary markers on the positions of the found hot points."));
  m_focus = Named(new QToolButton(navigator), "m_focus");
  m_focus->setText(Tr("Focus"));
  // Checkable because focusing is a state that stays on while the user scrolls; creating markers
  // is a single action and its button springs back.
  m_focus->setCheckable(true);
  m_focus->setAutoRaise(true);
  m_focus->setWhatsThis(Tr("Zooms the audio-file display in on the hot point chosen with the scroll bar."));
  // The grid has five columns, and the spans of each row add up to five: 2 and 3, 3 and 2, 4 and
  // 1. Widening one widget means narrowing its neighbour.
  navigatorGrid->addWidget(m_labelNumPoints, 0, 0, 1, 2);
  navigatorGrid->addWidget(m_nPoints, 0, 2, 1, 3);
  navigatorGrid->addWidget(m_scrollBar, 1, 0, 1, 3);
  navigatorGrid->addWidget(m_currentHotPointValue, 1, 3, 1, 2);
  navigatorGrid->addWidget(m_createMarkers, 2, 0, 1, 4);
  navigatorGrid->addWidget(m_focus, 2, 4);
  // Lies below the tab widget and not inside a page, so the one navigator stays visible whichever
  // tab is open.
  layout->addWidget(navigator, 2, 0);
}
