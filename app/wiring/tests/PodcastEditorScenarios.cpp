// Podcasts in the running program: one made from an audio file shows its
// editor with the file as its episode, and a podcast file opened, edited in
// its form and saved with Ctrl+S brings the edit back when opened again.
#include "app/wiring/tests/PodcastScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"

#include "gui/podcast/TPodcastView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/podcast/PodcastFile.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastFactory.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>

using namespace TRunningProgram;

TEST(PodcastEditor, APodcastMadeFromTheActiveFileShowsItAsItsEpisode)
{
  const QString audio = NewFolder("podcast-from-file") + "/Interview.wav";
  ASSERT_TRUE(MakeToneFile(audio, 2, QStringLiteral("-b 16 -e signed-integer"), 0.5));
  ASSERT_TRUE(OpenFiles({audio}));
  Command("ActCreatePodcastFromWave")->trigger();
  ASSERT_TRUE(RunUntil([] { return ActivePodcastView() && ActivePodcastView()->isVisible(); }));
  TPodcastView* view = ActivePodcastView();
  ClickRow(*view, 1);
  EXPECT_EQ(view->m_title->text(), "Interview");
  EXPECT_EQ(view->m_mediaFileName->text(), QFileInfo(audio).absoluteFilePath());
  const QString shot = QDir(SONMIRA_SCREENSHOT_DIR).filePath("podcast-editor-program.png");
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(shot));
  CloseAllDocuments();
}

TEST(PodcastEditor, AnEpisodeTitleTypedAndSavedComesBackWhenReopened)
{
  const QString folder = NewFolder("podcast-edit-save");
  const QString audio = folder + "/episode.wav";
  ASSERT_TRUE(MakeToneFile(audio, 1, QStringLiteral("-b 16 -e signed-integer"), 0.5));
  const QString path = folder + "/show.pdc";
  {
    std::unique_ptr<TPodcastDoc> podcast = NewPodcast();
    podcast->Item(1).media = audio.toUtf8();
    ASSERT_TRUE(WritePodcastFile(*podcast, path));
  }
  TPodcastView* view = OpenPodcast(path);
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->Podcast().GetChangedStatus());
  ClickRow(*view, 1);
  ASSERT_TRUE(FocusForTyping(*view->m_title));
  view->m_title->selectAll();
  TypeIntoFocus(QStringLiteral("First steps"));
  ASSERT_TRUE(RunUntil([&] { return view->Podcast().GetChangedStatus(); }));
  TypeIntoFocus(QKeySequence("Ctrl+S"));
  ASSERT_TRUE(RunUntil([&] { return !view->Podcast().GetChangedStatus(); }));
  CloseAllDocuments();

  view = OpenPodcast(path);
  ASSERT_TRUE(view);
  ClickRow(*view, 1);
  EXPECT_EQ(view->m_title->text(), "First steps");
  EXPECT_EQ(view->m_mediaFileName->text(), audio);
  CloseAllDocuments();
}
