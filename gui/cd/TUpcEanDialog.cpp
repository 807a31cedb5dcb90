/*
 * Edits the code in a masked line edit and converts between the hyphenated display and the plain
 * digits the caller keeps. EditUpcEan passes the code in as text, runs the dialog, and takes the
 * result from Code on acceptance.
 */
#include "gui/cd/TUpcEanDialog.h"

#include "gui/appkit/ModalRunner.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("UpcEan", text);
}

constexpr int kEanDigits = 13;

} // namespace

TUpcEanDialog::TUpcEanDialog(QWidget* parent, const QString& code) : TDialog(parent)
{
  setObjectName(QStringLiteral("UpcEan"));
  setWindowTitle(Tr("UPC/EAN code"));
  resize(291, 137);
  auto* grid = new QGridLayout(this);
  auto* label = new QLabel(Tr("If your code only has 12 digits, add 0 at the start"), this);
  label->setObjectName(QStringLiteral("label"));
  grid->addWidget(label, 0, 0, 1, 3);
  grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), 1, 0);
  m_code = new QLineEdit(this);
  m_code->setObjectName(QStringLiteral("m_code"));
  m_code->setMinimumWidth(150);
  m_code->setAlignment(Qt::AlignCenter);
  // "9" demands a digit, "0" allows one, and "_" marks an empty place. The mask has to be set
  // before the text, so that plain digits are spread around the hyphens.
  m_code->setInputMask(QStringLiteral("9-000000-000000;_"));
  m_code->setText(code);
  // An empty code still shows the blanks of the mask, so the cursor is put at the first place for
  // typing.
  if (code.isEmpty())
    m_code->setCursorPosition(0);
  grid->addWidget(m_code, 1, 1);
  grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), 1, 2);
  grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 3, 0, 1, 3);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  SetForcedOpenPosition(1);
  SetStartFocus(m_code);
}

QByteArray TUpcEanDialog::Code() const
{
  // The line edit leaves blanks out of text() but keeps the hyphens. "1-234567-89012" yields the
  // 12 digits 123456789012 and becomes "0123456789012"; other lengths, the empty one included, get
  // no zero.
  QString digits = m_code->text().remove(QLatin1Char('-')).left(kEanDigits);
  if (digits.size() == kEanDigits - 1)
    digits.prepend(QLatin1Char('0'));
  return digits.toLatin1();
}

bool EditUpcEan(QWidget* parent, QByteArray& code)
{
  TUpcEanDialog dialog(parent, QString::fromLatin1(code));
  // Cancelling returns before the assignment, so the caller's code stays as it was.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  code = dialog.Code();
  return true;
}
