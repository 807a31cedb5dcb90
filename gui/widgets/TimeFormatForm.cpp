/*
 * Builds the widgets of the time-format dialog in code and stores them in the form's public
 * members. Each of the three pages is made as a loose widget, filled with groups, labels and
 * layouts, and then handed to the tab widget. Parents own the widgets, so nothing is deleted by
 * hand. Loading values, updating the examples and hiding the "not used" notes are left to the user
 * of the form.
 */
#include "gui/widgets/TimeFormatForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// statement. The names passed equal the member names, which lets findChild() and style sheets
// reach a widget by the same name.
template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A widget has one parent only, so each page needs its own copy of this note. QLabel recognises
// the tags and shows the text in italics.
QLabel* UnusedLabel(QWidget* parent, const char* name)
{
  return Named(new QLabel(QDialog::tr("<i>The time ruler is currently not using this format</i>"), parent),
               name);
}

// Shared by the check box on the timecode page and the radio button on the clock page.
const char* const kUnitsWhatsThis =
    "If this is activated, a legend is added to the display (e.g. for hours, minutes, seconds...).";

} // namespace

// The dialog must not have a layout yet, since Qt refuses a second one on the same widget. The
// members are valid only after this call.
void Ui::TimeFormat::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("TimeFormat"));
  dialog->setWindowTitle(QDialog::tr("Time Format"));
  // Only the starting size; the layout can demand more when translated texts are longer.
  dialog->resize(463, 303);
  // If the dialog's class declares no such property, Qt keeps the value as a dynamic property, and
  // it has no effect until some code reads it.
  dialog->setProperty("WhatsThisButton", QStringLiteral("topRight"));
  m_tabs = Named(new QTabWidget(dialog), "m_tabs");

  // Timecode
  auto* timecode = new QWidget;
  m_framePerSec = Named(new QGroupBox(QDialog::tr("Frames per Second"), timecode), "m_framePerSec");
  // The list is still empty when setupUi() returns; the rates have to be added by the caller.
  m_frameRate = Named(new QComboBox(m_framePerSec), "m_frameRate");
  m_frameRate->setWhatsThis(QDialog::tr("List of standard frame rates."));
  m_customFrameRate = Named(new TDecimalNumberEditControl(m_framePerSec), "m_customFrameRate");
  m_customFrameRate->setWhatsThis(QDialog::tr("Enter here a custom frame rate."));
  // The limits are set through property names, which the compiler does not check: a misspelt name
  // would only create a dynamic property and leave the control's own limit in force.
  m_customFrameRate->setProperty("min", 2);
  m_customFrameRate->setProperty("max", 1000);
  // Film rates such as 23.976 need their decimals.
  m_customFrameRate->setProperty("NumDecimals", 3);
  auto* rates = new QHBoxLayout(m_framePerSec);
  rates->addWidget(m_frameRate);
  rates->addWidget(m_customFrameRate);

  m_2001 = Named(new QGroupBox(QDialog::tr("Options"), timecode), "m_2001");
  // The options of this page are check boxes, so the form itself lets them be combined; any
  // exclusion between them has to come from the caller.
  m_showAbsFrames = Named(new QCheckBox(QDialog::tr("Show Absolute Frames"), m_2001), "m_showAbsFrames");
  m_showAbsFrames->setWhatsThis(
      QDialog::tr("Display will be a number of frames, without any other time element like minutes."));
  m_showQuarter = Named(new QCheckBox(QDialog::tr("Show Quarter Frames"), m_2001), "m_showQuarter");
  m_showQuarter->setWhatsThis(
      QDialog::tr("For increased accuracy, the number of quarters of a frame will be added to the display."));
  m_showHundredth = Named(new QCheckBox(QDialog::tr("Show Hundredth Frames"), m_2001), "m_showHundredth");
  m_showHundredth->setWhatsThis(QDialog::tr(
      "For increased accuracy, the number of hundredths of a frame will be added to the display."));
  m_showUnits = Named(new QCheckBox(QDialog::tr("Show Units"), m_2001), "m_showUnits");
  m_showUnits->setWhatsThis(QDialog::tr(kUnitsWhatsThis));
  auto* options = new QVBoxLayout(m_2001);
  for (QWidget* w : {static_cast<QWidget*>(m_showAbsFrames), static_cast<QWidget*>(m_showQuarter),
                     static_cast<QWidget*>(m_showHundredth), static_cast<QWidget*>(m_showUnits)})
    options->addWidget(w);
  m_timeCodeExample = Named(new QLabel(QDialog::tr("Example"), timecode), "m_timeCodeExample");
  m_timeCodeUnused = UnusedLabel(timecode, "m_timeCodeUnused");
  auto* timecodeLayout = new QVBoxLayout(timecode);
  timecodeLayout->addWidget(m_framePerSec);
  timecodeLayout->addWidget(m_2001);
  timecodeLayout->addWidget(m_timeCodeExample);
  timecodeLayout->addWidget(m_timeCodeUnused);
  // The page had no parent until now. addTab() moves it into the tab widget, which from then on
  // deletes it together with its contents.
  m_tabs->addTab(timecode, QDialog::tr("Timecode"));

  // Clock
  auto* clock = new QWidget;
  m_clockOptions = Named(new QGroupBox(QDialog::tr("Options"), clock), "m_clockOptions");
  // Radio buttons with the same parent exclude each other, so choosing units clears "Compact" and
  // the reverse. Neither is checked yet.
  m_showClockUnits = Named(new QRadioButton(QDialog::tr("Show Units"), m_clockOptions), "m_showClockUnits");
  m_showClockUnits->setWhatsThis(QDialog::tr(kUnitsWhatsThis));
  m_compactClock = Named(new QRadioButton(QDialog::tr("Compact"), m_clockOptions), "m_compactClock");
  m_compactClock->setWhatsThis(
      QDialog::tr("If this is activated, no white space is inserted to make the display more readable."));
  auto* clockButtons = new QVBoxLayout(m_clockOptions);
  clockButtons->addWidget(m_showClockUnits);
  clockButtons->addWidget(m_compactClock);
  m_clockExample = Named(new QLabel(QDialog::tr("Example"), clock), "m_clockExample");
  // Keeps room for the example, so that the page does not shrink with a short text.
  m_clockExample->setMinimumWidth(140);
  m_clockUnused = UnusedLabel(clock, "m_clockUnused");
  auto* clockLayout = new QVBoxLayout(clock);
  clockLayout->addWidget(m_clockOptions);
  clockLayout->addWidget(m_clockExample);
  clockLayout->addWidget(m_clockUnused);
  // Takes up the spare height, so that the group and labels stay together at the top of the page.
  clockLayout->addStretch();
  m_tabs->addTab(clock, QDialog::tr("Clock"));

  // Meter
  auto* meter = new QWidget;
  groupBox_2 = Named(new QGroupBox(QDialog::tr("Music settings"), meter), "groupBox_2");
  // This field brings its own validator, so it needs no limits here, unlike the two number
  // controls below.
  m_timeSignature = Named(new TTimeSignature(groupBox_2), "m_timeSignature");
  m_timeSignature->setWhatsThis(
      QDialog::tr("Edit the time signature used to display the time represented as a musical notation."));
  m_2004 = Named(new QLabel(QDialog::tr("Time Signature"), groupBox_2), "m_2004");
  // addRow() sets a buddy only when it creates the label from a string. These labels are passed as
  // widgets, so each is tied to its field by hand.
  m_2004->setBuddy(m_timeSignature);
  m_tempo = Named(new TDecimalNumberEditControl(groupBox_2), "m_tempo");
  m_tempo->setWhatsThis(
      QDialog::tr("Edit the tempo used to display the time represented as a musical notation."));
  m_tempo->setProperty("suffix", QStringLiteral("bpm"));
  m_tempo->setProperty("min", 10);
  m_tempo->setProperty("max", 300);
  m_tempo->setProperty("NumDecimals", 4);
  m_2003 = Named(new QLabel(QDialog::tr("Tempo"), groupBox_2), "m_2003");
  m_2003->setBuddy(m_tempo);
  m_sequencerResolution = Named(new TDecimalNumberEditControl(groupBox_2), "m_sequencerResolution");
  m_sequencerResolution->setWhatsThis(QDialog::tr(
      "Edit the number of ticks per quarter note used to display times compatible with your sequencer."));
  // No number of decimals is set for the ticks, so the control's own default applies.
  m_sequencerResolution->setProperty("min", 64);
  m_sequencerResolution->setProperty("max", 20000);
  m_2002 = Named(new QLabel(QDialog::tr("Ticks per Quarter Note"), groupBox_2), "m_2002");
  m_2002->setBuddy(m_sequencerResolution);
  auto* music = new QFormLayout(groupBox_2);
  music->addRow(m_2004, m_timeSignature);
  music->addRow(m_2003, m_tempo);
  music->addRow(m_2002, m_sequencerResolution);
  m_meterUnused = UnusedLabel(meter, "m_meterUnused");
  auto* meterLayout = new QVBoxLayout(meter);
  meterLayout->addWidget(groupBox_2);
  meterLayout->addWidget(m_meterUnused);
  meterLayout->addStretch();
  m_tabs->addTab(meter, QDialog::tr("Meter"));

  // OK and Cancel close the dialog through the connections below. Help is not connected here, so
  // it does nothing until the caller handles it.
  m_buttonBox =
      Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                 Qt::Horizontal, dialog),
            "m_buttonBox");
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(m_tabs);
  layout->addWidget(m_buttonBox);
}
