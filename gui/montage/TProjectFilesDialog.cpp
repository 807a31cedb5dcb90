/*
 * Shows documents as a list of ticked rows and gives back those still ticked. Row numbers are also
 * the indexes into m_documents, so the list must not be sorted or change its rows. Bare pointers
 * are kept, so the caller must keep the documents alive until it is done with Chosen.
 */
#include "gui/montage/TProjectFilesDialog.h"

#include "framework/appkit/TDocument.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

TProjectFilesDialog::TProjectFilesDialog(QWidget* parent, const QList<TDocument*>& documents)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_documents(documents)
{
  setObjectName(QStringLiteral("ProjectFiles"));
  setWindowTitle(QCoreApplication::translate("ProjectFiles", "Select Files"));
  setSizeGripEnabled(true);
  resize(420, 360);
  auto* layout = new QVBoxLayout(this);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("m_list"));
  for (const TDocument* document : documents) {
    auto* item = new QListWidgetItem(document->GetTitle(TDocument::kTitleWithExtension), m_list);
    item->setToolTip(document->GetFileName().qString());
    // The row has a box to tick only because a check state is set.
    item->setCheckState(Qt::Checked);
  }
  layout->addWidget(m_list);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetCommonButtonIcons();
}

// Reads the boxes whichever button closed the dialog; the caller has to check for Cancel itself.
QList<TDocument*> TProjectFilesDialog::Chosen() const
{
  QList<TDocument*> chosen;
  for (int row = 0; row < m_list->count(); ++row)
    if (m_list->item(row)->checkState() == Qt::Checked)
      chosen << m_documents.value(row);
  return chosen;
}
