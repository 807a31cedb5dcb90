/*
 * Builds the file attributes dialog, a two-column table of names and values above a row with the
 * automatic title button and the dialog buttons. setupUi creates everything and then calls
 * retranslateUi, which can run again for another language.
 */
#include "gui/formatdialogs/GenericFileTagsForm.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace Ui {

void GenericFileTags::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("GenericFileTags"));
  dialog->resize(577, 355);
  dialog->setSizeGripEnabled(true);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  m_list = new QTableWidget(dialog);
  m_list->setObjectName(QStringLiteral("m_list"));
  m_list->setColumnCount(2);
  // The header items must exist before horizontalHeaderItem is used below and in retranslateUi, as
  // it returns null for a column without one.
  m_list->setHorizontalHeaderItem(0, new QTableWidgetItem());
  m_list->setHorizontalHeaderItem(1, new QTableWidgetItem());
  m_list->setEditTriggers(QAbstractItemView::AllEditTriggers);
  m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The value column fills the remaining width; only the attribute column follows its contents.
  m_list->horizontalHeader()->setStretchLastSection(true);
  m_list->horizontalHeader()->setHighlightSections(false);
  m_list->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_list->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are not resizable and take their height from the header's minimum section size.
  m_list->verticalHeader()->setDefaultSectionSize(m_list->horizontalHeader()->minimumSectionSize());
  gridLayout->addWidget(m_list, 1, 0, 1, 4);
  // Takes the spare width and pushes the buttons to the right.
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  gridLayout->addItem(horizontalSpacer, 2, 1);
  m_autoTitle = new QToolButton(dialog);
  m_autoTitle->setObjectName(QStringLiteral("m_autoTitle"));
  gridLayout->addWidget(m_autoTitle, 2, 2);
  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setOrientation(Qt::Horizontal);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  gridLayout->addWidget(m_buttonBox, 2, 3);
  QWidget::setTabOrder(m_list, m_buttonBox);

  retranslateUi(dialog);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // The slot is found by name at run time, since QDialog has no _AutoTitle(). The dialog passed in
  // must declare it as a slot; otherwise Qt only logs a warning and the button does nothing.
  QObject::connect(m_autoTitle, SIGNAL(clicked()), dialog, SLOT(_AutoTitle()));
}

void GenericFileTags::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(QCoreApplication::translate("GenericFileTags", "File Attributes"));
  m_list->horizontalHeaderItem(0)->setText(QCoreApplication::translate("GenericFileTags", "Attribute"));
  m_list->horizontalHeaderItem(1)->setText(QCoreApplication::translate("GenericFileTags", "Value"));
  m_list->setWhatsThis(
      QCoreApplication::translate("GenericFileTags", "List of all available tags. Double-click to edit."));
  m_autoTitle->setWhatsThis(QCoreApplication::translate(
      "GenericFileTags", "Causes $APP_NAME$ to set the tags it knows about (e.g. \"file name\")."));
  m_autoTitle->setText(QCoreApplication::translate("GenericFileTags", "Automatic Title"));
}

} // namespace Ui
