/*
 * Builds the widgets of the AAC encoding dialog, lays them out and connects them to the dialog.
 * setupUi creates everything as a child of the dialog, so Qt's parent ownership deletes it, and
 * then has retranslateUi fill in the texts. The lists stay empty here and have to be filled by the
 * dialog, which must also provide the slots _Type() and _ResetBitRate().
 */
#include "gui/formatdialogs/AacEncodingForm.h"

#include <QCoreApplication>

namespace Ui {

namespace {

QComboBox* NewList(QWidget* parent, const char* name)
{
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->setMaxVisibleItems(50);
  return list;
}

QGroupBox* NewGroup(QWidget* parent, const char* name)
{
  auto* group = new QGroupBox(parent);
  group->setObjectName(QLatin1String(name));
  return group;
}

// Passing the parent to the constructor also installs the grid as that widget's layout, so a
// parent may be given to this once.
QGridLayout* NewGrid(QWidget* parent, const char* name)
{
  auto* grid = new QGridLayout(parent);
  grid->setObjectName(QLatin1String(name));
  return grid;
}

} // namespace

// Meant to run once per dialog, before any member widget is used. The outer grid's rows decide
// what is seen, not the order of creation: container 0, compression method 1, bit rate 2, quality
// 3, message 4, buttons 5.
void AacEncoding::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("AacEncoding"));
  dialog->resize(293, 387);
  dialog->setSizeGripEnabled(true);
  gridLayout_5 = NewGrid(dialog, "gridLayout_5");

  m_bitRate = NewGroup(dialog, "m_bitRate");
  gridLayout_2 = NewGrid(m_bitRate, "gridLayout_2");
  m_cbrType = NewList(m_bitRate, "m_cbrType");
  gridLayout_2->addWidget(m_cbrType, 1, 0, 1, 1);
  m_cbr = new QRadioButton(m_bitRate);
  m_cbr->setObjectName(QStringLiteral("m_cbr"));
  // Checked before any connection exists, so toggled reaches no list yet; that is why m_vbrType is
  // disabled by hand further down to match.
  m_cbr->setChecked(true);
  gridLayout_2->addWidget(m_cbr, 0, 0, 1, 1);
  // Shares its parent with m_cbr, which makes the two radio buttons exclude each other.
  m_vbr = new QRadioButton(m_bitRate);
  m_vbr->setObjectName(QStringLiteral("m_vbr"));
  gridLayout_2->addWidget(m_vbr, 2, 0, 1, 1);
  m_vbrType = NewList(m_bitRate, "m_vbrType");
  m_vbrType->setEnabled(false);
  gridLayout_2->addWidget(m_vbrType, 3, 0, 1, 1);
  gridLayout_5->addWidget(m_bitRate, 2, 0, 1, 1);

  groupBox = NewGroup(dialog, "groupBox");
  gridLayout_4 = NewGrid(groupBox, "gridLayout_4");
  m_container = NewList(groupBox, "m_container");
  gridLayout_4->addWidget(m_container, 0, 0, 1, 1);
  gridLayout_5->addWidget(groupBox, 0, 0, 1, 1);

  m_qualityGroup = NewGroup(dialog, "m_qualityGroup");
  gridLayout = NewGrid(m_qualityGroup, "gridLayout");
  m_quality = NewList(m_qualityGroup, "m_quality");
  gridLayout->addWidget(m_quality, 0, 0, 1, 1);
  gridLayout_5->addWidget(m_qualityGroup, 3, 0, 1, 1);

  m_typeGroupBox = NewGroup(dialog, "m_typeGroupBox");
  gridLayout_3 = NewGrid(m_typeGroupBox, "gridLayout_3");
  m_type = NewList(m_typeGroupBox, "m_type");
  gridLayout_3->addWidget(m_type, 0, 0, 1, 1);
  gridLayout_5->addWidget(m_typeGroupBox, 1, 0, 1, 1);

  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setOrientation(Qt::Horizontal);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  gridLayout_5->addWidget(m_buttonBox, 5, 0, 1, 1);

  m_message = new QLabel(dialog);
  m_message->setObjectName(QStringLiteral("m_message"));
  // Keeps a height of 32 pixels even for a short or empty text, so the dialog doesn't jump when
  // the message changes.
  m_message->setMinimumSize(QSize(0, 32));
  m_message->setWordWrap(true);
  gridLayout_5->addWidget(m_message, 4, 0, 1, 1);

  QWidget::setTabOrder(m_cbr, m_cbrType);
  QWidget::setTabOrder(m_cbrType, m_vbr);
  QWidget::setTabOrder(m_vbr, m_vbrType);
  QWidget::setTabOrder(m_vbrType, m_buttonBox);

  // Needs the widgets created above, since it writes to them without a check.
  retranslateUi(dialog);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Connected by name, so a missing or renamed slot shows up as a warning at run time, not as a
  // compile error. The signal also fires when the first item is added to the empty list, so
  // _Type() can run while the dialog is still filling its lists.
  QObject::connect(m_type, SIGNAL(currentIndexChanged(int)), dialog, SLOT(_Type()));
  // clicked comes from the user's action and not from setChecked(), so selecting a mode in code
  // doesn't call _ResetBitRate().
  QObject::connect(m_cbr, SIGNAL(clicked(bool)), dialog, SLOT(_ResetBitRate()));
  QObject::connect(m_vbr, SIGNAL(clicked(bool)), dialog, SLOT(_ResetBitRate()));
  // toggled fires for both buttons on a change, also one made in code: choosing VBR sends false to
  // m_cbrType and true to m_vbrType, which keeps just the matching list enabled.
  QObject::connect(m_cbr, &QRadioButton::toggled, m_cbrType, &QComboBox::setEnabled);
  QObject::connect(m_vbr, &QRadioButton::toggled, m_vbrType, &QComboBox::setEnabled);
  // Looks for slots of the form on_<object name>_<signal>, so it must come after the object names
  // are set, and renaming an object would cut such a link.
  QMetaObject::connectSlotsByName(dialog);
}

// Can be called again after a change of language. It also resets m_message, so the dialog has to
// set its own message afterwards.
void AacEncoding::retranslateUi(QDialog* dialog)
{
  // The context and the English text together are the key for a translation; changing either one
  // falls back to the English text.
  const auto tr = [](const char* text) { return QCoreApplication::translate("AacEncoding", text); };
  dialog->setWindowTitle(tr("AAC Encoding"));
  m_bitRate->setWhatsThis(
      tr("The bit rate is related to the quantity of data that is used to encode the audio "
         "signal. The higher the value, the better the quality, but the larger the output "
         "file.\nIf you choose <b>Variable Bit Rate</b>, the rate will change over time, "
         "according to the complexity of the audio material."));
  m_bitRate->setTitle(tr("Bit Rate"));
  m_cbr->setText(tr("Constant (CBR)"));
  m_vbr->setText(tr("Variable (VBR)"));
  groupBox->setWhatsThis(tr("AAC is a compression format that can be stored in different kinds of files "
                            "(\"Containers\"). Select the format that suits your needs."));
  groupBox->setTitle(tr("Container"));
  m_qualityGroup->setWhatsThis(
      tr("Select the quality that you want to achieve. Note: The higher the quality, "
         "the more resources and time are required to analyze and compress the audio "
         "signal."));
  m_qualityGroup->setTitle(tr("Quality"));
  m_typeGroupBox->setTitle(tr("Audio Compression Method"));
  m_type->setWhatsThis(
      tr("Several AAC sub-formats are available. For details, refer to the Operation Manual."));
  m_message->setText(tr("Message"));
}

} // namespace Ui
