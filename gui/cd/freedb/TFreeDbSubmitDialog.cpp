/*
 * Lets the user complete a disc record for submission and judges every edit while it is typed.
 * Each text change runs two slots that read all fields anew: one switches OK, the other the icons
 * beside the fields. Both rest on the validators, so these must be set before the signals are
 * connected and the first texts arrive. The constructor copies the record into the fields; nothing
 * flows back until the caller asks for it with CommitTo after OK.
 */
#include "gui/cd/freedb/TFreeDbSubmitDialog.h"

#include "engine/cd/freedb/CddbProtocol.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/cd/device/FormObjectNames.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("FreeDbSubmitDialog", text);
}

constexpr int kFieldWidth = 200;
constexpr int kYearWidth = 45;
constexpr int kIconSize = 16;

// The edit must already have a validator, as it is used without a null test. The validator takes
// its text and position by reference and may change them, hence the local copies.
bool Acceptable(const QLineEdit* edit)
{
  QString text = edit->text();
  int position = 0;
  return edit->validator()->validate(text, position) == QValidator::Acceptable;
}

QLabel* RightLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}

QLineEdit* Field(const char* name, const QString& placeholder, int width, QWidget* parent)
{
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setFixedWidth(width);
  edit->setPlaceholderText(placeholder);
  return edit;
}

QLabel* IconLabel(const char* name, QWidget* parent)
{
  auto* label = Named(new QLabel(parent), name);
  label->setFixedSize(kIconSize, kIconSize);
  return label;
}

// An empty field shows no icon at all, so the form does not open full of warnings; only typed text
// is marked good or bad.
void ShowCheck(QLabel* icon, bool empty, bool good)
{
  if (empty)
    icon->clear();
  else
    icon->setPixmap(Pixmap(good ? QStringLiteral("check 16") : QStringLiteral("warning 16")));
}

} // namespace

// The button box must exist before OK is looked up, and the validators, connections and genre list
// before SetTexts runs.
TFreeDbSubmitDialog::TFreeDbSubmitDialog(QWidget* parent, const Cddb::DiscInfo& disc)
    : TDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("FreeDbSubmitDialog"));
  setWindowTitle(Tr("Submit CD information"));
  setSizeGripEnabled(false);
  auto* layout = Named(new QGridLayout(this), "gridLayout");

  auto* submitData = Named(new QGroupBox(this), "m_submitData");
  submitData->setWhatsThis(Tr("Enter CD information here. All fields must be filled out."));
  auto* data = Named(new QGridLayout(submitData), "gridLayout_2");
  m_album = Field("m_album", Tr("Enter an album title"), kFieldWidth, submitData);
  m_artist = Field("m_artist", Tr("Enter an artist"), kFieldWidth, submitData);
  m_genre = Named(new QComboBox(submitData), "m_genre");
  // Editable, so that a category outside the offered list can be shown and typed.
  m_genre->setEditable(true);
  m_genre->setMaxVisibleItems(30);
  m_year = Field("m_year", QString(), kYearWidth, submitData);
  m_albumCheck = IconLabel("m_albumCheck", submitData);
  m_artistCheck = IconLabel("m_artistCheck", submitData);
  m_yearCheck = IconLabel("m_yearCheck", submitData);
  data->addWidget(RightLabel(Tr("Album title"), m_album, submitData), 0, 0);
  data->addWidget(m_album, 0, 1, 1, 3);
  data->addWidget(m_albumCheck, 0, 4);
  data->addWidget(RightLabel(Tr("Artist"), m_artist, submitData), 1, 0);
  data->addWidget(m_artist, 1, 1, 1, 3);
  data->addWidget(m_artistCheck, 1, 4);
  data->addWidget(RightLabel(Tr("Genre"), m_genre, submitData), 2, 0);
  data->addWidget(m_genre, 2, 1);
  data->addWidget(RightLabel(Tr("Year"), m_year, submitData), 2, 2);
  data->addWidget(m_year, 2, 3);
  data->addWidget(m_yearCheck, 2, 4);

  auto* emailData = Named(new QGroupBox(this), "m_emailData");
  emailData->setWhatsThis(
      Tr("Enter your E-Mail address here. It is required to inform you about errors occuring on the FreeDB "
         "servers. Your E-Mail address is not stored by Vantorell or FreeDB."));
  auto* mail = Named(new QGridLayout(emailData), "gridLayout_3");
  auto* why = new QLabel(Tr("Your E-Mail address is required to report submission errors."), emailData);
  why->setWordWrap(true);
  m_email = Field("m_email", Tr("Enter your E-Mail address"), kFieldWidth, emailData);
  m_email2 = Field("m_email2", Tr("Confirm your E-Mail address"), kFieldWidth, emailData);
  m_emailCheck = IconLabel("m_emailCheck", emailData);
  m_emailCheck2 = IconLabel("m_emailCheck2", emailData);
  mail->addWidget(why, 0, 1, 1, 2);
  mail->addWidget(RightLabel(Tr("E-Mail"), m_email, emailData), 1, 0);
  mail->addWidget(m_email, 1, 1);
  mail->addWidget(m_emailCheck, 1, 2);
  mail->addWidget(m_email2, 2, 1);
  mail->addWidget(m_emailCheck2, 2, 2);

  m_buttonBox = Named(
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this),
      "m_buttonBox");
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(submitData, 0, 0);
  layout->addWidget(emailData, 1, 0);
  layout->addWidget(m_buttonBox, 2, 0);
  // Each call continues from the widget where the previous one ended; in another order the chain
  // would break.
  setTabOrder(m_album, m_artist);
  setTabOrder(m_artist, m_genre);
  setTabOrder(m_genre, m_year);
  setTabOrder(m_year, m_email);
  setTabOrder(m_email, m_email2);
  setTabOrder(m_email2, m_buttonBox);

  // Filled before SetTexts: adding to an empty combo box selects its first item, which would
  // otherwise replace the record's category.
  m_genre->addItems(Cddb::Categories());
  OkButton()->setEnabled(false);
  // Any text of up to 235 characters, the same limit the track names have.
  const QRegExp title(QStringLiteral(".{0,235}"));
  const QRegExp email(QString::fromLatin1(Cddb::kEmailPattern));
  m_album->setValidator(new QRegExpValidator(title, m_album));
  m_artist->setValidator(new QRegExpValidator(title, m_artist));
  // Four digits, the first not 0: "1987" is accepted, "198" is still incomplete and "0987" cannot
  // be typed.
  m_year->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[1-9][0-9]{3,3}$")), m_year));
  m_email->setValidator(new QRegExpValidator(email, m_email));
  m_email2->setValidator(new QRegExpValidator(email, m_email2));
  // Both slots hang on every edit because the state of one field can depend on another, as with
  // the two mail addresses.
  for (QLineEdit* edit : {m_album, m_artist, m_year, m_email, m_email2}) {
    connect(edit, &QLineEdit::textChanged, this, &TFreeDbSubmitDialog::_EnableOkButton);
    connect(edit, &QLineEdit::textChanged, this, &TFreeDbSubmitDialog::_SwitchIcon);
  }
  SetTexts(disc);

  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // Ties the window to the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* TFreeDbSubmitDialog::OkButton() const
{
  return m_buttonBox->button(QDialogButtonBox::Ok);
}

