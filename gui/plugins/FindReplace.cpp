/*
 * Asks for a search and a replacement text in a modal dialog. The request brings the starting
 * values and takes the user's entries back after OK; otherwise it stays unchanged and the answer
 * is false.
 */
#include "gui/plugins/FindReplace.h"
#include "gui/appkit/ModalRunner.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("FindReplace", text);
}

} // namespace

bool FindReplace(QWidget* parent, TFindReplace& request)
{
  // Lives on the stack and owns its widgets, so the entries must be read before the function
  // returns.
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("TFindReplace"));
  dialog.setWindowTitle(request.title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  auto* find = new QLineEdit(request.find, &dialog);
  find->setObjectName(QStringLiteral("m_find"));
  // An empty replacement starts as a copy of the search text: with "Gate" to find, both fields
  // show "Gate", the second selected for typing over.
  auto* replace = new QLineEdit(request.replace.isEmpty() ? request.find : request.replace, &dialog);
  replace->setObjectName(QStringLiteral("m_replace"));
  replace->selectAll();
  form->addRow(Tr("Find:"), find);
  form->addRow(Tr("Replace with:"), replace);
  layout->addLayout(form);
  auto* matchCase = new QCheckBox(Tr("Match case"), &dialog);
  matchCase->setObjectName(QStringLiteral("m_matchCase"));
  matchCase->setChecked(request.caseSensitivity == Qt::CaseSensitive);
  layout->addWidget(matchCase);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  replace->setFocus();
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  // Taken as typed; an empty search text also reaches the caller.
  request.find = find->text();
  request.replace = replace->text();
  request.caseSensitivity = matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  return true;
}
