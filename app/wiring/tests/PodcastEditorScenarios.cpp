// Podcasts in the running program: one made from an audio file shows its
// editor with the file as its episode, and a podcast file opened, edited in
// its form and saved with Ctrl+S brings the edit back when opened again.
#include "app/wiring/tests/TRunningProgram.h"

#include "app/shell/TSonmiraApplication.h"

#include "app/wiring/tests/TransportButtons.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/TDocManager.h"
#include "gui/podcast/TEpisodeModel.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/podcast/PodcastFile.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastFactory.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace TRunningProgram;

namespace {

TPodcastView* ActivePodcastView()
{
  return qobject_cast<TPodcastView*>(
      TDocManager::Instance().ActiveView() ? TDocManager::Instance().ActiveView()->ViewObject() : nullptr);
}

TPodcastView* OpenPodcast(const QString& path)
{
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  const bool shown = RunUntil([&] {
    TPodcastView* view = ActivePodcastView();
    return view && view->Podcast().GetFileName().qString() == path && view->isVisible();
  });
  EXPECT_TRUE(shown) << "the main window does not show " << path.toStdString();
  SettleEvents();
  return shown ? ActivePodcastView() : nullptr;
}

void ClickRow(TPodcastView& view, int row)
{
  QTableView* list = view.m_episodeList;
  const QRect cell = list->visualRect(view.EpisodeModel().index(row, TEpisodeModel::kTitleColumn));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  SettleEvents();
}

} // namespace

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

// With the episode list focused, the transport's play button previews the
// selected episode's audio file through the program's play route; with the
// feed's row selected it has nothing to play.
TEST(PodcastEditor, ThePlayButtonPreviewsTheSelectedEpisodeWhileTheListHasTheFocus)
{
  const QString folder = NewFolder("podcast-preview");
  const QString audio = folder + "/episode.wav";
  ASSERT_TRUE(MakeToneFile(audio, 2, QStringLiteral("-b 16 -e signed-integer"), 4.0));
  const QString path = folder + "/show.pdc";
  {
    std::unique_ptr<TPodcastDoc> podcast = NewPodcast();
    podcast->Item(1).media = audio.toUtf8();
    ASSERT_TRUE(WritePodcastFile(*podcast, path));
  }
  TPodcastView* view = OpenPodcast(path);
  ASSERT_TRUE(view);
  TTransportBar* bar = MainWindow().findChild<TTransportBar*>();
  ASSERT_TRUE(bar && bar->isVisible());
  QAbstractButton* play = bar->Form()->m_playButton;
  ASSERT_TRUE(play->isEnabled());

  ClickRow(*view, 0);
  ASSERT_TRUE(view->m_episodeList->hasFocus());
  int sessions = PlaybackSessions();
  QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
  SettleEvents();
  EXPECT_FALSE(IsPlaybackRunning()) << "the feed's picture is not played";
  EXPECT_EQ(PlaybackSessions(), sessions);

  ClickRow(*view, 1);
  ASSERT_TRUE(view->m_episodeList->hasFocus());
  EXPECT_EQ(PlayWithThePlayButton(), audio) << "the episode plays";
  EXPECT_TRUE(StopWithTheStopButton());
  CloseAllDocuments();
}