// Text set from code is not held back by a validator. A title of 300 characters from the record
// therefore appears in full, with a warning icon and OK disabled until it is shortened.
void TFreeDbSubmitDialog::SetTexts(const Cddb::DiscInfo& disc)
{
  m_album->setText(disc.title);
  m_artist->setText(disc.artist);
  // Year 0 means none and leaves the field empty. The pattern does not accept an empty year, so OK
  // waits for one.
  m_year->setText(disc.year != 0 ? QString::number(disc.year) : QString());
  m_genre->setEditText(disc.category);
  // The addresses do not come from the record, so they have to be entered each time the dialog
  // opens.
  m_email->clear();
  m_email2->clear();
  // The slots run for a text that did not change too, so that icons and OK
  // show the values the dialog opened with.
  _EnableOkButton({});
  _SwitchIcon({});
}

// Meant for after OK, when the year is known to be four digits; an empty year would be stored as
// 0.
void TFreeDbSubmitDialog::CommitTo(Cddb::DiscInfo& disc) const
{
  disc.title = m_album->text();
  disc.artist = m_artist->text();
  disc.year = m_year->text().toInt();
  disc.category = m_genre->currentText();
  disc.email = m_email->text();
  // The index follows the text only for a listed category, compared with its exact case. For any
  // other text the record keeps its earlier index beside the new category.
  const int index = Cddb::Categories().indexOf(disc.category);
  if (index >= 0)
    disc.categoryIndex = index;
}

// The changed text is ignored, since the decision needs all five edits: each must satisfy its
// validator and the two addresses must be identical.
void TFreeDbSubmitDialog::_EnableOkButton(const QString&)
{
  bool ok = m_email->text() == m_email2->text();
  for (const QLineEdit* edit : {m_album, m_artist, m_year, m_email, m_email2})
    ok = ok && Acceptable(edit);
  OkButton()->setEnabled(ok);
}

void TFreeDbSubmitDialog::_SwitchIcon(const QString&)
{
  ShowCheck(m_albumCheck, m_album->text().isEmpty(), Acceptable(m_album));
  ShowCheck(m_artistCheck, m_artist->text().isEmpty(), Acceptable(m_artist));
  ShowCheck(m_yearCheck, m_year->text().isEmpty(), Acceptable(m_year));
  ShowCheck(m_emailCheck, m_email->text().isEmpty(), Acceptable(m_email));
  // The second address needs more than a valid form: it must equal the first. Editing the first
  // one later therefore turns this icon to a warning as well.
  ShowCheck(m_emailCheck2, m_email2->text().isEmpty(),
            Acceptable(m_email2) && m_email2->text() == m_email->text());
}
