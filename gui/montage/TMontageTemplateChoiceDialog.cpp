#include "gui/montage/TMontageTemplateChoiceDialog.h"

#include "framework/appkit/TTemplateHelper.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TMontageTemplateChoiceDialog::TMontageTemplateChoiceDialog(QWidget* parent, const TTemplateHelper& templates)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_templates(templates)
{
  setObjectName(QStringLiteral("MontageTemplateChoice"));
  setWindowTitle(QCoreApplication::translate("MontageTemplateChoice", "Audio Montage Template"));
  setSizeGripEnabled(true);
  resize(380, 320);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QCoreApplication::translate("MontageTemplateChoice", "Start the new Audio Montage from:"), this));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("m_list"));
  new QListWidgetItem(QCoreApplication::translate("MontageTemplateChoice", "No Template"), m_list);
  for (const QString& name : templates.TemplateNames()) {
    auto* item = new QListWidgetItem(name, m_list);
    item->setData(Qt::UserRole, name);
  }
  m_list->setCurrentRow(0);
  layout->addWidget(m_list);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  SetCommonButtonIcons();
}

TFileName TMontageTemplateChoiceDialog::ChosenTemplate() const
{
  const QListWidgetItem* item = m_list->currentItem();
  const QString name = item ? item->data(Qt::UserRole).toString() : QString();
  return name.isEmpty() ? TFileName() : m_templates.TemplateFile(name);
}
