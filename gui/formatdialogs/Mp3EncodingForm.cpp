/*
 * Builds the two-tab MP3 encoding dialog and gives it its translated texts. setupUi fills the
 * "Method" and "Advanced" pages, adds them to the tab widget untitled, and leaves the titles to
 * retranslateUi, which addresses the tabs by index. Each of the two bit rate lists follows its
 * radio button through a toggled connection. The lists are left empty and no button is checked, so
 * the code using the form has to provide both.
 */
#include "gui/formatdialogs/Mp3EncodingForm.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>

namespace Ui {

// Call this once per dialog, before any member is used; the pointers are null until then.
void Mp3Encoding::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("Mp3Encoding"));
  dialog->resize(315, 386);
  dialog->setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(dialog);
  m_tabs = new QTabWidget(dialog);
  m_tabs->setObjectName(QStringLiteral("m_tabs"));

  // The page is created without a parent because addTab hands it to the tab widget, which then
  // owns it and everything on it.
  m_methodTab = new QWidget();
  auto* method = new QGridLayout(m_methodTab);
  m_labEncoder = new QLabel(m_methodTab);
  m_labEncoder->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_cboEncoder = new QComboBox(m_methodTab);
  m_cboEncoder->setObjectName(QStringLiteral("m_cboEncoder"));
  m_labEncoder->setBuddy(m_cboEncoder);
  method->addWidget(m_labEncoder, 0, 0);
  method->addWidget(m_cboEncoder, 0, 1);
  m_version = new QLabel(m_methodTab);
  m_version->setObjectName(QStringLiteral("m_version"));
  // Row 1, column 0, spanning one row and two columns, so the text runs under both the encoder
  // label and its list.
  method->addWidget(m_version, 1, 0, 1, 2);

  // Each group box is the parent of its own pair of radio buttons. Qt makes buttons exclusive per
  // parent, so the bit rate choice here and the quality choice below do not disturb each other.
  m_format = new QGroupBox(m_methodTab);
  m_format->setObjectName(QStringLiteral("m_format"));
  auto* format = new QGridLayout(m_format);
  m_cbr = new QRadioButton(m_format);
  m_cbr->setObjectName(QStringLiteral("m_cbr"));
  m_cbrType = new QComboBox(m_format);
  m_cbrType->setObjectName(QStringLiteral("m_cbrType"));
  m_cbrType->setMaxVisibleItems(30);
  m_vbr = new QRadioButton(m_format);
  m_vbr->setObjectName(QStringLiteral("m_vbr"));
  m_vbrType = new QComboBox(m_format);
  m_vbrType->setObjectName(QStringLiteral("m_vbrType"));
  format->addWidget(m_cbr, 0, 0);
  format->addWidget(m_cbrType, 1, 0);
  format->addWidget(m_vbr, 2, 0);
  format->addWidget(m_vbrType, 3, 0);
  method->addWidget(m_format, 2, 0, 1, 2);

  m_quality = new QGroupBox(m_methodTab);
  m_quality->setObjectName(QStringLiteral("m_quality"));
  auto* quality = new QFormLayout(m_quality);
  quality->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  quality->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_qualityTop = new QRadioButton(m_quality);
  m_qualityTop->setObjectName(QStringLiteral("m_qualityTop"));
  m_qualityLow = new QRadioButton(m_quality);
  m_qualityLow->setObjectName(QStringLiteral("m_qualityLow"));
  // A row added with a single widget spans the label and the field column.
  quality->addRow(m_qualityTop);
  quality->addRow(m_qualityLow);
  method->addWidget(m_quality, 3, 0, 1, 2);
  m_extraInfo = new QLabel(m_methodTab);
  m_extraInfo->setObjectName(QStringLiteral("m_extraInfo"));
  method->addWidget(m_extraInfo, 4, 0, 1, 2);
  // This page has to be added first: retranslateUi titles index 0 "Method" and index 1 "Advanced",
  // and setCurrentIndex(0) opens on it.
  m_tabs->addTab(m_methodTab, QString());

  m_advancedTab = new QWidget();
  auto* advanced = new QGridLayout(m_advancedTab);
  m_intCoding = new QCheckBox(m_advancedTab);
  m_intCoding->setObjectName(QStringLiteral("m_intCoding"));
  m_original = new QCheckBox(m_advancedTab);
  m_original->setObjectName(QStringLiteral("m_original"));
  m_private = new QCheckBox(m_advancedTab);
  m_private->setObjectName(QStringLiteral("m_private"));
  m_copyright = new QCheckBox(m_advancedTab);
  m_copyright->setObjectName(QStringLiteral("m_copyright"));
  m_checksum = new QCheckBox(m_advancedTab);
  m_checksum->setObjectName(QStringLiteral("m_checksum"));
  m_longFrames = new QCheckBox(m_advancedTab);
  m_longFrames->setObjectName(QStringLiteral("m_longFrames"));
  int row = 0;
  for (QCheckBox* box : {m_intCoding, m_original, m_private, m_copyright, m_checksum, m_longFrames})
    advanced->addWidget(box, row++, 0);
  // After the six boxes row is 6, an empty row. Giving it the stretch makes it absorb spare height
  // and keeps the boxes together at the top.
  advanced->setRowStretch(row, 1);
  m_tabs->addTab(m_advancedTab, QString());
  layout->addWidget(m_tabs);

  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setOrientation(Qt::Horizontal);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  layout->addWidget(m_buttonBox);

  retranslateUi(dialog);
  m_tabs->setCurrentIndex(0);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // toggled is emitted on a change of state. Checking m_vbr enables m_vbrType, and if m_cbr was
  // checked until then, its own signal disables m_cbrType. Both lists start enabled, so a list
  // keeps that state until its button first changes.
  QObject::connect(m_vbr, &QRadioButton::toggled, m_vbrType, &QComboBox::setEnabled);
  QObject::connect(m_cbr, &QRadioButton::toggled, m_cbrType, &QComboBox::setEnabled);
}

