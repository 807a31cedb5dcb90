/*
 * Asks for a folder and the kind of files wanted, remembers the answer and hands the search to the
 * task list. The dialog is filled from a settings record and changes nothing itself; Chosen reads
 * the controls back, and AddFolderWithDialog stores that result after OK and then searches with
 * it.
 */
#include "gui/batch/TAddFolderDialog.h"

#include "engine/batch/TTaskListModel.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/batch/BatchTasksSettings.h"
#include "model/formats/FormatRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Tr(const char* text)
{
  return QCoreApplication::translate("BatchConvert", text);
}
} // namespace

TAddFolderDialog::TAddFolderDialog(QWidget* parent, const TBatchTasksSettings& settings,
                                   const QString& folder)
    : QDialog(parent)
{
  setObjectName("AddFolderDialog");
  setWindowTitle(Tr("Add Folder"));
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_folder = new TFolderNameControl(this);
  m_folder->setObjectName("m_folder");
  m_folder->SetFolder(folder.isEmpty() ? settings.addFolder : folder);
  form->addRow(Tr("Folder"), m_folder);
  m_subFolders = new QCheckBox(Tr("Include Sub-Folders"), this);
  m_subFolders->setObjectName("m_subFolders");
  m_subFolders->setChecked(settings.subFolders);
  form->addRow(QString(), m_subFolders);
  m_extension = new QComboBox(this);
  m_extension->setObjectName("m_extension");
  // The known extensions come as one string split at "|", where an extension may occur twice:
  // "wav|flac|wav" ends as "flac", "wav".
  QStringList extensions = KnownExtensionsQ().split(QLatin1Char('|'), Qt::SkipEmptyParts);
  extensions.removeDuplicates();
  extensions.sort();
  m_extension->addItems(extensions);
  // In a combo box that is not editable this does nothing for an extension missing from the list,
  // so the first one in sorted order stays chosen.
  m_extension->setCurrentText(settings.extension);
  form->addRow(Tr("Extension"), m_extension);
  m_mask = new QLineEdit(settings.mask, this);
  m_mask->setObjectName("m_mask");
  form->addRow(Tr("Mask"), m_mask);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("m_buttonBox");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_extension, &QComboBox::currentTextChanged, this, &TAddFolderDialog::ShowMaskHint);
  // The extension was set before the signal was connected, so the first hint is set by hand.
  ShowMaskHint();
}

void TAddFolderDialog::ShowMaskHint()
{
  // An empty mask takes the files of the extension.
  m_mask->setPlaceholderText(QStringLiteral("*.") + m_extension->currentText());
}

TBatchTasksSettings TAddFolderDialog::Chosen() const
{
  // Starts from the shared record so that the preview fields, which the dialog does not show, keep
  // their values.
  TBatchTasksSettings chosen = BatchTasksSettings();
  chosen.addFolder = m_folder->GetFolder();
  chosen.subFolders = m_subFolders->isChecked();
  chosen.extension = m_extension->currentText();
  chosen.mask = m_mask->text().trimmed();
  return chosen;
}

bool AddFolderWithDialog(QWidget* owner, TTaskListModel& list, const QString& folder)
{
  TAddFolderDialog dialog(owner, BatchTasksSettings(), folder);
  if (g_modalRunner->RunDialog(dialog) != QDialog::Accepted)
    return false;
  // Remembered before the search, and only after OK; a cancelled dialog leaves the record as it
  // was.
  BatchTasksSettings() = dialog.Chosen();
  const TBatchTasksSettings& chosen = BatchTasksSettings();
  QString path = chosen.addFolder;
  // "/music" becomes "/music/", while a path that already ends with a slash stays as it is.
  if (!path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  TScopedWaitCursor wait;
  list.AddFolder(TFileName(path), chosen.subFolders, chosen.EffectiveMask());
  return true;
}
