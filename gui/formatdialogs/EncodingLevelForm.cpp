/*
 * Lays out the slider dialog that the FLAC and WavPack forms share and fills in their differing
 * names, sizes, ranges and texts. Each setupUi runs Build first, then its retranslateUi, which
 * passes its texts to SetTexts, and last the connection of slots by name. That order matters,
 * because both later steps need the widgets and object names that Build creates.
 */
#include "gui/formatdialogs/EncodingLevelForm.h"

#include <QCoreApplication>

namespace Ui {

void EncodingLevelForm::Build(QDialog* dialog, const char* objectName, QSize size, int maximum)
{
  dialog->setObjectName(QString::fromLatin1(objectName));
  dialog->resize(size);
  dialog->setSizeGripEnabled(true);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  verticalLayout = new QVBoxLayout();
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  label_2 = new QLabel(dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  label_2->setAlignment(Qt::AlignCenter);
  verticalLayout->addWidget(label_2);
  widget = new QWidget(dialog);
  widget->setObjectName(QStringLiteral("widget"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // With the only vertical stretch in the column, the slider's row takes the extra height while
  // the labels keep theirs.
  policy.setVerticalStretch(1);
  widget->setSizePolicy(policy);
  horizontalLayout = new QHBoxLayout(widget);
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  // Equal expanding spacers on both sides keep the fixed-width slider centred.
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer);
  m_encodingLevel = new QSlider(widget);
  m_encodingLevel->setObjectName(QStringLiteral("m_encodingLevel"));
  m_encodingLevel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_encodingLevel->setOrientation(Qt::Vertical);
  // A vertical slider has its maximum at the top, so label_2 above it describes the value maximum
  // and label below it describes 0.
  m_encodingLevel->setRange(0, maximum);
  m_encodingLevel->setTickPosition(QSlider::TicksBothSides);
  horizontalLayout->addWidget(m_encodingLevel);
  horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer_2);
  verticalLayout->addWidget(widget);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  verticalLayout->addWidget(label);
  verticalSpacer = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
  verticalLayout->addItem(verticalSpacer);
  label_3 = new QLabel(dialog);
  label_3->setObjectName(QStringLiteral("label_3"));
  label_3->setAlignment(Qt::AlignCenter);
  verticalLayout->addWidget(label_3);
  // The column of texts and slider spans both grid rows; the buttons sit in row 1 of column 2.
  gridLayout->addLayout(verticalLayout, 0, 0, 2, 1);
  horizontalSpacer_3 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  gridLayout->addItem(horizontalSpacer_3, 0, 1);
  // Expands vertically despite its name, and so pushes the buttons to the bottom of their column.
  horizontalSpacer_4 = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
  gridLayout->addItem(horizontalSpacer_4, 0, 2);
  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setOrientation(Qt::Vertical);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(m_buttonBox, 1, 2);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// The texts arrive in variables, which Qt's extraction tool cannot read, so the callers mark the
// literals with QT_TRANSLATE_NOOP. The context passed here must equal the one in those marks, or
// the lookup finds no translation.
void EncodingLevelForm::SetTexts(QDialog* dialog, const char* context, const char* title, const char* top,
                                 const char* bottom, const char* caption)
{
  dialog->setWindowTitle(QCoreApplication::translate(context, title));
  label_2->setText(QCoreApplication::translate(context, top));
  label->setText(QCoreApplication::translate(context, bottom));
  label_3->setText(QCoreApplication::translate(context, caption));
}

void FlacEncodingDialog::setupUi(QDialog* dialog)
{
  // A maximum of 8 gives nine positions, 0 to 8.
  Build(dialog, "FlacEncodingDialog", QSize(255, 298), 8);
  retranslateUi(dialog);
  // Connects slots of the dialog named on_<object name>_<signal>, such as
  // on_m_encodingLevel_valueChanged; renaming a widget silently breaks such a link.
  QMetaObject::connectSlotsByName(dialog);
}

void FlacEncodingDialog::retranslateUi(QDialog* dialog)
{
  SetTexts(dialog, "FlacEncodingDialog", QT_TRANSLATE_NOOP("FlacEncodingDialog", "FLAC Encoding"),
           QT_TRANSLATE_NOOP("FlacEncodingDialog", "Most Compression (Slowest)"),
           QT_TRANSLATE_NOOP("FlacEncodingDialog", "Least Compression (Fastest)"),
           QT_TRANSLATE_NOOP("FlacEncodingDialog", "<b>Compression Level</b>"));
}

void WavPackEncodingDialog::setupUi(QDialog* dialog)
{
  // A maximum of 2 gives three positions, 0 to 2.
  Build(dialog, "WavPackEncodingDialog", QSize(256, 298), 2);
  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

void WavPackEncodingDialog::retranslateUi(QDialog* dialog)
{
  SetTexts(dialog, "WavPackEncodingDialog", QT_TRANSLATE_NOOP("WavPackEncodingDialog", "WavPack encoding"),
           QT_TRANSLATE_NOOP("WavPackEncodingDialog", "Slowest mode, highest compression"),
           QT_TRANSLATE_NOOP("WavPackEncodingDialog", "Fastest mode, lowest compression"),
           QT_TRANSLATE_NOOP("WavPackEncodingDialog", "<b>Degree of compression</b>"));
}

} // namespace Ui
