/*
 * Checks plug-in scanning from the running program's side: what its start has left in the
 * registry, the scan lists and the cache folder, and how a scan's questions and progress window
 * come up for a user. The first test only reads what the start produced and runs no scan of its
 * own. The other two drive TPluginScanDialogs directly, one with a scripted runner that answers
 * the boxes, one with a made-up progress source. No plug-in has to crash or hang for them.
 */
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/plugins/scan/PluginCache.h"
#include "engine/plugins/scan/PluginScanLists.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/plugins/PluginScanDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace TRunningProgram;

namespace {

// Saves a picture of a window for a person to look at.
void SaveShot(QWidget& window, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// Presses the box's button of the text.
void Press(QDialog& dialog, const QString& text)
{
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == text) {
      button->click();
      return;
    }
  }
  // Reached when no button has exactly this text. The failure is not fatal, so the caller carries
  // on with the box unanswered.
  ADD_FAILURE() << "no button " << text.toStdString();
}

} // namespace

TEST(PluginScan, TheProgramStartsWithThePluginsOfItsFoldersRegistered)
{
  ASSERT_TRUE(GetAudioEngine());
  const TPluginRegistry& registry = GetAudioEngine()->GetRegistry();
  // Questioned by the checker program at this start.
  EXPECT_TRUE(registry.Contains("[fixplain/7/1002]"));
  EXPECT_TRUE(registry.Contains("[shell member a/7/2001]"));
  EXPECT_TRUE(registry.Contains("[shell member l/7/2012]"));
  EXPECT_TRUE(registry.Contains("{30313233-3435-3637-3839-3A3B3C3D3E3F}"));
  EXPECT_FALSE(registry.Contains("[fixinstrument/7/1005]"));
  // The built-ins, after them.
  EXPECT_TRUE(registry.Contains("[resampler/1]"));
  EXPECT_TRUE(registry.Contains("[vivu dedozi/1]"));

  const QString extra = qEnvironmentVariable("SONMIRA_EXTRA_QBX_FOLDER");
  EXPECT_TRUE(PluginScanLists::SearchedFolders().contains(extra));
  EXPECT_TRUE(PluginScanLists::NonPluginFiles().contains(extra + QStringLiteral("/FixInstrument.qbx")));
  const TFileName root(TAppSettings::GetRootPath(TAppSettings::kActive));
  EXPECT_TRUE(QFileInfo::exists(PluginCache::GetPluginCacheFile(root).qString()));
  // No slash is put before "Cache", so this path relies on root ending in one.
  EXPECT_FALSE(QFileInfo::exists(root.qString() + QStringLiteral("Cache/try.txt")));
}

TEST(PluginScan, TheQuestionsAboutAPluginAreAskedInBoxes)
{
  TPluginScanDialogs dialogs;
  TScriptedModalRunner runner;
  QString shown;
  runner.onDialog = [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    // A failed assertion here leaves the lambda only, not the test around it.
    ASSERT_TRUE(box);
    shown = box->text();
    if (shown.contains(QLatin1String("caused a crash"))) {
      SaveShot(dialog, "plugin-scan-crashed.png");
      Press(dialog, QStringLiteral("OK"));
    } else {
      SaveShot(dialog, "plugin-scan-not-responding.png");
      Press(dialog, QStringLiteral("Skip"));
    }
  };
  EXPECT_TRUE(dialogs.AskIgnoreCrashedPlugin(QStringLiteral("/home/user/.qbx/Crashy.qbx")));
  // Each box overwrites shown, so its text has to be checked before the next question is asked.
  EXPECT_TRUE(shown.contains(QLatin1String("/home/user/.qbx/Crashy.qbx")));
  EXPECT_FALSE(shown.contains(QLatin1String("$APP_NAME$")));
  // Skip must come back as false, just as OK on the crash box came back as true.
  EXPECT_FALSE(dialogs.AskWaitForPlugin(QStringLiteral("Slow.qbx")));
  EXPECT_TRUE(shown.contains(QLatin1String("Slow.qbx")));
  EXPECT_EQ(runner.dialogs, 2);
}

TEST(PluginScan, TheProgressWindowShowsThePluginBeingChecked)
{
  // A scan that takes its time until its window has been seen.
  class TSlowSource : public IPluginScanProgressSource
  {
  public:
    bool Poll(TPluginScanProgress& progress) override
    {
      progress.text = QStringLiteral("/home/user/.qbx/Reverb.qbx");
      progress.counter = 3;
      progress.total = 8;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only polls that find the window visible count. With one such window the first three
        // sightings raise m_seen to 3, and the fourth makes it 4 and takes the picture.
        if (auto* dialog = qobject_cast<TProgressDialog*>(window);
            dialog && dialog->isVisible() && ++m_seen > 3) {
          SaveShot(*dialog, "plugin-scan-progress.png");
          m_title = dialog->windowTitle();
          return false;
        }
      }
      // The 400th poll returns false, so a window that never shows ends the scan with an empty
      // m_title and a failed comparison, not an endless wait.
      return ++m_polls < 400;
    }
    int m_seen = 0;
    int m_polls = 0;
    QString m_title;
  } source;
  TPluginScanDialogs dialogs;
  dialogs.RunWithProgress(source, 0);
  EXPECT_EQ(source.m_title, QStringLiteral("Checking Plug-ins"));
}
