/*
 * Runs the dialog's search over folders made below m_root and checks which files become
 * candidates, which of them is chosen and what the user is told. _SearchAll works on the selected
 * rows and the folder in m_searchPath, so both have to be right before it is called. It returns
 * only when the search is over, which lets a test read m_links straight afterwards, but the events
 * of the window go on in the meantime.
 */
#include "foundation/testkit/TPermissionsApply.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/missingfiles/tests/MissingFilesFixture.h"
#include "model/medialinks/MontageSamplePatternHook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <sys/stat.h>

using EMark = TMissingFileDialog::EFileMark;

namespace {

// Cuts the root and the "/" behind it from each candidate: with root "/r", "/r/new/a.wav" becomes
// "new/a.wav". The candidates have to lie below the root.
QStringList Names(const TMediaFileLink& link, const QString& root)
{
  QStringList names;
  for (const TMediaFileInfo& candidate : link.candidates)
    names << candidate.fileName.qString().mid(root.size() + 1);
  return names;
}

} // namespace

TEST_F(MissingFilesTest, TheSearchFindsMovedFilesByNameAndTellsWhenItFindsNothingMore)
{
  Missing("/old/Song/take 1.wav", 2, 44100);
  Missing("/old/Other/take 1.wav", 2, 44100); // the same name in another folder
  Missing("/old/voice.wav", 1, 48000);
  Missing("/old/deleted.wav", 2, 44100);
  Wave("new/Song/take 1.wav", 2, 44100);
  Wave("new/Archive/Take 1.WAV", 1, 44100); // same name, other case, other channels
  Wave("new/deep/er/voice.wav", 1, 48000);
  // A link back to an upper folder; a walk that followed it would meet the same files again under
  // ever longer paths.
  ASSERT_TRUE(QFile::link(m_root + "/new", m_root + "/new/deep/er/loop"));
  TMissingFileDialog& dialog = Dialog();
  dialog.m_searchPath->SetFolder(m_root + "/new");
  dialog._SelectAll();
  {
    TScopedScriptedMessages script;
    dialog._SearchAll();
    EXPECT_TRUE(script->Shown().isEmpty())
        << "hits: nothing to tell " << script->Shown().join("; ").toStdString();
  }
  // Rows 0 and 1 expect the same file name, so both get both hits, whatever their old folder was.
  // Archive comes before Song, which puts the stereo file at index 1.
  for (int row : {0, 1}) {
    EXPECT_EQ(Names(m_links[row], m_root), (QStringList{"new/Archive/Take 1.WAV", "new/Song/take 1.wav"}))
        << row;
    EXPECT_EQ(m_links[row].chosen, 1) << "only the stereo file fits";
    EXPECT_EQ(Mark(row), EMark::kResolved);
  }
  EXPECT_EQ(Names(m_links[2], m_root), QStringList{"new/deep/er/voice.wav"});
  EXPECT_EQ(Mark(2), EMark::kResolved);
  EXPECT_EQ(Mark(3), EMark::kNoCandidates);

  {
    TScopedScriptedMessages script;
    // The hits are the ones already listed, so nothing is added and the message says "more"; row 3
    // alone, which has no candidate, gets the other wording below.
    script->Expect(EMessageKind::kAutoCloseInfo, "Nothing more was found");
    dialog._SearchAll();
    EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join("; ").toStdString();
    EXPECT_EQ(script->PendingSteps(), 0);
  }
  EXPECT_EQ(m_links[0].candidates.size(), 2u) << "nothing is listed twice";

  SelectMissingRows({3});
  ASSERT_TRUE(QDir().mkpath(m_root + "/empty"));
  dialog.m_searchPath->SetFolder(m_root + "/empty");
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kAutoCloseInfo, "Nothing was found");
  dialog._SearchAll();
  EXPECT_EQ(script->PendingSteps(), 0);
}

TEST_F(MissingFilesTest, ASearchThatFindsASecondFittingFileTakesTheChoiceBackToTheUser)
{
  Missing("/old/a.wav", 2, 44100);
  const QString first = Wave("one/a.wav", 2, 44100);
  m_links[0].candidates.push_back(
      TMediaFileInfo(TFileName(first), EMediaType::kAudio, TSamplePattern(0, 2, true, 44100)));
  m_links[0].chosen = 0;
  Wave("two/a.wav", 2, 44100);
  TMissingFileDialog& dialog = Dialog();
  dialog.m_searchPath->SetFolder(m_root);
  TScopedScriptedMessages script;
  // The walk meets one/a.wav again without listing it twice and adds two/a.wav; with two fitting
  // files the earlier choice of 0 is withdrawn.
  dialog._SearchAll();
  EXPECT_EQ(m_links[0].candidates.size(), 2u);
  EXPECT_EQ(m_links[0].chosen, -1);
  EXPECT_EQ(Mark(0), EMark::kUnresolved);
}

