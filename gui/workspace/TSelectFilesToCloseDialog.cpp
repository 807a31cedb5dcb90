/*
 * Lists the open documents of one file group with check boxes and, once the user confirms, closes
 * those still checked. The constructor stores each file item's key in its row, and CheckedItems
 * reads the keys back both for the button's state and for the closing. The dialog itself closes
 * nothing: LetUserCloseSpecificFileGroupsInFileGroup runs it first and then closes through
 * TProject. Only keys pass between the two steps, so no item pointer is kept while the dialog is
 * up.
 */
#include "gui/workspace/TSelectFilesToCloseDialog.h"

#include "framework/appkit/TDocument.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The constructor writes the key under this role and CheckedItems reads it under the same one; it
// lies in the range Qt leaves to applications, clear of the text and check state roles.
constexpr int kItemKeyRole = Qt::UserRole + 1;

} // namespace

TSelectFilesToCloseDialog::TSelectFilesToCloseDialog(QWidget* parent, const TFileGroup& group)
    : QDialog(parent), m_files(new QListWidget(this))
{
  setObjectName(QStringLiteral("SelectFilesToCloseDialog"));
  setWindowTitle(tr("Select Files to Close"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Files of \"%1\" to close:").arg(group.Title()), this));
  m_files->setObjectName(QStringLiteral("m_files"));
  TProject& project = TProject::Instance();
  for (const QUuid& key : group.items) {
    TFileItem* item = project.FileItemFromKey(key);
    // Unknown keys and items without a document get no row, so four items of which one has no
    // document give three rows.
    if (!item || !item->document)
      continue;
    auto* row = new QListWidgetItem(
        item->document->GetTitle(TDocument::kTitleWithExtension | TDocument::kTitleModifiedMark), m_files);
    row->setToolTip(item->document->GetFileName().qString());
    // Without Qt::ItemIsSelectable a row can be checked but not selected, so the check mark is the
    // only choice shown.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Checked);
    row->setData(kItemKeyRole, key);
  }
  layout->addWidget(m_files, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  m_close = buttons->addButton(tr("Close Files"), QDialogButtonBox::AcceptRole);
  m_close->setObjectName(QStringLiteral("m_closeFiles"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected after the rows are filled and m_close is set: setCheckState on a row already in the
  // list emits itemChanged, and UpdateButton dereferences m_close.
  connect(m_files, &QListWidget::itemChanged, this, &TSelectFilesToCloseDialog::UpdateButton);
  layout->addWidget(buttons);
  // No itemChanged has reached the dialog yet, so this sets the first state: disabled when the
  // list is empty.
  UpdateButton();
}

QList<QUuid> TSelectFilesToCloseDialog::CheckedItems() const
{
  QList<QUuid> keys;
  for (int i = 0; i < m_files->count(); ++i)
    if (m_files->item(i)->checkState() == Qt::Checked)
      keys << m_files->item(i)->data(kItemKeyRole).toUuid();
  return keys;
}

void TSelectFilesToCloseDialog::UpdateButton()
{
  m_close->setEnabled(!CheckedItems().isEmpty());
}

void LetUserCloseSpecificFileGroupsInFileGroup(QWidget* parent, TFileGroup& group,
                                               const std::function<bool(TSelectFilesToCloseDialog&)>& run)
{
  TSelectFilesToCloseDialog dialog(parent, group);
  // A given run replaces the modal loop altogether, and its answer alone decides whether files are
  // closed.
  const bool confirmed = run ? run(dialog) : RunModalDialog(dialog) == QDialog::Accepted;
  if (!confirmed)
    return;
  // The keys are a copy, so closing may change the group during the loop. Each key is looked up
  // again: with A, B and C checked and B gone after A closes, B is skipped and C is still tried,
  // while a false from CloseFileItem(A) leaves B and C alone.
  for (const QUuid& key : dialog.CheckedItems())
    if (TProject::Instance().FileItemFromKey(key) && !TProject::Instance().CloseFileItem(key))
      break;
}
