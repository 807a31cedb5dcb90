/*
 * Builds the widgets of the MPEG-1 Layer 2 encoding dialog and gives them their translated texts.
 * setupUi creates everything from top to bottom, then calls retranslateUi, which writes through
 * the member pointers without checking them and so needs every widget to exist. The bit rate list
 * stays empty and no radio button or check box is set here, so values and initial state have to
 * come from the code that uses the form. Widgets and layouts end up owned by the dialog through Qt
 * parenting; the form frees nothing.
 */
#include "gui/formatdialogs/Mp2EncodingForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace Ui {

// Call this once per dialog and before using any member. A second call would build a second set of
// widgets and redirect the pointers to it.
void Mp2Encoding::setupUi(QDialog* dialog)
{
  // A name the caller has already set is kept, so style sheets or lookups that rely on it go on
  // working.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("Mp2Encoding"));
  // Constructing the layout with the dialog installs it as the top-level layout, while rateRow has
  // no owner until addLayout adopts it.
  verticalLayout = new QVBoxLayout(dialog);
  auto* rateRow = new QHBoxLayout();
  m_labelBitRate = new QLabel(dialog);
  m_bitRate = new QComboBox(dialog);
  m_bitRate->setObjectName(QStringLiteral("m_bitRate"));
  m_bitRate->setMaxVisibleItems(50);
  m_labelBitRate->setBuddy(m_bitRate);
  rateRow->addWidget(m_labelBitRate);
  // Stretch 1 against the label's 0 gives the list the extra width when the dialog grows.
  rateRow->addWidget(m_bitRate, 1);
  verticalLayout->addLayout(rateRow);

  // Radio buttons with the same parent exclude each other, so these three need the group box as
  // their common parent to form one choice.
  m_mp2StereoGroup = new QGroupBox(dialog);
  m_mp2StereoGroup->setObjectName(QStringLiteral("m_mp2StereoGroup"));
  auto* stereoLayout = new QVBoxLayout(m_mp2StereoGroup);
  m_stereo1 = new QRadioButton(m_mp2StereoGroup);
  m_stereo1->setObjectName(QStringLiteral("m_stereo1"));
  m_stereo2 = new QRadioButton(m_mp2StereoGroup);
  m_stereo2->setObjectName(QStringLiteral("m_stereo2"));
  m_stereo3 = new QRadioButton(m_mp2StereoGroup);
  m_stereo3->setObjectName(QStringLiteral("m_stereo3"));
  for (QRadioButton* button : {m_stereo1, m_stereo2, m_stereo3})
    stereoLayout->addWidget(button);
  verticalLayout->addWidget(m_mp2StereoGroup);

  m_optionsGroup = new QGroupBox(dialog);
  auto* optionsLayout = new QVBoxLayout(m_optionsGroup);
  m_original = new QCheckBox(m_optionsGroup);
  m_original->setObjectName(QStringLiteral("m_original"));
  m_private = new QCheckBox(m_optionsGroup);
  m_private->setObjectName(QStringLiteral("m_private"));
  m_copyright = new QCheckBox(m_optionsGroup);
  m_copyright->setObjectName(QStringLiteral("m_copyright"));
  m_checksum = new QCheckBox(m_optionsGroup);
  m_checksum->setObjectName(QStringLiteral("m_checksum"));
  m_peaks = new QCheckBox(m_optionsGroup);
  m_peaks->setObjectName(QStringLiteral("m_peaks"));
  // The order in this list is the order on screen.
  for (QCheckBox* box : {m_original, m_private, m_copyright, m_checksum, m_peaks})
    optionsLayout->addWidget(box);
  verticalLayout->addWidget(m_optionsGroup);

  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  verticalLayout->addWidget(m_buttonBox);

  retranslateUi(dialog);
  // OK and Cancel just end the dialog with their result code. The form itself does not connect the
  // Help button.
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// Can be called again after a language change: it replaces texts and leaves selections alone.
void Mp2Encoding::retranslateUi(QDialog* dialog)
{
  // The context string is half of the lookup key in the translation files. When no entry matches,
  // translate returns the English text.
  const auto tr = [](const char* text) { return QCoreApplication::translate("Mp2Encoding", text); };
  dialog->setWindowTitle(tr("MPEG-1 Layer 2 Encoding"));
  m_labelBitRate->setText(tr("Bit rate"));
  m_bitRate->setWhatsThis(
      tr("The bit rate is related to the quantity of data used to encode the audio signal. "
         "The higher the value, the better the quality, but the larger the output file."));
  m_mp2StereoGroup->setTitle(tr("Stereo Encoding"));
  m_stereo1->setText(tr("Standard"));
  m_stereo1->setWhatsThis(
      tr("As with dual mono mode, no use is made of the correlation between channels; "
         "however,the encoder may take space from a channel that is easy to encode and use "
         "it for a complicated channel."));
  m_stereo2->setText(tr("Joint Stereo"));
  m_stereo2->setWhatsThis(
      tr("In this mode the encoder is allowed to make use of existing correlation between "
         "the two channels, to increase the ratio quality/space."));
  m_stereo3->setText(tr("Dual Mono"));
  m_stereo3->setWhatsThis(tr("In this mode, both channels are independently coded; no use is made of any "
                             "correlation between the channels. This mode is best suited for signals with "
                             "independent channels."));
  m_optionsGroup->setTitle(tr("Options"));
  m_original->setText(tr("Specify as Original Recording"));
  m_original->setWhatsThis(tr("Optionally activate this if you are encoding original music."));
  m_private->setText(tr("Write Private Bit"));
  m_private->setWhatsThis(tr("This is a custom flag, that is normally not used."));
  m_copyright->setText(tr("Write Copyright Flag"));
  m_copyright->setWhatsThis(tr("Activate this if the encoded music is copyright protected."));
  m_checksum->setText(tr("Write Check-Sum"));
  m_checksum->setWhatsThis(
      tr("Activating this allows other applications to check the integrity of the file."));
  m_peaks->setText(tr("Encode Peaks (Ancillary Data)"));
  m_peaks->setWhatsThis(
      tr("This needs to be activated for compatibility with certain systems (e.g. DIGAS)."));
}

} // namespace Ui
