/*
 * Runs the dialog in which a podcast's FTP settings are edited, and the modal call around it. The
 * dialog edits m_copy, its own copy: Show writes that copy into the fields, and Commit reads the
 * fields back after each edit and once more on OK. The preset box is set up with the same copy, so
 * loading a preset ends in Show. EditFtpSettings hands the copy to the caller only after OK, so
 * Cancel leaves the caller's settings as they were.
 */
#include "gui/podcast/TFtpDialog.h"

#include "engine/podcast/PodcastPublishing.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TPresetBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The translations are filed under the context "FtpManager", not under the class name, so a text
// looked up with the dialog's own tr() would not be found there. Without a translation the source
// text comes back.
QString Tr(const char* text)
{
  return QCoreApplication::translate("FtpManager", text);
}

} // namespace

TFtpDialog::TFtpDialog(QWidget* parent, const TFtpConfig& settings) : QDialog(parent), m_copy(settings)
{
  setWindowTitle(Tr("FTP Settings"));
  setSizeGripEnabled(true);
  resize(393, 198);
  auto* grid = new QGridLayout(this);
  auto* form = new QFormLayout();
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Takes the member pointer by reference and fills it, so a field exists only after its row call;
  // the what's-this and echo mode settings have to follow that call.
  auto row = [&](const QString& label, QLineEdit*& edit) {
    edit = new QLineEdit(this);
    // Addresses and paths are long; under large fonts the initial size grows.
    edit->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    auto* text = new QLabel(label, this);
    text->setBuddy(edit);
    form->addRow(text, edit);
  };
  row(Tr("Host"), m_ftpHost);
  m_ftpHost->setWhatsThis(
      Tr("The address of the FTP server the files are uploaded to, such as ftp.example.com."));
  row(Tr("User Name"), m_ftpUsername);
  m_ftpUsername->setWhatsThis(Tr("User name to log into your own FTP site."));
  row(Tr("Password"), m_ftpPassword);
  m_ftpPassword->setEchoMode(QLineEdit::Password);
  m_ftpPassword->setWhatsThis(Tr("The password to your user name."));
  m_ftpPassiveMode = new QCheckBox(Tr("Use Passive Mode"), this);
  m_ftpPassiveMode->setWhatsThis(
      Tr("Leave this activated. Only change it if you experience problems with the FTP connection."));
  form->addRow(QString(), m_ftpPassiveMode);
  row(Tr("Feed File Name (with Path)"), m_ftpPath);
  m_ftpPath->setWhatsThis(
      Tr("The relative path and file name of the podcast on the FTP site (extension .xml). "
         "Both are part of the podcast's public address: with the feed file name "
         "podcasts/show.xml and the associated web site www.example.com/podcasts, the "
         "podcast is published at www.example.com/podcasts/show.xml."));
  row(Tr("Associated Web Site (URL)"), m_ftpAssUrl);
  m_ftpAssUrl->setWhatsThis(Tr("Your own web site address, including the path to the feed."));
  grid->addLayout(form, 0, 0);

  auto* bottom = new QHBoxLayout();
  m_presetBox = new TPresetBox(this);
  m_presetBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_presetBox->Init(this, m_copy, true);
  bottom->addWidget(m_presetBox, 1);
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  bottom->addWidget(m_buttonBox);
  grid->addLayout(bottom, 1, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Loading a preset changes the settings behind the fields, so they are filled again from m_copy.
  connect(m_presetBox, &TPresetBox::SignalLoadedPreset, this, [this] { Show(); });

  // Fills the fields before the edit signals are connected; the first fill therefore cannot start
  // a Commit.
  Show();
  // The copy follows the fields, so that a preset saved from the box holds what they show.
  for (QLineEdit* edit : {m_ftpHost, m_ftpUsername, m_ftpPassword, m_ftpPath, m_ftpAssUrl})
    connect(edit, &QLineEdit::textEdited, this, [this] { Commit(); });
  // Unlike textEdited, which reports typing only, toggled also fires when setChecked changes the
  // box from code. Show has to hold Commit off for that reason.
  connect(m_ftpPassiveMode, &QCheckBox::toggled, this, [this] { Commit(); });
  // Text put into a field by setText emits no textEdited, so OK reads all the fields once more
  // before the caller takes Settings().
  connect(this, &QDialog::accepted, this, [this] { Commit(); });
  m_buttonBox->button(QDialogButtonBox::Ok)->setFocus();
}

// Copies m_copy into the fields with m_showing set. Without the flag, a preset that turns passive
// mode off would make setChecked emit toggled, and Commit would write the previous host, login and
// paths, still in the line edits, over the ones just loaded.
void TFtpDialog::Show()
{
  m_showing = true;
  m_ftpPassiveMode->setChecked(m_copy.passiveMode);
  // Latin-1 maps one byte to one character, so stored bytes come back unchanged when Commit
  // converts the text again.
  m_ftpHost->setText(QString::fromLatin1(m_copy.host));
  m_ftpUsername->setText(QString::fromLatin1(m_copy.userName));
  m_ftpPassword->setText(QString::fromLatin1(m_copy.password));
  m_ftpPath->setText(QString::fromLatin1(m_copy.feedFileName));
  m_ftpAssUrl->setText(QString::fromLatin1(m_copy.webSite));
  m_showing = false;
}

void TFtpDialog::Commit()
{
  if (m_showing)
    return;
  m_copy.passiveMode = m_ftpPassiveMode->isChecked();
  m_copy.host = m_ftpHost->text().toLatin1();
  m_copy.userName = m_ftpUsername->text().toLatin1();
  m_copy.password = m_ftpPassword->text().toLatin1();
  m_copy.webSite = m_ftpAssUrl->text().toLatin1();
  // The normalised name goes into the copy alone. The field keeps what was typed, so the cursor
  // does not jump while the user is still writing the path.
  m_copy.feedFileName = TFtpConfig::NormalisedFeedFileName(m_ftpPath->text().toLatin1());
  // Comes last, when the copy already holds the new values of all the fields.
  m_presetBox->UpdateTitleHL();
}

bool EditFtpSettings(QWidget* parent, TFtpConfig& settings, bool requireComplete)
{
  if (requireComplete && settings.IsComplete())
    return true;
  TFtpDialog dialog(parent, settings);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  // Assigned before the completeness check below, so entries accepted with OK stay in the caller's
  // settings even when the result is false, and the next call starts from them.
  settings = dialog.Settings();
  settings.RememberPassword();
  (void)settings.SaveAsLastUsed();
  if (requireComplete && !settings.IsComplete()) {
    StopMessage(IncompleteFtpSettingsText());
    return false;
  }
  return true;
}
