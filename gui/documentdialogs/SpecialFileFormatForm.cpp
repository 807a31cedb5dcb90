/*
 * Builds the dialog in which the user describes the contents of a file without a header. setupUi
 * stacks the groups from top to bottom, and helper functions create the radio buttons and number
 * fields with their names and limits. The ten sample formats are addressed by index through
 * FormatButton, which both the grid placement and the captions rely on, so their order is shared
 * between three places. retranslateUi runs last in setupUi because it dereferences the widgets
 * made before it.
 */
#include "gui/documentdialogs/SpecialFileFormatForm.h"

#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TPresetBox.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

namespace Ui {

namespace {
// The parent decides which buttons exclude one another, as Qt's radio buttons are exclusive among
// siblings. Sample format, byte order and channels each pass their own group box, so each keeps a
// choice of its own.
QRadioButton* NewButton(QWidget* parent, const char* name)
{
  auto* button = new QRadioButton(parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

// The limits are passed as properties by name, so the names "min" and "max" have to match what the
// control reads; a wrong name would not be caught when compiling.
TDecimalNumberEditControl* NewNumber(QWidget* parent, const char* name, int minimum, int maximum)
{
  auto* field = new TDecimalNumberEditControl(parent);
  field->setObjectName(QLatin1String(name));
  field->setProperty("min", minimum);
  field->setProperty("max", maximum);
  return field;
}
} // namespace

// The position in the array is the format's value: 0 gives the A-Law button, 4 the 16 bit one and
// 9 the 64 bit float one. An index outside 0 to 9 gives null, and so does a valid one before
// setupUi has created the buttons.
QRadioButton* SpecialFileFormat::FormatButton(int index) const
{
  QRadioButton* const buttons[] = {m_8bitAlaw, m_8bitUlaw, m_8bitSigned, m_8bitUnsigned, m_16bit,
                                   m_20bit,    m_24bit,    m_32bit,      m_32bitFloat,   m_64bitFloat};
  return index >= 0 && index < 10 ? buttons[index] : nullptr;
}

void SpecialFileFormat::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("SpecialFileFormat"));
  dialog->setProperty("WhatsThisButton", QStringLiteral("topRight"));
  auto* layout = new QVBoxLayout(dialog);
  m_heading = new QLabel(dialog);
  layout->addWidget(m_heading);

  m_sampleFormat = new QGroupBox(dialog);
  m_sampleFormat->setObjectName(QStringLiteral("m_sampleFormat"));
  auto* formats = new QGridLayout(m_sampleFormat);
  m_8bitAlaw = NewButton(m_sampleFormat, "m_8bitAlaw");
  m_8bitUlaw = NewButton(m_sampleFormat, "m_8bitUlaw");
  m_8bitSigned = NewButton(m_sampleFormat, "m_8bitSigned");
  m_8bitUnsigned = NewButton(m_sampleFormat, "m_8bitUnsigned");
  m_16bit = NewButton(m_sampleFormat, "m_16bit");
  m_20bit = NewButton(m_sampleFormat, "m_20bit");
  m_24bit = NewButton(m_sampleFormat, "m_24bit");
  m_32bit = NewButton(m_sampleFormat, "m_32bit");
  m_32bitFloat = NewButton(m_sampleFormat, "m_32bitFloat");
  m_64bitFloat = NewButton(m_sampleFormat, "m_64bitFloat");
  // Fills two columns of five from top to bottom: index 3 lands in row 3 of column 0, index 7 in
  // row 2 of column 1. All ten buttons must exist by now, since FormatButton reads the members.
  for (int i = 0; i < 10; ++i)
    formats->addWidget(FormatButton(i), i % 5, i / 5);
  // Nested in the sample format group for the layout, yet its two buttons have this box as their
  // parent, so choosing a byte order does not uncheck the sample format.
  m_byteOrder = new QGroupBox(m_sampleFormat);
  m_byteOrder->setObjectName(QStringLiteral("m_byteOrder"));
  m_byteOrder->setFlat(true);
  auto* order = new QVBoxLayout(m_byteOrder);
  m_littleEndian = NewButton(m_byteOrder, "m_littleEndian");
  m_bigEndian = NewButton(m_byteOrder, "m_bigEndian");
  order->addWidget(m_littleEndian);
  order->addWidget(m_bigEndian);
  // Row 5 is the first free one below the five rows of format buttons, and the box spans both
  // columns. More formats per column would need this row moved down.
  formats->addWidget(m_byteOrder, 5, 0, 1, 2);
  layout->addWidget(m_sampleFormat);

  m_channels = new QGroupBox(dialog);
  m_channels->setObjectName(QStringLiteral("m_channels"));
  auto* channels = new QHBoxLayout(m_channels);
  m_mono = NewButton(m_channels, "m_mono");
  m_stereo = NewButton(m_channels, "m_stereo");
  channels->addWidget(m_mono);
  channels->addWidget(m_stereo);
  layout->addWidget(m_channels);

