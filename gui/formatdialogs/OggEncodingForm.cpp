/*
 * Builds the Ogg Vorbis encoding dialog, in which a radio button pair chooses between an average
 * bit rate and a variable rate at a given quality. The form starts on the average rate, with the
 * quality controls disabled by hand to match, and the toggled connections made at the end of
 * setupUi keep the lists in step from then on. Both lists are left empty for the code that uses
 * the form to fill. retranslateUi supplies the texts and needs all widgets to exist.
 */
#include "gui/formatdialogs/OggEncodingForm.h"

#include <QCoreApplication>

namespace Ui {

// Call this once per dialog, before any member is used.
void OggEncoding::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("OggEncoding"));
  dialog->resize(274, 167);
  gridLayout_2 = new QGridLayout(dialog);
  gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
  m_groupBox = new QGroupBox(dialog);
  m_groupBox->setObjectName(QStringLiteral("m_groupBox"));
  gridLayout = new QGridLayout(m_groupBox);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  m_abr = new QRadioButton(m_groupBox);
  m_abr->setObjectName(QStringLiteral("m_abr"));
  // Checked before the signals are connected, so nothing reacts to it. The states are therefore
  // set directly: m_bitRate stays enabled, and the quality label and list are disabled below.
  m_abr->setChecked(true);
  gridLayout->addWidget(m_abr, 0, 0);
  m_bitRate = new QComboBox(m_groupBox);
  m_bitRate->setObjectName(QStringLiteral("m_bitRate"));
  gridLayout->addWidget(m_bitRate, 1, 0);
  m_vbr = new QRadioButton(m_groupBox);
  m_vbr->setObjectName(QStringLiteral("m_vbr"));
  gridLayout->addWidget(m_vbr, 2, 0);
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  m_labeloggQuality = new QLabel(m_groupBox);
  m_labeloggQuality->setObjectName(QStringLiteral("m_labeloggQuality"));
  m_labeloggQuality->setEnabled(false);
  m_labeloggQuality->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout->addWidget(m_labeloggQuality);
  m_quality = new QComboBox(m_groupBox);
  m_quality->setObjectName(QStringLiteral("m_quality"));
  m_quality->setEnabled(false);
  m_quality->setMaxVisibleItems(20);
  horizontalLayout->addWidget(m_quality);
  // Takes the spare width to the right of the quality list. The layout owns the spacer once it has
  // been added.
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer);
  gridLayout->addLayout(horizontalLayout, 3, 0);
  gridLayout_2->addWidget(m_groupBox, 0, 0, 1, 2);
  // The expanding spacer takes up extra height, so the buttons stay at the bottom edge when the
  // dialog is enlarged.
  verticalSpacer = new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
  gridLayout_2->addItem(verticalSpacer, 1, 1);
  // A fixed spacer 10 pixels wide in column 0 insets the button row, while the group box above
  // spans both columns.
  horizontalSpacer_2 = new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
  gridLayout_2->addItem(horizontalSpacer_2, 2, 0);
  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setOrientation(Qt::Horizontal);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  gridLayout_2->addWidget(m_buttonBox, 2, 1);
  m_labeloggQuality->setBuddy(m_quality);

  retranslateUi(dialog);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Selecting m_vbr unchecks m_abr, so one click disables m_bitRate and enables the quality label
  // and list; selecting m_abr does the reverse.
  QObject::connect(m_abr, &QRadioButton::toggled, m_bitRate, &QWidget::setEnabled);
  QObject::connect(m_vbr, &QRadioButton::toggled, m_labeloggQuality, &QWidget::setEnabled);
  QObject::connect(m_vbr, &QRadioButton::toggled, m_quality, &QWidget::setEnabled);
  // Connects slots of the dialog named on_<object name>_<signal>. It finds children by object
  // name, so it must follow the setObjectName calls, and renaming an object drops such a
  // connection.
  QMetaObject::connectSlotsByName(dialog);
}

// Replaces texts without touching the selection or the enabled states, so it can be repeated after
// a language change.
void OggEncoding::retranslateUi(QDialog* dialog)
{
  const auto tr = [](const char* text) { return QCoreApplication::translate("OggEncoding", text); };
  dialog->setWindowTitle(tr("Ogg Vorbis"));
  m_groupBox->setTitle(QString());
  m_abr->setWhatsThis(tr(
      "When activated, the average bit rate in the file remains constant during encoding, whatever the "
      "complexity of the material. Since the file size is proportional to time, the localization of a given "
      "point is made easier, but it can result in a lower quality for a given file size compared to the "
      "variable bit rate option."));
  m_abr->setText(tr("Average Bit Rate"));
  m_bitRate->setWhatsThis(
      tr("The bit rate is related to the quantity of data used to encode the audio signal. "
         "The higher the value, the better the quality, but the larger the output file."));
  m_vbr->setWhatsThis(
      tr("When activated, the bit rate in the file will vary during the encoding, depending on "
         "the complexity of the material. This can give a better quality/size ratio in the "
         "resulting file."));
  m_vbr->setText(tr("Variable Bit Rate"));
  m_labeloggQuality->setText(tr("Quality"));
  m_quality->setWhatsThis(
      tr("When Variable Bit Rate is active, you use this pop-up menu to select the preferred "
         "quality. Lower quality settings result in smaller files."));
}

} // namespace Ui
