/*
 * Builds the widgets of the audio files preferences dialog in code: three tab pages, their layouts
 * and the button box. setupUi creates the pages first and then lets one method fill each, storing
 * the widgets in members that the dialog class reads and writes. Simple dependencies, such as a
 * check box that enables its field, are connected here. No preference is loaded or stored here,
 * and several combo boxes are left empty for the dialog to fill. Qt parents own the widgets, so
 * nothing is deleted by hand.
 */
#include "gui/wavepreferences/WavePreferencesForm.h"

#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/viewbase/TWaveStyleCondition.h"
#include "gui/wavepreferences/TColorPicker.h"
#include "gui/widgets/TFreqEditControl.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The context string is part of the lookup key in the translation files, so changing it would lose
// the existing translations. Captions are looked up once, while the form is built.
QString Text(const char* text)
{
  return QCoreApplication::translate("WavePreferencesDialog", text);
}

// Returns the pointer with its own type, so a widget can be created, named and assigned to its
// member in one expression. The object name is what findChild and style sheets go by, so it is
// kept equal to the member's name.
template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Both texts are passed untranslated, since Text is applied here; a caption that was already
// translated would be looked up a second time.
QCheckBox* Check(QWidget* parent, const char* name, const char* caption, const char* whatsThis = nullptr)
{
  auto* box = Named(new QCheckBox(Text(caption), parent), name);
  // Without a help text the property is left alone, and Text is not called with a null pointer.
  if (whatsThis)
    box->setWhatsThis(Text(whatsThis));
  return box;
}

// Makes the button that opens a folder choice beside a check box. It starts disabled because that
// check box starts unchecked.
QPushButton* EditButton(QWidget* parent, const char* name)
{
  auto* button = Named(new QPushButton(Text("Edit..."), parent), name);
  button->setEnabled(false);
  // Push buttons in a QDialog are auto-default unless told otherwise. Left so, this button could
  // take the Enter key in place of OK.
  button->setAutoDefault(false);
  return button;
}

// All three limits are in milliseconds, also for fields whose caption speaks of seconds.
TTimeEditControl* TimeEdit(QWidget* parent, const char* name, double minimum, double maximum,
                           double defaultMs)
{
  auto* edit = Named(new TTimeEditControl(parent), name);
  edit->SetMinMilliseconds(minimum);
  edit->SetMaxMilliseconds(maximum);
  edit->SetDefMilliseconds(defaultMs);
  return edit;
}

// Used for the red, green and blue fields and for the transparency, which share the range up to
// 255.
TDecimalNumberEditControl* Decimal(QWidget* parent, const char* name)
{
  auto* edit = Named(new TDecimalNumberEditControl(parent), name);
  // The limit is set by property name, so the compiler does not check it: setProperty accepts a
  // misspelled name and merely stores it as a dynamic property.
  edit->setProperty("max", 255);
  return edit;
}

} // namespace

