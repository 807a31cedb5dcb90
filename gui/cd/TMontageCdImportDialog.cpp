/*
 * Lets the user pick one of three import modes and, where the caller shows it, the checksum check.
 * The radio buttons sit in a button group whose ids are the numeric values of ECdImportMode, so
 * Mode and SetMode convert by a plain cast. The constructor builds the buttons first and then
 * selects the given mode through SetMode. The dialog applies nothing itself: the caller reads Mode
 * and VerifyChecksums back from the widgets.
 */
#include "gui/cd/TMontageCdImportDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontageImportCd", text);
}

} // namespace

TMontageCdImportDialog::TMontageCdImportDialog(QWidget* parent, ECdImportMode mode, bool showChecksumOption)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("AudioMontageImportCd"));
  setWindowTitle(Tr("Import Audio Montage"));
  setProperty("WhatsThisButton", QStringLiteral("topRight"));
  resize(255, 185);
  auto* layout = new QVBoxLayout(this);
  auto* what = new QGroupBox(Tr("To be imported"), this);
  what->setObjectName(QStringLiteral("m_what"));
  auto* choices = new QVBoxLayout(what);
  m_choices = new QButtonGroup(this);
  // The position in this array becomes the button id, so the order has to follow the values of
  // ECdImportMode, starting at 0. A new mode needs its entry here at the matching place and a
  // higher bound in the loop below.
  const struct
  {
    const char* name;
    const char* text;
    const char* whatsThis;
  } buttons[] = {
      {"m_standard", QT_TRANSLATE_NOOP("AudioMontageImportCd", "Standard"),
       QT_TRANSLATE_NOOP(
           "AudioMontageImportCd",
           "This option will create a standard CD montage, where the pauses are made of logical "
           "silence.")},
      {"m_audioInPause", QT_TRANSLATE_NOOP("AudioMontageImportCd", "Audio in pauses"),
       QT_TRANSLATE_NOOP(
           "AudioMontageImportCd",
           "This option will create a CD montage where the pauses are made of audio, if available.")},
      {"m_onlyIndexes", QT_TRANSLATE_NOOP("AudioMontageImportCd", "Only indexes"),
       QT_TRANSLATE_NOOP("AudioMontageImportCd",
                         "This option will create an Audio Montage not containing any "
                         "audio files, but recreating all the CD markers.")},
  };
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(Tr(buttons[i].text), what);
    button->setObjectName(QLatin1String(buttons[i].name));
    button->setWhatsThis(Tr(buttons[i].whatsThis));
    // The group tracks the checked id, while the group box owns the button as its parent. The
    // third button, for example, gets id 2 and is read back as ECdImportMode(2).
    m_choices->addButton(button, i);
    choices->addWidget(button);
  }
  m_verifyChecksums = new QCheckBox(Tr("Verify DDP checksums (slow)"), what);
  m_verifyChecksums->setObjectName(QStringLiteral("m_verifyChecksums"));
  m_verifyChecksums->setWhatsThis(Tr(
      "If this option is activated, the DDP files are verified according to the checksum file in the DDP "
      "folder.\n\nIf the folder contains both CRC-32 and MD5 checksum files, only the MD5 checksum file is "
      "checked."));
  // The box is created even when hidden, so VerifyChecksums and SetVerifyChecksums work in either
  // case; hidden, it reports false unless a caller has set it.
  m_verifyChecksums->setVisible(showChecksumOption);
  choices->addWidget(m_verifyChecksums);
  layout->addWidget(what);
  auto* box =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  box->setObjectName(QStringLiteral("m_buttonBox"));
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);
  setWhatsThis(
      Tr("If this option is activated, the DDP files will be verified according to the checksum file "
         "present in the DDP folder.\n\nIf there are both CRC-32 and MD5 checksum files, only the MD5 "
         "checksum will be checked."));
  SetCommonButtonIcons();
  // Has to come after the loop, since SetMode looks the button up in the filled group.
  SetMode(mode);
}

ECdImportMode TMontageCdImportDialog::Mode() const
{
  // checkedId is -1 while no button is checked, which happens when the constructor was given a
  // mode without a button. Audio in pauses is then the answer.
  const int id = m_choices->checkedId();
  return id < 0 ? ECdImportMode::kAudioInPauses : ECdImportMode(id);
}

void TMontageCdImportDialog::SetMode(ECdImportMode mode)
{
  // A mode without a button leaves the selection as it is. Checking one button unchecks the
  // others, as a button group is exclusive by default.
  if (QAbstractButton* button = m_choices->button(int(mode)))
    button->setChecked(true);
}

bool TMontageCdImportDialog::VerifyChecksums() const
{
  return m_verifyChecksums->isChecked();
}

void TMontageCdImportDialog::SetVerifyChecksums(bool verify)
{
  m_verifyChecksums->setChecked(verify);
}
