/*
 * Builds the widgets of the save dialog, places them in a two-column grid and gives them their
 * texts. setupUi creates the widgets as children of the dialog, so the dialog deletes them and the
 * form's pointers are valid no longer than it lives. It ends by calling retranslateUi, which
 * writes to those pointers and so may run again after a language change, but not before setupUi.
 */
#include "gui/documentdialogs/SaveAudioFileAsForm.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TPresetBox.h"

#include <QCoreApplication>

namespace Ui {

// Meant for one call per dialog: a second call would create a second set of widgets and overwrite
// the pointers to the first, while Qt refuses a second layout on the same dialog.
void SaveAudioFileAs::setupUi(QDialog* dialog)
{
  // A name the dialog already has is kept, so code or style sheets that look it up by that name go
  // on working.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("SaveAudioFileAs"));
  dialog->resize(660, 217);
  gridLayout = new QGridLayout(dialog);
  m_labFileTitle = new QLabel(dialog);
  m_labFileTitle->setObjectName(QStringLiteral("m_labFileTitle"));
  m_fileTitle = new TFileTitleControl(dialog);
  m_fileTitle->setObjectName(QStringLiteral("m_fileTitle"));
  label_2 = new QLabel(dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  m_folderName = new TFolderNameControl(dialog);
  m_folderName->setObjectName(QStringLiteral("m_folderName"));
  // Set by name at run time, so a misspelt property name still compiles and just has no effect on
  // the control.
  m_folderName->setProperty("m_useShortcuts", true);
  label_3 = new QLabel(dialog);
  label_3->setObjectName(QStringLiteral("label_3"));
  m_presetBox = new TPresetBox(dialog);
  m_presetBox->setObjectName(QStringLiteral("m_presetBox"));
  m_presetBox->setProperty("CanRestoreFactorySettings", false);
  m_presetBox->SetRightIcon(Icon(QStringLiteral("cabinet 16")));
  m_keepSettings = new QCheckBox(dialog);
  m_keepSettings->setObjectName(QStringLiteral("m_keepSettings"));
  m_saveCopy = new QCheckBox(dialog);
  m_saveCopy->setObjectName(QStringLiteral("m_saveCopy"));
  m_infoLine = new QLabel(dialog);
  m_infoLine->setObjectName(QStringLiteral("m_infoLine"));
  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  // A buddy receives the focus when the label's shortcut is pressed, which takes effect once a
  // label text, for instance a translated one, marks a letter with an ampersand.
  m_labFileTitle->setBuddy(m_fileTitle);
  label_2->setBuddy(m_folderName);

  gridLayout->addWidget(m_labFileTitle, 0, 0);
  gridLayout->addWidget(m_fileTitle, 0, 1);
  gridLayout->addWidget(label_2, 1, 0);
  gridLayout->addWidget(m_folderName, 1, 1);
  gridLayout->addWidget(label_3, 2, 0);
  gridLayout->addWidget(m_presetBox, 2, 1);
  gridLayout->addWidget(m_keepSettings, 3, 1);
  gridLayout->addWidget(m_saveCopy, 4, 1);
  // The last two arguments are the row and column span: the information line and the buttons reach
  // across both the label and the field column.
  gridLayout->addWidget(m_infoLine, 5, 0, 1, 2);
  gridLayout->addWidget(m_buttonBox, 6, 0, 1, 2);
  // Each call places its second widget after its first, so the chain has to be written from front
  // to back: name, location, keep option, buttons.
  QWidget::setTabOrder(m_fileTitle, m_folderName);
  QWidget::setTabOrder(m_folderName, m_keepSettings);
  QWidget::setTabOrder(m_keepSettings, m_buttonBox);

  retranslateUi(dialog);
  // Save emits accepted and Cancel emits rejected. Help emits neither, so pressing it does not
  // close the dialog.
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void SaveAudioFileAs::retranslateUi(QDialog* dialog)
{
  // The context must stay "SaveAudioFileAs", because translations are filed under context and
  // source text together; changing either one loses the translation.
  const auto tr = [](const char* text) { return QCoreApplication::translate("SaveAudioFileAs", text); };
  dialog->setWindowTitle(tr("Save Audio File"));
  m_labFileTitle->setText(tr("Name"));
  label_2->setText(tr("Location"));
  label_3->setText(tr("Output Format"));
  m_presetBox->setWhatsThis(tr("Here you can select an existing audio file configuration, or create a new "
                               "one.\n\nSee also <a href=\"preset_system.html\">Preset System</a>"));
  m_keepSettings->setText(tr("Keep This Format for next Time"));
  m_keepSettings->setWhatsThis(tr("If this option is activated, next time you open this dialog box, the same "
                                  "Audio File format will be proposed. This is useful if you want to convert "
                                  "several files successively."));
  m_saveCopy->setText(tr("Save Copy"));
  m_saveCopy->setWhatsThis(tr("When this option is activated, a copy of the open document is saved and the "
                              "document continues to refer to the source file."));
  // QLabel detects the image tag and shows the text as rich text, with the icon taken from the
  // application's resources.
  m_infoLine->setText(tr("<img src=\":/icons/info 16.png\">Info"));
}

} // namespace Ui