namespace Ui {

// Must run once, before any member is used, since it is what gives the widget pointers their
// values. The three page methods rely on m_editPage, m_filePage and m_stylePage being set by then.
void WavePreferencesDialog::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("WavePreferencesDialog"));
  dialog->setWindowTitle(Text("Audio Files Preferences"));
  dialog->resize(857, 649);
  dialog->setSizeGripEnabled(true);
  dialog->setProperty("WhatsThisButton", QStringLiteral("topRight"));
  // Passing the dialog to the constructor installs this as its top-level layout, so the tabs and
  // the button box follow the dialog's size.
  auto* layout = new QVBoxLayout(dialog);
  m_tabs = Named(new QTabWidget(dialog), "m_tabs");
  m_buttonBox =
      Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                 Qt::Horizontal, dialog),
            "m_buttonBox");
  layout->addWidget(m_tabs);
  layout->addWidget(m_buttonBox);
  m_editPage = Named(new QWidget(m_tabs), "m_editPage");
  m_filePage = Named(new QWidget(m_tabs), "m_filePage");
  m_stylePage = Named(new QWidget(m_tabs), "m_stylePage");
  // The order of these calls fixes the tab indexes 0, 1 and 2, which TWavePreferencesDialog::EPage
  // repeats as kPageEditing, kPageFile and kPageStyle. A tab inserted between them would make
  // those values open the wrong page.
  m_tabs->addTab(m_editPage, Text("Editing"));
  m_tabs->addTab(m_filePage, Text("File"));
  m_tabs->addTab(m_stylePage, Text("Style"));
  SetupEditingPage();
  SetupFilePage();
  SetupStylePage();
  // Gives a defined first page; a caller that wants another one has to select it after setupUi.
  m_tabs->setCurrentIndex(0);
  // accept and reject both end in the virtual QDialog::done, so the override in
  // TWavePreferencesDialog sees either outcome. The Help button emits neither signal and therefore
  // leaves the dialog open.
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// Fills the first page in two columns: display options and selection behaviour on the left,
// scrubbing and zero-crossing on the right. Widgets are created first and placed afterwards, so
// the order of creation does not decide where they appear.
void WavePreferencesDialog::SetupEditingPage()
{
  QWidget* page = m_editPage;
  auto* grid = new QGridLayout(page);
  m_audioWindow = Named(new QGroupBox(Text("Display"), page), "m_audioWindow");
  auto* display = new QGridLayout(m_audioWindow);
  m_saveWaveSettings =
      Check(m_audioWindow, "m_saveWaveSettings", "Save View Settings in Companion File",
            "When this option is on, the zoom and ruler settings of each audio file are saved "
            "in a companion file and restored when the file is opened again.");
  m_saveWaveSettingsInd = Check(m_audioWindow, "m_saveWaveSettingsInd", "Save in an Independent Folder",
                                "Companion files are written to a folder of their own instead of beside the "
                                "audio file.");
  // No connection in this form enables this box or the button beside it; the dialog has to do that
  // to match m_saveWaveSettings.
  m_saveWaveSettingsInd->setEnabled(false);
  m_saveWaveSettingsEditPath = EditButton(m_audioWindow, "m_saveWaveSettingsEditPath");
  m_openOverview = Check(m_audioWindow, "m_openOverview", "Show Overview when Opening new Audio Files");
  m_openWaveWithOverViewInExtraTabGroup =
      Check(m_audioWindow, "m_openWaveWithOverViewInExtraTabGroup",
            "Show Overview when Opening new Audio Files in Multiple Tab Groups");
  m_rangeIndicatorOnWaveform = Check(m_audioWindow, "m_rangeIndicatorOnWaveform",
                                     "Overview: Passive Range Indicator Also Covers the Waveform");
  m_interpolatedWaveZoomedCurve = Check(
      m_audioWindow, "m_interpolatedWaveZoomedCurve", "Analog Waveform Emulation at Sample Level Zooming",
      "When the view is zoomed in to the sample level, the waveform is drawn "
      "as the analog curve the samples stand for.");
  m_autoZoom = Check(m_audioWindow, "m_autoZoom", "Auto-Zoom for Overviews");
  m_displayFileExtensions = Check(m_audioWindow, "m_displayFileExtensions", "Display File Extension on Tabs");
  m_labeldisplayXSec =
      Named(new QLabel(Text("Number of Seconds to Display on Opening"), m_audioWindow), "m_labeldisplayXSec");
  // Accepts 1 second to 5 minutes (1000 to 300000 ms), with 5 seconds as the control's default.
  m_displayXSec = TimeEdit(m_audioWindow, "m_displayXSec", 1000, 300000, 5000);
  m_displayXSec->SetFormat(TTimeEditControl::k_clock_ms);
  m_displayXSec->SetTimeContext(TTimeEditControl::k_audioRange);
  m_displayWholeWave = Check(m_audioWindow, "m_displayWholeWave", "Whole Audio File");
  display->addWidget(m_saveWaveSettings, 0, 0, 1, 2);
  // The 20 pixel indent shows that this row depends on the check box above it.
  auto* independent = new QHBoxLayout;
  independent->addSpacing(20);
  independent->addWidget(m_saveWaveSettingsInd);
  independent->addWidget(m_saveWaveSettingsEditPath);
  independent->addStretch();
  display->addLayout(independent, 1, 0, 1, 2);
  // Rows 0 and 1 are taken, so the six boxes get rows 2 to 7, the label row 8 and the time field
  // row 9. A box added to the list moves the later rows down by itself.
  int row = 2;
  for (QCheckBox* box : {m_openOverview, m_openWaveWithOverViewInExtraTabGroup, m_rangeIndicatorOnWaveform,
                         m_interpolatedWaveZoomedCurve, m_autoZoom, m_displayFileExtensions})
    display->addWidget(box, row++, 0, 1, 2);
  display->addWidget(m_labeldisplayXSec, row++, 0, 1, 2);
  auto* seconds = new QHBoxLayout;
  seconds->setSpacing(12);
  seconds->addWidget(m_displayXSec);
  seconds->addWidget(m_displayWholeWave);
  seconds->addStretch();
  display->addLayout(seconds, row, 0, 1, 2);
  // With the whole file shown, a number of seconds has no meaning, so the field is greyed out. The
  // toggled signal is sent on a change alone; the initial states already agree, as the box starts
  // unchecked and the field enabled.
  QObject::connect(m_displayWholeWave, &QCheckBox::toggled, m_displayXSec, &QWidget::setDisabled);

  // This box and the next are children of the page, not of the display group, and are placed below
  // that group in the left column.
  m_forceStereoSelection = Check(page, "m_forceStereoSelection", "Select All Channels with the Mouse",
                                 "A range selected with the mouse covers all channels. Press Shift to select "
                                 "individual channels; the Tab key toggles the selection between channels.");
  m_processAllNoSel = Check(page, "m_processAllNoSel", "Process Whole File If There Is No Selection");

  m_2016 = Named(new QGroupBox(Text("Playback Scrubbing"), page), "m_2016");
  auto* scrub = new QGridLayout(m_2016);
  m_scrubberPlaytool = Check(m_2016, "m_scrubberPlaytool", "Restrict to Play Tool");
  m_2017 = Named(new QLabel(Text("Sensitivity"), m_2016), "m_2017");
  // The loop length may be 100 to 1000 ms; the stored default of 300 lies inside this range.
  m_playBrowserTime = TimeEdit(m_2016, "m_playBrowserTime", 100, 1000, 100);
  m_playBrowserTime->setWhatsThis(
      Text("The micro audio loop duration that is performed when moving the mouse "
           "over the time ruler."));
  // A buddy receives the focus when the label's shortcut is pressed, so a translation that marks a
  // shortcut letter works without further code.
  m_2017->setBuddy(m_playBrowserTime);
  scrub->addWidget(m_scrubberPlaytool, 0, 0, 1, 2);
  scrub->addWidget(m_2017, 1, 0);
  scrub->addWidget(m_playBrowserTime, 1, 1);

  m_2121 = Named(new QGroupBox(Text("Snap Selection to Zero-Crossing"), page), "m_2121");
  auto* snap = new QGridLayout(m_2121);
  m_noSnapHyperzoom = Check(m_2121, "m_noSnapHyperzoom", "Do Not Snap at High Zoom Factors");
  m_labelscanRange = Named(new QLabel(Text("Scan Range"), m_2121), "m_labelscanRange");
  // The range is 1 ms to 1 second, and the default of 50 equals the one ReadWavePreferences uses
  // for "SnapScanRange".
  m_zeroCrossingTime = TimeEdit(m_2121, "m_zeroCrossingTime", 1, 1000, 50);
  m_zeroCrossingTime->SetFormat(TTimeEditControl::k_clock_ms);
  m_labelscanRange->setBuddy(m_zeroCrossingTime);
  snap->addWidget(m_noSnapHyperzoom, 0, 0, 1, 2);
  snap->addWidget(m_labelscanRange, 1, 0);
  snap->addWidget(m_zeroCrossingTime, 1, 1);
  // In the order of the kinds' values.
  const auto kindBox = [&](const char* name) {
    auto* box = Named(new QComboBox(m_2121), name);
    // The index stands for the kind: 0 is falling, 1 rising, 2 any. Captions change with the
    // language, so the choice has to be read by index, and a new entry belongs at the position of
    // its value.
    box->addItems({Text("Falling"), Text("Rising"), Text("Any")});
    return box;
  };
  m_labelStartKind = Named(new QLabel(Text("Selection Start"), m_2121), "m_labelStartKind");
  m_zeroCrossingStartKind = kindBox("m_zeroCrossingStartKind");
  m_labelStartKind->setBuddy(m_zeroCrossingStartKind);
  m_labelEndKind = Named(new QLabel(Text("Selection End"), m_2121), "m_labelEndKind");
  m_zeroCrossingEndKind = kindBox("m_zeroCrossingEndKind");
  m_labelEndKind->setBuddy(m_zeroCrossingEndKind);
  snap->addWidget(m_labelStartKind, 2, 0);
  snap->addWidget(m_zeroCrossingStartKind, 2, 1);
  snap->addWidget(m_labelEndKind, 3, 0);
  snap->addWidget(m_zeroCrossingEndKind, 3, 1);

  // The two column layouts have no parent until addLayout hands them to the grid, which then owns
  // them. The stretch at the end of each keeps its contents at the top when the dialog grows.
  auto* left = new QVBoxLayout;
  left->addWidget(m_audioWindow);
  left->addWidget(m_forceStereoSelection);
  left->addWidget(m_processAllNoSel);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(m_2016);
  right->addWidget(m_2121);
  right->addStretch();
  grid->addLayout(left, 0, 0);
  grid->addLayout(right, 0, 1);
}