TEST_F(MissingFilesTest, ASearchInAFolderThatIsNotThereIsRefused)
{
  Missing("/old/a.wav");
  TMissingFileDialog& dialog = Dialog();
  dialog.show();
  dialog.m_searchPath->SetFolder(m_root + "/no such folder");
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kExclam, "Please select a valid file path.");
  dialog._SearchAll();
  EXPECT_EQ(script->PendingSteps(), 0);
  // Asks the dialog and not the application for the focus, so the check also holds in a window
  // that is not active.
  EXPECT_EQ(dialog.focusWidget(), dialog.m_searchPath->LineEdit());
}

TEST_F(MissingFilesTest, AFolderTheSearchMayNotReadIsNamedAndTheRestIsSearched)
{
  Missing("/old/a.wav");
  Wave("1/a.wav", 2, 44100);
  Wave("2 locked/a.wav", 2, 44100);
  const QByteArray locked = QFile::encodeName(m_root + "/2 locked");
  ASSERT_EQ(::chmod(locked.constData(), 0), 0);
  TMissingFileDialog& dialog = Dialog();
  dialog.m_searchPath->SetFolder(m_root);
  bool applied = false;
  {
    // The search's thread starts with the capabilities of the thread that makes it.
    TPermissionsApply permissions;
    applied = permissions.IsApplied();
    if (applied) {
      TScopedScriptedMessages script;
      // The expected text stops at the bracket, so the reason that follows the folder's name is
      // left open.
      script->Expect(EMessageKind::kExclam,
                     "These folders could not be read and were not searched:\n" + m_root + "/2 locked (");
      dialog._SearchAll();
      EXPECT_EQ(script->PendingSteps(), 0) << script->Shown().join("; ").toStdString();
      EXPECT_EQ(Names(m_links[0], m_root), QStringList{"1/a.wav"});
    }
  }
  ::chmod(locked.constData(), 0755);
  // Stands after the chmod because GTEST_SKIP returns from the test, which would leave the folder
  // locked.
  if (!applied)
    GTEST_SKIP() << "the super-user's capabilities could not be given up, so nothing is unreadable";
}

namespace {

// A reader of montage headers that holds the search on its second file
// until the test lets it go, so that the search lasts while the window is
// watched.
class THeldReader : public IMontageSamplePatternHook
{
public:
  bool ReadSamplePatternFromFile(const TFileName& name, TSamplePattern& pattern) override
  {
    // Only the file titled "b" waits, for at most 30 seconds, so a window that never appears fails
    // the test instead of hanging it; held stays false then.
    if (name.GetTitleQ() == "b")
      held = release.tryAcquire(1, 30000);
    pattern = TSamplePattern(0, 2, true, 44100);
    return true;
  }
  QSemaphore release;
  // Written on the search's thread and read by the test, hence atomic.
  std::atomic<bool> held{false};
};

} // namespace

TEST_F(MissingFilesTest, TheWindowKeepsRunningWhileTheSearchWalksAndStopKeepsTheHitsFoundSoFar)
{
  for (const char* name : {"a.mon", "b.mon", "c.mon"})
    Missing(QString("/old/") + name);
  for (const char* relative : {"1/a.mon", "2/b.mon", "3/c.mon"})
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_root + "/" + relative, "SonmiraAudioMontage7"));
  THeldReader reader;
  TScopedService scoped(g_montageSamplePatterns, &reader);
  TMissingFileDialog& dialog = Dialog();
  dialog.show();
  dialog.m_searchPath->SetFolder(m_root);
  dialog._SelectAll();

  // Runs on the main thread while the walk is held on its worker.
  QString shownText;
  bool sawProgress = false;
  QTimer watcher;
  watcher.setInterval(20);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* progress = qobject_cast<TProgressDialog*>(QApplication::activeModalWidget());
    // The window is of use only once its text speaks of a hit, which means a.mon is in and the
    // walk has moved on towards b.mon; sawProgress keeps later ticks from clicking again.
    if (!progress || !progress->isVisible() || sawProgress || !progress->Text(0).contains("hit"))
      return;
    sawProgress = true;
    shownText = progress->Text(0);
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(progress->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/missing-files-search.png"));
    // Stop has to come before the release: the other way round the walk could reach c.mon before
    // it hears of the stop.
    progress->StopButton()->click();
    reader.release.release();
  });
  watcher.start();
  TScopedScriptedMessages script;
  dialog._SearchAll();
  watcher.stop();

  EXPECT_TRUE(sawProgress) << "the progress window appeared and the window's events ran";
  EXPECT_TRUE(reader.held) << "the walk waited for the window, not the other way round";
  EXPECT_EQ(shownText, "1 hit so far / " + QDir::toNativeSeparators(m_root + "/2"));
  EXPECT_EQ(Names(m_links[0], m_root), QStringList{"1/a.mon"});
  EXPECT_EQ(Names(m_links[1], m_root), QStringList{"2/b.mon"}) << "the file in hand when Stop came";
  EXPECT_TRUE(m_links[2].candidates.empty()) << "the walk ended there";
  EXPECT_TRUE(script->Shown().isEmpty());
}
