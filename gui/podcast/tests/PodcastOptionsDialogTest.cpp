// The "Global Podcast Options" dialog: it shows the options, OK writes
// what the user chose and Cancel nothing, and the offset's field follows
// its group's switch.
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/podcast/TPodcastOptionsDialog.h"
#include "model/podcast/PodcastDates.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Copies the process-wide options when constructed and puts them back when destroyed, whichever
// way the test body is left, so the offset of -5 that the last run stores does not reach a later
// test.
struct TOptionsGuard
{
  TPodcastOptions saved = PodcastOptions();
  ~TOptionsGuard() { PodcastOptions() = saved; }
};

TEST(PodcastOptionsDialog, OkWritesTheChoicesAndCancelOrAnUnchangedOkLeavesTheOptions)
{
  const TOptionsGuard guard;
  // Starts from the defaults, whatever an earlier test left. The offset is set to 2 while its
  // switch stays off, which lets the first run check that a disabled field still shows the stored
  // number.
  PodcastOptions() = TPodcastOptions();
  PodcastOptions().gmt = 2;
  PodcastOptions().htmlEditor = "/usr/bin/editor";
  const TPodcastOptions before = PodcastOptions();
  TScriptedModalRunner runner;
  // The handler has to be in place before the dialog is run, because it does the user's part while
  // the dialog is open. A failed ASSERT inside it leaves the lambda, not the test.
  runner.onDialog = [](QDialog& dialog) {
    auto* options = qobject_cast<TPodcastOptionsDialog*>(&dialog);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->m_pict144->isChecked());
    EXPECT_FALSE(options->m_custTimeOffset->isChecked());
    EXPECT_FALSE(options->m_timeOffset->isEnabled()) << "off with its group";
    EXPECT_EQ(options->m_timeOffset->GetSafeValueInt(), 2) << "but showing the offset";
    EXPECT_EQ(options->m_htmlEditor->text(), "/usr/bin/editor");
    QTest::mouseClick(options->m_buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
  };
  EXPECT_TRUE(RunPodcastOptionsDialog(nullptr, false));
  EXPECT_EQ(PodcastOptions().resizing, before.resizing);
  EXPECT_EQ(PodcastOptions().gmt, before.gmt);
  EXPECT_EQ(PodcastOptions().customGmt, before.customGmt);
  EXPECT_EQ(PodcastOptions().htmlEditor, before.htmlEditor);

  // The choices made here differ from the stored ones, -5 against 2 for example, so that Cancel
  // has something to discard.
  runner.onDialog = [](QDialog& dialog) {
    auto* options = qobject_cast<TPodcastOptionsDialog*>(&dialog);
    QTest::mouseClick(options->m_pictErr, Qt::LeftButton);
    options->m_custTimeOffset->setChecked(true);
    EXPECT_TRUE(options->m_timeOffset->isEnabled());
    options->m_timeOffset->SetInitValueInt(-5);
    options->m_htmlEditor->setText("/opt/html");
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    // The dialog is shown and its pending events are handled before the grab, so the picture has
    // the final layout.
    options->show();
    QApplication::processEvents();
    EXPECT_TRUE(options->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/podcast-options.png"));
    QTest::mouseClick(options->m_buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  };
  EXPECT_FALSE(RunPodcastOptionsDialog(nullptr, false));
  EXPECT_EQ(PodcastOptions().resizing, 0) << "Cancel changes nothing";

  // The second argument is now true, which moves the focus to the editor field. The choices are
  // those of the cancelled run, apart from the editor's path, and this time OK stores them.
  runner.onDialog = [](QDialog& dialog) {
    auto* options = qobject_cast<TPodcastOptionsDialog*>(&dialog);
    EXPECT_TRUE(options->m_htmlEditor->hasFocus()) << "asked for after a failed editor start";
    QTest::mouseClick(options->m_pictErr, Qt::LeftButton);
    options->m_custTimeOffset->setChecked(true);
    options->m_timeOffset->SetInitValueInt(-5);
    QTest::mouseClick(options->m_buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
  };
  EXPECT_TRUE(RunPodcastOptionsDialog(nullptr, true));
  EXPECT_EQ(PodcastOptions().resizing, -1);
  EXPECT_TRUE(PodcastOptions().customGmt);
  EXPECT_EQ(PodcastOptions().gmt, -5);
  // With the custom offset on, -5 hours is appended as a space, the sign, two digits of hours and
  // two of minutes.
  QByteArray suffix;
  AppendGmtOffset(suffix);
  EXPECT_EQ(suffix, " -0500");
}

} // namespace