  m_ignored = new QGroupBox(dialog);
  auto* sizes = new QHBoxLayout(m_ignored);
  m_labelHeaderSize = new QLabel(m_ignored);
  // Both sizes count bytes and share the range 0 to 1000000; 0 means that nothing is skipped at
  // that end.
  m_headerSize = NewNumber(m_ignored, "m_headerSize", 0, 1000000);
  m_labelTailSize = new QLabel(m_ignored);
  m_tailSize = NewNumber(m_ignored, "m_tailSize", 0, 1000000);
  m_labelHeaderSize->setBuddy(m_headerSize);
  m_labelTailSize->setBuddy(m_tailSize);
  sizes->addWidget(m_labelHeaderSize);
  sizes->addWidget(m_headerSize);
  sizes->addWidget(m_labelTailSize);
  sizes->addWidget(m_tailSize);
  layout->addWidget(m_ignored);

  // Created without a parent because it is a nested layout; addLayout below hands it to the
  // dialog's main layout, which then owns it.
  auto* rows = new QFormLayout();
  m_labelSampleRate = new QLabel(dialog);
  // The rate is limited to 1200 to 384000 Hz.
  m_sampleRate = NewNumber(dialog, "m_sampleRate", 1200, 384000);
  m_labelSampleRate->setBuddy(m_sampleRate);
  rows->addRow(m_labelSampleRate, m_sampleRate);
  m_labelFileExtension = new QLabel(dialog);
  m_fileExtension = new QLineEdit(dialog);
  m_fileExtension->setObjectName(QStringLiteral("m_fileExtension"));
  m_labelFileExtension->setBuddy(m_fileExtension);
  rows->addRow(m_labelFileExtension, m_fileExtension);
  layout->addLayout(rows);

  m_presetBox = new TPresetBox(dialog);
  m_presetBox->setObjectName(QStringLiteral("m_presetBox"));
  m_presetBox->setProperty("CanRestoreFactorySettings", false);
  // A hidden widget takes no room in the layout, so the box exists for code that uses m_presetBox
  // without being seen until something shows it.
  m_presetBox->hide();
  layout->addWidget(m_presetBox);
  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  layout->addWidget(m_buttonBox);

  retranslateUi(dialog);
  // Ok emits accepted and Cancel emits rejected; Help triggers neither and leaves the dialog open.
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// Touches texts and the unit suffix but no choices or numbers, so running it again for another
// language keeps what the user has entered.
void SpecialFileFormat::retranslateUi(QDialog* dialog)
{
  const auto tr = [](const char* text) { return QCoreApplication::translate("SpecialFileFormat", text); };
  dialog->setWindowTitle(tr("Special File Format"));
  m_heading->setText(tr("<b>Parameters to Identify the File Contents</b>"));
  m_sampleFormat->setTitle(tr("Sample Format"));
  m_sampleFormat->setWhatsThis(tr("Specify the binary representation of the samples in the file."));
  // The captions must follow the order of FormatButton: entry 5, "20 Bit", goes to the button that
  // FormatButton(5) returns. Swapping entries in one list alone would label a button with another
  // format.
  const char* const formatTexts[] = {"8 Bit (A-Law)", "8 Bit (u-Law)", "8 Bit (Signed)", "8 Bit (Unsigned)",
                                     "16 Bit",        "20 Bit",        "24 Bit",         "32 Bit",
                                     "32 Bit Float",  "64 Bit Float"};
  // The result is used without a null test, so the loop bound must not exceed the number of
  // buttons FormatButton knows.
  for (int i = 0; i < 10; ++i)
    FormatButton(i)->setText(tr(formatTexts[i]));
  m_byteOrder->setTitle(tr("Byte Order"));
  m_byteOrder->setWhatsThis(
      tr("Specify the order in which bytes should be interpreted (for 16-bit samples or more)."));
  m_littleEndian->setText(tr("Little Endian (Intel)"));
  m_bigEndian->setText(tr("Big Endian (Motorola)"));
  m_channels->setTitle(tr("Channels"));
  m_channels->setWhatsThis(tr("Specify the number of audio channels found in the file."));
  m_mono->setText(tr("Mono"));
  m_stereo->setText(tr("Stereo"));
  m_ignored->setTitle(tr("Data to Ignore (Number of Bytes)"));
  m_labelHeaderSize->setText(tr("File Start (Header)"));
  // The $APP_NAME$ marker is part of the text to translate and is passed on as it stands;
  // translations have to keep it.
  m_headerSize->setWhatsThis(
      tr("Specify how many bytes $APP_NAME$ should ignore at the start of the Audio File "
         "(e.g. size of header)."));
  m_labelTailSize->setText(tr("File End"));
  m_tailSize->setWhatsThis(tr("Specify how many bytes $APP_NAME$ should ignore at the end of the Audio File "
                              "(e.g. non audio data)."));
  m_labelSampleRate->setText(tr("Sample Rate"));
  // The suffix is set here and not in NewNumber because it is translated and has to change with
  // the language.
  m_sampleRate->setProperty("suffix", tr("Hz"));
  m_sampleRate->setWhatsThis(tr("Specify the sample rate of the Audio File."));
  m_labelFileExtension->setText(tr("File Extension"));
  m_fileExtension->setWhatsThis(tr("Specify the default file name extension for the file you want to open."));
}

} // namespace Ui
