// The "FTP Settings" dialog: what it shows and what OK hands back (the
// feed file name normalised, the password kept for the session only), and
// EditFtpSettings with complete and incomplete settings.
#include "gui/appkit/ModalRunner.h"
#include "gui/podcast/TFtpDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The widget is shown and its events processed before the grab, so that the picture has its final
// layout. It stays visible afterwards, and the test goes on clicking in it.
void SaveScreenshot(QWidget& widget, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  widget.show();
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// Fills in enough for EditFtpSettings to answer true without a dialog; the remaining fields keep
// their defaults.
TFtpConfig Complete()
{
  TFtpConfig settings;
  settings.host = "ftp.example.org";
  settings.userName = "me";
  settings.password = "pw";
  settings.webSite = "example.org/feeds";
  return settings;
}

TEST(FtpDialog, TypedFieldsComeBackNormalisedAndThePasswordIsKeptForTheSessionOnly)
{
  // The passwords are kept outside the dialog and the settings, so one left from earlier could
  // reach this test; the call at the end does the same for later tests.
  FtpPasswords::ForgetAll();
  TFtpConfig settings;
  TScriptedModalRunner runner;
  // The runner calls this in place of a user at the modal dialog. A failed ASSERT leaves only the
  // lambda, not the test.
  runner.onDialog = [](QDialog& dialog) {
    auto* ftp = qobject_cast<TFtpDialog*>(&dialog);
    ASSERT_TRUE(ftp);
    EXPECT_EQ(ftp->windowTitle(), "FTP Settings");
    EXPECT_EQ(ftp->m_ftpPath->text(), "Podcast.xml");
    EXPECT_TRUE(ftp->m_ftpPassiveMode->isChecked());
    EXPECT_EQ(ftp->m_ftpPassword->echoMode(), QLineEdit::Password);
    QTest::keyClicks(ftp->m_ftpHost, "ftp://ftp.example.org/");
    QTest::keyClicks(ftp->m_ftpUsername, "me");
    QTest::keyClicks(ftp->m_ftpPassword, "s3cret");
    // The field starts with "Podcast.xml", and keyClicks would add to that text instead of
    // replacing it.
    ftp->m_ftpPath->clear();
    QTest::keyClicks(ftp->m_ftpPath, "my feeds\\show 1.xml");
    QTest::keyClicks(ftp->m_ftpAssUrl, "example.org/feeds/");
    QTest::mouseClick(ftp->m_ftpPassiveMode, Qt::LeftButton);
    SaveScreenshot(*ftp, "podcast-ftp-settings.png");
    QTest::mouseClick(ftp->m_buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
  };
  ASSERT_TRUE(EditFtpSettings(nullptr, settings, true));
  // The host comes back exactly as typed, scheme and slash included, and in that form is the key,
  // with the user name, under which the password is found.
  EXPECT_EQ(settings.host, "ftp://ftp.example.org/");
  // Blanks become underscores and the backslash a slash.
  EXPECT_EQ(settings.feedFileName, "my_feeds/show_1.xml");
  EXPECT_FALSE(settings.passiveMode);
  EXPECT_EQ(settings.password, "s3cret");
  EXPECT_EQ(FtpPasswords::Find("ftp://ftp.example.org/", "me"), "s3cret");
  FtpPasswords::ForgetAll();
}

TEST(FtpDialog, CompleteSettingsNeedNoDialogAndCancelOrIncompleteOnesAnswerFalse)
{
  // Without an onDialog handler the runner counts the dialog and leaves it cancelled.
  TScriptedModalRunner runner;
  TFtpConfig complete = Complete();
  EXPECT_TRUE(EditFtpSettings(nullptr, complete, true));
  EXPECT_EQ(runner.dialogs, 0);

  TFtpConfig incomplete = Complete();
  // One empty field, here the password, is enough to bring up the dialog.
  incomplete.password.clear();
  EXPECT_FALSE(EditFtpSettings(nullptr, incomplete, true)) << "cancelled";
  EXPECT_EQ(runner.dialogs, 1);
  // Accepts without filling anything in, so the password is still empty: the answer is false when
  // completeness is required and true when it is not.
  runner.onDialog = [](QDialog& dialog) { dialog.accept(); };
  EXPECT_FALSE(EditFtpSettings(nullptr, incomplete, true)) << "still incomplete";
  EXPECT_TRUE(EditFtpSettings(nullptr, incomplete, false)) << "completeness not asked";
}

} // namespace
