/*
 * Builds a small form with two gain fields above a button row, and wraps it in a dialog that hands
 * the gains in and out. setupUi has to run first, since it creates the widgets that the rest of
 * the constructor and the getters use.
 */
#include "gui/waveview/TPasteMixDialog.h"

#include "gui/widgets/TAudioLevelEditControl.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

// The widgets are children of the dialog and are deleted with it; the members only point to them.
// formLayout starts without a parent and gets one when it is added to the grid.
void Ui::PasteMix::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("PasteMix"));
  dialog->resize(343, 126);
  dialog->setSizeGripEnabled(false);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  formLayout = new QFormLayout();
  formLayout->setObjectName(QStringLiteral("formLayout"));
  formLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Label and edit are references to the members, so each call fills in the pointers that the
  // other methods use.
  auto addRow = [&](const char* labelName, QLabel*& label, const char* editName,
                    TAudioLevelEditControl*& edit) {
    label = new QLabel(dialog);
    label->setObjectName(QString::fromLatin1(labelName));
    edit = new TAudioLevelEditControl(dialog);
    edit->setObjectName(QString::fromLatin1(editName));
    // As linear gain this runs from 0.001 to about 251.
    edit->SetMinMax(-60.0, 48.0); // dB
    label->setBuddy(edit);
    formLayout->addRow(label, edit);
  };
  addRow("m_2000", m_2000, "m_mixClipboard", m_mixClipboard);
  addRow("m_2001", m_2001, "m_mixDest", m_mixDest);
  gridLayout->addLayout(formLayout, 0, 0);

  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  gridLayout->addWidget(m_buttonBox, 1, 0);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Comes last because it sets texts on widgets that must already exist.
  retranslateUi(dialog);
}

void Ui::PasteMix::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(QCoreApplication::translate("PasteMix", "Mix"));
  m_2000->setText(QCoreApplication::translate("PasteMix", "Clipboard Gain"));
  m_mixClipboard->setWhatsThis(QCoreApplication::translate(
      "PasteMix",
      "Specify the gain to apply to the copy of the audio contained in the clipboard, before mixing it."));
  m_2001->setText(QCoreApplication::translate("PasteMix", "Destination Gain"));
  m_mixDest->setWhatsThis(QCoreApplication::translate(
      "PasteMix", "Specify the gain to apply to the audio destination, for mixing."));
}

TPasteMixDialog::TPasteMixDialog(QWidget* parent, double clipboardGain, double destinationGain)
    : TDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // Measured after the texts and icons are in place, as they affect the size hint. Only the height
  // is fixed; the width can still change.
  setFixedHeight(sizeHint().height());
  m_mixClipboard->SetGain(clipboardGain);
  m_mixDest->SetGain(destinationGain);
}

// Reads the field as it stands, even after Cancel, so the caller has to check the dialog's result
// first.
double TPasteMixDialog::ClipboardGain() const
{
  return m_mixClipboard->GetGain();
}

double TPasteMixDialog::DestinationGain() const
{
  return m_mixDest->GetGain();
}
