/*
 * Builds a small list dialog on the stack, runs it modally and turns the outcome into an index. OK
 * and activating a row both accept; everything else gives -1.
 */
#include "gui/cd/freedb/PickupList.h"

#include "gui/appkit/TDialog.h"
#include "gui/cd/device/FormObjectNames.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

int PickupList(QWidget* parent, const QString& title, const QStringList& texts, int current,
               const QString& label)
{
  TDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("PickupList"));
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  if (!label.isEmpty())
    layout->addWidget(new QLabel(label, &dialog));
  auto* list = Named(new QListWidget(&dialog), "m_list");
  list->addItems(texts);
  // An index outside the list falls back to the first row: 7 with three texts selects row 0. With
  // no texts there is no row to select, and OK then returns -1 too.
  list->setCurrentRow(current >= 0 && current < texts.size() ? current : 0);
  layout->addWidget(list);
  auto* buttons =
      Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog), "m_buttonBox");
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Activating an entry, for example with a double click, picks it without the OK button.
  QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
  dialog.SetCommonButtonIcons();
  if (dialog.exec() != QDialog::Accepted)
    return -1;
  return list->currentRow();
}