// Repeating this call is possible after a language change, but see the texts of m_version and
// m_extraInfo below.
void Mp3Encoding::retranslateUi(QDialog* dialog)
{
  const auto tr = [](const char* text) { return QCoreApplication::translate("Mp3Encoding", text); };
  dialog->setWindowTitle(tr("MP3 Encoding"));
  // Tabs are addressed by position, so inserting or reordering pages in setupUi requires the same
  // change here.
  m_tabs->setTabText(0, tr("Method"));
  m_tabs->setTabText(1, tr("Advanced"));
  m_labEncoder->setText(tr("Encoder"));
  // A fixed text, as is that of m_extraInfo further down. Calling this method again replaces
  // whatever was put into these two labels in the meantime.
  m_version->setText(tr("version"));
  m_format->setTitle(tr("Format"));
  // The two sentences are looked up separately and joined by a line break that translators do not
  // see. The tags make Qt show the whole as rich text.
  m_format->setWhatsThis(
      tr("The bit rate is related to the quantity of data used to encode the audio signal. "
         "The higher the value, the better the quality, but the larger the output file.") +
      QStringLiteral("<br>") +
      tr("If you choose <b>Variable bit rate</b>, the rate will change with time, according "
         "to the complexity of the audio material."));
  m_cbr->setText(tr("Constant Bit Rate"));
  m_vbr->setText(tr("Variable Bit Rate"));
  m_quality->setTitle(tr("Method"));
  m_quality->setWhatsThis(
      tr("Select the quality that you want to achieve. Note: The higher the quality, the "
         "more resources and time are required to analyze and compress the audio signal."));
  m_qualityTop->setText(tr("Highest Quality (Slowest)"));
  m_qualityLow->setText(tr("Fastest"));
  m_extraInfo->setText(tr("Extra"));
  m_extraInfo->setWhatsThis(
      tr("With the Fraunhofer encoder, the selected settings might lead to a sample rate conversion for the "
         "file. If this is the case and the sample rate is different from the input sample rate, a warning "
         "message is displayed."));
  m_intCoding->setText(tr("Allow Intensity Stereo Coding"));
  m_intCoding->setWhatsThis(
      tr("Decrease bit rate by reorganizing the intensity information between the channels."));
  m_original->setText(tr("Specify as Original Recording"));
  m_original->setWhatsThis(tr("Optionally activate this if you are encoding music of your own making."));
  m_private->setText(tr("Write Private Bit"));
  m_private->setWhatsThis(tr("This is a custom flag, that is normally not used."));
  m_copyright->setText(tr("Write Copyright Flag"));
  m_copyright->setWhatsThis(tr("Activate this if the encoded music is copyright protected."));
  m_checksum->setText(tr("Write Check-Sum"));
  m_checksum->setWhatsThis(
      tr("Activating this allows other applications to check the integrity of the file."));
  m_longFrames->setText(tr("Create Long Frames"));
  m_longFrames->setWhatsThis(
      tr("Save space by writing fewer headers in the file (not compatible with all decoders)."));
}

} // namespace Ui
