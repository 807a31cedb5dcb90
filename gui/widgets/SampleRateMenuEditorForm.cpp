/*
 * Builds the widgets and layouts of the sample-rate menu dialog and publishes them through the
 * form's pointers. Ok and Cancel are wired here; the add, remove, new and Help buttons get no
 * connection, so the code using the form has to handle them.
 */
#include "gui/widgets/SampleRateMenuEditorForm.h"

#include <QIcon>

namespace {

QListWidget* RateList(QDialog* dialog, const char* name)
{
  auto* list = new QListWidget(dialog);
  list->setObjectName(QString::fromLatin1(name));
  // Rows cannot be edited in place.
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setProperty("showDropIndicator", false);
  return list;
}

QToolButton* Button(QDialog* dialog, const char* name, const QString& toolTip, const QString& icon)
{
  auto* button = new QToolButton(dialog);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(toolTip);
  button->setIcon(QIcon(icon));
  return button;
}

} // namespace

void Ui::SampleRateMenuEditor::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("SampleRateMenuEditor"));
  // QDialog::tr looks the texts up in the translation context "QDialog", not under the form's
  // name.
  dialog->setWindowTitle(QDialog::tr("Customize Sample Rate Menu"));
  dialog->resize(342, 431);
  dialog->setSizeGripEnabled(true);

  label = new QLabel(QDialog::tr("<b>Common Sample Rates</b>"), dialog);
  label->setObjectName(QStringLiteral("label"));
  m_unusedList = RateList(dialog, "m_unusedList");
  // The column layouts have no parent yet; addLayout() below hands them to the outer layouts.
  auto* left = new QVBoxLayout;
  left->addWidget(label);
  left->addWidget(m_unusedList);

  m_add = Button(dialog, "m_add", QDialog::tr("Add Common Sample Rate to Menu"),
                 QStringLiteral(":/icons/arrow_act_right 16.png"));
  m_remove = Button(dialog, "m_remove", QDialog::tr("Remove Sample Rate from Menu"),
                    QStringLiteral(":/icons/arrow_act_left 16.png"));
  m_new =
      Button(dialog, "m_new", QDialog::tr("Add Custom Sample Rate"), QStringLiteral(":/icons/plus 16.png"));
  auto* middle = new QVBoxLayout;
  // Equal stretches above and below keep the buttons vertically centred between the two lists.
  middle->addStretch();
  middle->addWidget(m_add);
  middle->addWidget(m_remove);
  middle->addSpacing(10);
  middle->addWidget(m_new);
  middle->addStretch();

  label_2 = new QLabel(QDialog::tr("<b>Sample Rate Menu</b>"), dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  m_userList = RateList(dialog, "m_userList");
  auto* right = new QVBoxLayout;
  right->addWidget(label_2);
  right->addWidget(m_userList);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);

  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Horizontal, dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  // Ok and Cancel end the dialog with Accepted or Rejected, the result a modal run returns.
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

  // Constructing the layout on the dialog installs it as the dialog's top-level layout.
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(columns);
  layout->addWidget(m_buttonBox);
}