// Fills the second page: file format, marker and peak file options on the left, the naming of dual
// mono files on the right. The rate list and the pattern selector get no entries here.
void WavePreferencesDialog::SetupFilePage()
{
  QWidget* page = m_filePage;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(20, 20, 9, 9);
  auto* left = new QVBoxLayout;
  m_warnMalfHeader = Check(page, "m_warnMalfHeader", "Warn When Opening a File with a Malformed Header");
  m_rf64 = Check(page, "m_rf64", "Support RF64 File Format");
  m_fileDefSampleRate = Named(new QComboBox(page), "m_fileDefSampleRate");
  // Editable so that a rate outside the list can be typed in. The preference is stored as an
  // integer, so the text has to be converted when it is taken over.
  m_fileDefSampleRate->setEditable(true);
  m_labelfileDefSr =
      Named(new QLabel(Text("Default Sample Rate for Files without Header"), page), "m_labelfileDefSr");
  m_labelfileDefSr->setBuddy(m_fileDefSampleRate);
  m_padAudioFiles = Check(page, "m_padAudioFiles", "Create Optimized Audio File Headers");
  m_saveFileInBackground = Check(page, "m_saveFileInBackground", "Save Audio Files in the Background");
  m_writeRiffMarkers = Check(page, "m_writeRiffMarkers", "Write Markers in WAV File Header (RIFF Format)");
  m_writeBwfMarkers = Check(page, "m_writeBwfMarkers", "Write Markers in WAV File Header (BWF Format)");
  m_writeMrkMarkers = Check(page, "m_writeMrkMarkers", "Write Markers in Separate File",
                            "Markers are written into a marker file beside the audio file. It is recommended "
                            "to keep this option activated.");
  m_saveErrorMarkers = Check(page, "m_saveErrorMarkers", "Save Error and Correction Markers");
  // The help text contains a link to a help page. Qt does not open it on its own: a click arrives
  // at the widget as a QWhatsThisClickedEvent with the link's target, which has to be handled
  // there.
  m_peakIndependant =
      Check(page, "m_peakIndependant", "Create Peak Files in an Independent Folder",
            "Peak files are kept in one folder of their own. <a href=\"peak_files.html\">More "
            "about peak files</a>");
  m_editPeakPath = EditButton(page, "m_editPeakPath");
  m_writePeakFiles =
      Check(page, "m_writePeakFiles", "Create Peak Files When Writing Audio Files",
            "Peak files are made while audio files are written. <a href=\"peak_files.html\">More "
            "about peak files</a>");
  m_deletePeakFiles = Check(page, "m_deletePeakFiles", "Delete Peak Files When Closing Audio Files",
                            "The peak files of an audio file are deleted when it is closed. <a "
                            "href=\"peak_files.html\">More about peak files</a>");
  left->addWidget(m_warnMalfHeader);
  left->addWidget(m_rf64);
  auto* rate = new QHBoxLayout;
  rate->addWidget(m_fileDefSampleRate);
  rate->addWidget(m_labelfileDefSr);
  rate->addStretch();
  left->addLayout(rate);
  // The list order is the order on the page; the check boxes that are not in it are placed
  // separately because they stand above or below other rows.
  for (QCheckBox* box : {m_padAudioFiles, m_saveFileInBackground, m_writeRiffMarkers, m_writeBwfMarkers,
                         m_writeMrkMarkers, m_saveErrorMarkers})
    left->addWidget(box);
  auto* peaks = new QHBoxLayout;
  peaks->addWidget(m_peakIndependant);
  peaks->addWidget(m_editPeakPath);
  peaks->addStretch();
  left->addLayout(peaks);
  left->addWidget(m_writePeakFiles);
  left->addWidget(m_deletePeakFiles);
  left->addStretch();
  // Box and button start out unchecked and disabled, so they agree before the first signal. If the
  // box is later set with its signals blocked, the button has to be updated by hand.
  QObject::connect(m_peakIndependant, &QCheckBox::toggled, m_editPeakPath, &QWidget::setEnabled);

  auto* right = new QVBoxLayout;
  m_allocDualOpen = Check(page, "m_allocDualOpen", "Allow Opening of Dual Mono Files");
  // The selector and the fields below it show one pattern at a time, so what they hold must be
  // stored before another pattern is shown.
  m_dualMonoGroup = Named(new QGroupBox(Text("Dual Mono File Identification"), page), "m_dualMonoGroup");
  auto* dual = new QGridLayout(m_dualMonoGroup);
  m_dualMonoSelector = Named(new QComboBox(m_dualMonoGroup), "m_dualMonoSelector");
  m_labLeftSuffix = Named(new QLabel(Text("Left Channel ID"), m_dualMonoGroup), "m_labLeftSuffix");
  m_leftId = Named(new QLineEdit(m_dualMonoGroup), "m_leftId");
  m_labRightSuffix = Named(new QLabel(Text("Right Channel ID"), m_dualMonoGroup), "m_labRightSuffix");
  m_rightId = Named(new QLineEdit(m_dualMonoGroup), "m_rightId");
  for (QLineEdit* id : {m_leftId, m_rightId}) {
    // QLineEdit applies the limit to text set by code as well: an identifier of 25 characters
    // would be shown, and read back, as its first 20.
    id->setMaxLength(20);
    id->setWhatsThis(Text("Some functions, such as batch processors, recognise the mono files of the left or "
                          "right channel by this suffix."));
  }
  for (QLabel* label : {m_labLeftSuffix, m_labRightSuffix})
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_labLeftSuffix->setBuddy(m_leftId);
  m_labRightSuffix->setBuddy(m_rightId);
  // Radio buttons with the same parent exclude each other, so no button group is needed. Neither
  // is checked here, which leaves the first choice to the dialog.
  m_dualMonoSuffix = Named(new QRadioButton(Text("Suffix"), m_dualMonoGroup), "m_dualMonoSuffix");
  m_dualMonoAdvanced = Named(new QRadioButton(Text("Advanced"), m_dualMonoGroup), "m_dualMonoAdvanced");
  m_dualMonoPattern = Named(new QLineEdit(m_dualMonoGroup), "m_dualMonoPattern");
  m_dualMonoPattern->setEnabled(false);
  // The group's grid has four columns, filled by the two label and field pairs in row 1; the other
  // rows span all four.
  dual->addWidget(m_dualMonoSelector, 0, 0, 1, 4);
  dual->addWidget(m_labLeftSuffix, 1, 0);
  dual->addWidget(m_leftId, 1, 1);
  dual->addWidget(m_labRightSuffix, 1, 2);
  dual->addWidget(m_rightId, 1, 3);
  dual->addWidget(m_dualMonoSuffix, 2, 0, 1, 4);
  dual->addWidget(m_dualMonoAdvanced, 3, 0, 1, 4);
  auto* pattern = new QHBoxLayout;
  pattern->addSpacing(20);
  pattern->addWidget(m_dualMonoPattern);
  dual->addLayout(pattern, 4, 0, 1, 4);
  // The pattern can be edited while the advanced mode is chosen. It was disabled above to match
  // the unchecked button.
  QObject::connect(m_dualMonoAdvanced, &QRadioButton::toggled, m_dualMonoPattern, &QWidget::setEnabled);
  right->addWidget(m_allocDualOpen);
  right->addWidget(m_dualMonoGroup);
  right->addStretch();
  grid->addLayout(left, 0, 0);
  grid->addLayout(right, 0, 1);
}

// Fills the third page. The top row chooses the theme and the style; below it are the parts tree,
// the colour fields with the picker, the options of the selected part and the conditions for using
// the style.
void WavePreferencesDialog::SetupStylePage()
{
  QWidget* page = m_stylePage;
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  m_theme = Named(new QComboBox(page), "m_theme");
  m_resetTheme = Named(new QToolButton(page), "m_resetTheme");
  m_resetTheme->setText(Text("Reset"));
  m_resetTheme->setIcon(QIcon(QStringLiteral(":/icons/undo 16.png")));
  // With InstantPopup a press opens the button's menu at once and does not trigger the button's
  // own action, so the reset commands have to come from a menu attached to it.
  m_resetTheme->setPopupMode(QToolButton::InstantPopup);
  // A tool button shows just its icon by default; without this line the caption set above would
  // not be visible.
  m_resetTheme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_resetTheme->setAutoRaise(true);
  m_waveStyleComboBox = Named(new QComboBox(page), "m_waveStyleComboBox");
  m_waveStyleComboBox->setMaxVisibleItems(20);
  m_waveStyleComboBox->setWhatsThis(Text("Selects the style to edit."));
  m_waveStyleComboBox->setMinimumWidth(220);
  top->addWidget(m_theme);
  top->addWidget(m_resetTheme);
  top->addStretch();
  top->addWidget(m_waveStyleComboBox);
  layout->addLayout(top);

  // Everything below the top row is a descendant of this widget, so disabling it locks all style
  // editing in one call while the theme and style choice stay usable.
  m_colorControls = Named(new QWidget(page), "m_colorControls");
  layout->addWidget(m_colorControls, 1);
  auto* grid = new QGridLayout(m_colorControls);
  grid->setContentsMargins(0, 0, 0, 0);
  m_elementTree = Named(new QTreeWidget(m_colorControls), "m_elementTree");
  m_elementTree->setHeaderLabel(Text("Parts"));
  m_elementTree->setMinimumWidth(260);
  // The tree takes rows 0 to 2 of the first column. The colours and the options stand beside it in
  // row 0, and row 3 is left for the conditions.
  grid->addWidget(m_elementTree, 0, 0, 3, 1);

  auto* colour = new QGridLayout;
  m_red = Decimal(m_colorControls, "m_red");
  m_green = Decimal(m_colorControls, "m_green");
  m_blue = Decimal(m_colorControls, "m_blue");
  // Counts the colour columns; the order of the pairs in the loop decides which colour comes
  // first.
  int column = 0;
  for (auto [edit, caption] :
       {std::pair{m_red, "Red"}, std::pair{m_green, "Green"}, std::pair{m_blue, "Blue"}}) {
    auto* label = new QLabel(Text(caption), m_colorControls);
    label->setBuddy(edit);
    colour->addWidget(label, 0, column);
    // The increment follows the second placement, so a label and its field share a column: for
    // green both are added to column 1, in rows 0 and 1.
    colour->addWidget(edit, 1, column++);
  }
  m_colorTriangle = Named(new TColorPicker(m_colorControls), "m_colorTriangle");
  colour->addWidget(m_colorTriangle, 2, 0, 1, 3);
  grid->addLayout(colour, 0, 1);
  // A number typed into one of the three fields changes that component of the picker's colour. The
  // form connects this direction alone, so filling the fields from code also reaches the picker if
  // the control signals the change.
  QObject::connect(m_red, &TDecimalNumberEditControl::SignalValueChanged, m_colorTriangle,
                   &TColorPicker::setRed);
  QObject::connect(m_green, &TDecimalNumberEditControl::SignalValueChanged, m_colorTriangle,
                   &TColorPicker::setGreen);
  QObject::connect(m_blue, &TDecimalNumberEditControl::SignalValueChanged, m_colorTriangle,
                   &TColorPicker::setBlue);

  auto* side = new QVBoxLayout;
  auto* copyGroup = new QGroupBox(m_colorControls);
  auto* copyLayout = new QHBoxLayout(copyGroup);
  m_copy = Named(new QPushButton(Text("Copy Color"), copyGroup), "m_copy");
  m_paste = Named(new QPushButton(Text("Paste"), copyGroup), "m_paste");
  copyLayout->addWidget(m_copy);
  copyLayout->addWidget(m_paste);
  side->addWidget(copyGroup);
  auto* bothGroup = new QGroupBox(m_colorControls);
  auto* bothLayout = new QVBoxLayout(bothGroup);
  m_changeBothChannels = Check(bothGroup, "m_changeBothChannels", "Change Both Channels If Applicable");
  m_changeBothViews = Check(bothGroup, "m_changeBothViews", "Change Both Main View and Overview");
  // Starts checked, unlike the channel box above it, so by default an edit is meant for the main
  // view and the overview alike.
  m_changeBothViews->setChecked(true);
  bothLayout->addWidget(m_changeBothChannels);
  bothLayout->addWidget(m_changeBothViews);
  side->addWidget(bothGroup);
  auto* optionGroup = new QGroupBox(m_colorControls);
  auto* optionLayout = new QGridLayout(optionGroup);
  m_transparencyLabel = Named(new QLabel(Text("Transparency"), optionGroup), "m_transparencyLabel");
  // Uses the same 255 limit as the colour components, so the field is not a percentage.
  m_transparency = Decimal(optionGroup, "m_transparency");
  m_transparencyLabel->setBuddy(m_transparency);
  // Gets no entries here; they have to be added before a size can be shown or chosen.
  m_sizeElement = Named(new QComboBox(optionGroup), "m_sizeElement");
  m_dottedLine = Check(optionGroup, "m_dottedLine", "Dotted Line");
  m_hide = Check(optionGroup, "m_hide", "Hide");
  m_transparent = Check(optionGroup, "m_transparent", "Transparent");
  optionLayout->addWidget(m_transparencyLabel, 0, 0);
  optionLayout->addWidget(m_transparency, 0, 1);
  optionLayout->addWidget(m_sizeElement, 1, 0, 1, 2);
  optionLayout->addWidget(m_dottedLine, 2, 0, 1, 2);
  optionLayout->addWidget(m_hide, 3, 0, 1, 2);
  optionLayout->addWidget(m_transparent, 4, 0, 1, 2);
  // Keeps the group from collapsing when some of its controls are hidden.
  optionGroup->setMinimumHeight(150);
  side->addWidget(optionGroup);
  side->addStretch();
  grid->addLayout(side, 0, 2);

  // Each condition is a check box followed by the widgets with its values. The form does not link
  // the two, so enabling the values along with their box is left to the dialog.
  m_conditionBox = Named(new QGroupBox(Text("This Style Is Used If These Conditions Apply"), m_colorControls),
                         "m_conditionBox");
  m_conditionBox->setWhatsThis(Text("If more than one option is activated, all of them must be verified for "
                                    "the style to be automatically applied."));
  auto* conditions = new QGridLayout(m_conditionBox);
  m_condFileExt = Check(m_conditionBox, "m_condFileExt", "File Extension Is Any Of...");
  m_fileExt = Named(new QLineEdit(m_conditionBox), "m_fileExt");
  m_fileExt->setWhatsThis(Text("Separate extensions with a <b>;</b> character."));
  m_condSampleRate = Check(m_conditionBox, "m_condSampleRate", "Sample Rate Is in the Range...");
  // The range needs a low and a high field, here and for the bit resolution below; the rates use
  // frequency controls, the resolutions combo boxes that are still empty.
  m_sampleRateLow = Named(new TFreqEditControl(m_conditionBox), "m_sampleRateLow");
  m_sampleRateHigh = Named(new TFreqEditControl(m_conditionBox), "m_sampleRateHigh");
  m_condName = Check(m_conditionBox, "m_condName", "Name Contains Any of These Keywords...");
  m_name = Named(new QLineEdit(m_conditionBox), "m_name");
  m_name->setWhatsThis(Text("Separate keywords with a <b>;</b> character."));
  m_condBitResolution = Check(m_conditionBox, "m_condBitResolution", "Bit Resolution Is in the Range...");
  m_bitResolutionLow = Named(new QComboBox(m_conditionBox), "m_bitResolutionLow");
  m_bitResolutionHigh = Named(new QComboBox(m_conditionBox), "m_bitResolutionHigh");
  m_condNumChannels = Check(m_conditionBox, "m_condNumChannels", "Number of Channels Is...");
  m_numChannels = Named(new QSpinBox(m_conditionBox), "m_numChannels");
  // The upper limit comes from the condition type, so the form follows if that changes. The spin
  // box clamps what it is given: setting 0 shows 1.
  m_numChannels->setRange(1, TWaveStyleCondition::kMostChannels);
  // Has no value widget, since the check box alone expresses the condition.
  m_condMidSide = Check(m_conditionBox, "m_condMidSide", "Mid/Side Display");
  // The grid has six columns: check boxes stand in columns 0 and 3, their values to the right of
  // them. A single text field spans two columns to line up with the low and high pairs.
  conditions->addWidget(m_condFileExt, 0, 0);
  conditions->addWidget(m_fileExt, 0, 1, 1, 2);
  conditions->addWidget(m_condSampleRate, 0, 3);
  conditions->addWidget(m_sampleRateLow, 0, 4);
  conditions->addWidget(m_sampleRateHigh, 0, 5);
  conditions->addWidget(m_condName, 1, 0);
  conditions->addWidget(m_name, 1, 1, 1, 2);
  conditions->addWidget(m_condBitResolution, 1, 3);
  conditions->addWidget(m_bitResolutionLow, 1, 4);
  conditions->addWidget(m_bitResolutionHigh, 1, 5);
  conditions->addWidget(m_condNumChannels, 2, 0);
  conditions->addWidget(m_numChannels, 2, 1);
  conditions->addWidget(m_condMidSide, 2, 3);
  // Row 3 lies below the tree's three rows, and the span of three columns gives the conditions the
  // full width of the page.
  grid->addWidget(m_conditionBox, 3, 0, 1, 3);
}

} // namespace Ui
