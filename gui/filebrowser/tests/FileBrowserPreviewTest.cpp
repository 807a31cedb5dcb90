/*
 * Tests the preview controls in a complete browser: auto-play, the play button, the play command,
 * the region list and its hint. Each test shows folder A, loads the audio facts of its wave files
 * and then moves the current row, which is what the controls react to. The recording player shows
 * which file and range would have been heard. Regions come from the markers the fixture stored for
 * two.wav.
 */
#include "gui/filebrowser/tests/FileBrowserFixture.h"

#include "engine/processing/PlayRangeServices.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/appkit/TToolTip.h"
#include "gui/filebrowser/TAudioRegionWidget.h"
#include "gui/filebrowser/TFileBrowserPlayback.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/filebrowser/TFilterComboWidget.h"

#include <QLabel>
#include <QSplitter>
#include <QToolButton>

namespace {

class FileBrowserPreviewTest : public FileBrowserFixture
{
protected:
  TFileBrowser& AudioBrowser()
  {
    // The mask 1 | 2 admits both document types that the auto-play test switches between.
    TFileBrowser& browser = Browser(0, kFileActionOpen, 1 | 2);
    browser.show();
    ShowAndWait(Path("A"), 4);
    // The facts of the files are known once they were listed.
    for (const char* file : {"A/one.wav", "A/two.wav", "A/three.wav"})
      GetFileAudioInfo(QFileInfo(Path(file)));
    return browser;
  }
  void MakeCurrent(const char* file)
  {
    // Moves only the current row and leaves the selection alone, so the controls are seen to
    // follow the current row. Naming the same row twice in a row changes nothing and triggers
    // nothing.
    m_browser->FileView()->selectionModel()->setCurrentIndex(Row(file), QItemSelectionModel::NoUpdate);
  }
};

} // namespace

TEST_F(FileBrowserPreviewTest, AutoPlayPlaysEachNewRowOnceAndIsKeptPerFlag)
{
  TFileBrowser& browser = AudioBrowser();
  EXPECT_TRUE(browser.AutoPlayButton()->isEnabled());
  browser.AutoPlayButton()->click();
  EXPECT_TRUE(browser.IsAutoPlay());

  // Applying the flag again must not connect auto-play a second time.
  browser._SetAutoPlayButtonEnabled(1);
  // Two new rows must give two plays. With a second connection each row would play twice and the
  // count would be 4.
  browser._SetAutoPlayButtonEnabled(1);
  MakeCurrent("A/one.wav");
  MakeCurrent("A/three.wav");
  ASSERT_EQ(m_player.plays.size(), 2u);
  EXPECT_EQ(m_player.plays[0].file, Path("A/one.wav"));
  EXPECT_EQ(m_player.plays[1].file, Path("A/three.wav"));
  EXPECT_FALSE(m_player.plays[1].range) << "no region chosen: the whole file";

  // Montages have no auto-play; audio files get their own switch back.
  browser.SetDocType(2);
  EXPECT_FALSE(browser.AutoPlayButton()->isEnabled());
  // Back on type 1 the button is enabled and still checked, so the visit to type 2 did not
  // overwrite the choice.
  browser.SetDocType(1);
  EXPECT_TRUE(browser.AutoPlayButton()->isEnabled());
  EXPECT_TRUE(browser.AutoPlayButton()->isChecked());
}

TEST_F(FileBrowserPreviewTest, ThePlayButtonStartsAndStopsThePreview)
{
  TFileBrowser& browser = AudioBrowser();
  MakeCurrent("A/notes.txt");
  EXPECT_FALSE(browser.PlayButton()->isEnabled()) << "a text file cannot be previewed";
  MakeCurrent("A/one.wav");
  ASSERT_TRUE(browser.PlayButton()->isEnabled());

  // The same button does both jobs. The first click gives one play, the second gives one stop and
  // no further play.
  browser.PlayButton()->click();
  ASSERT_EQ(m_player.plays.size(), 1u);
  EXPECT_FALSE(browser.PlayStarts()) << "the button stops now";
  browser.PlayButton()->click();
  EXPECT_EQ(m_player.stops, 1);
  EXPECT_EQ(m_player.plays.size(), 1u);

  // The engine's end of playback turns the button back.
  m_player.running = false;
  // Calls the slot directly in place of the engine. The button must offer a start afterwards, and
  // the next click brings the plays to 2.
  browser.Preview()->_Stop();
  EXPECT_TRUE(browser.PlayStarts());
  EXPECT_TRUE(browser.PlayButton()->isEnabled());
  browser.PlayButton()->click();
  EXPECT_EQ(m_player.plays.size(), 2u);
}

TEST_F(FileBrowserPreviewTest, ThePlayCommandAnswersTheKeyAndPlaysUnlessAsked)
{
  TFileBrowser& browser = AudioBrowser();
  MakeCurrent("A/one.wav");
  // The key joins the file and position 0. The command returns it whether it starts, stops or is
  // only asked.
  const QString key = MakeFilePositionKey(TFileName(Path("A/one.wav")), 0);
  EXPECT_EQ(browser._Play(ks_playbackQueryHint), key);
  EXPECT_TRUE(m_player.plays.empty()) << "a query starts nothing";

  EXPECT_EQ(browser._Play("play"), key);
  ASSERT_EQ(m_player.plays.size(), 1u);
  browser._Play("play");
  EXPECT_EQ(m_player.stops, 1) << "options 0 on the target that plays stop it";
  EXPECT_EQ(m_player.plays.size(), 1u);

  // The stop above ended the recorded playback, so it is set running again by hand before the
  // other options are tried.
  m_player.running = true;
  browser._Play("play", EPlayRangeOption::kRangeOnly);
  EXPECT_EQ(m_player.stops, 2) << "other options toggle the preview";
  // The call before raised the stops from 1 to 2, so the preview is off now and this one starts
  // it, taking the plays from 1 to 2.
  browser._Play("play", EPlayRangeOption::kRangeOnly);
  EXPECT_EQ(m_player.plays.size(), 2u);
}

TEST_F(FileBrowserPreviewTest, RegionsFollowTheCurrentRowAndPlayFromTheirListenCell)
{
  TFileBrowser& browser = AudioBrowser();
  MakeCurrent("A/two.wav");
  TAudioRegionWidget* regions = browser.AudioRegions();
  EXPECT_FALSE(regions->isHidden());
  ASSERT_EQ(regions->topLevelItemCount(), 1);

  QTreeWidgetItem* item = regions->topLevelItem(0);
  regions->setCurrentItem(item);
  // The click signal is emitted by hand. Column 1 must do nothing, while column 0 is the listen
  // cell and plays the region.
  emit regions->itemClicked(item, 1);
  EXPECT_TRUE(m_player.plays.empty()) << "only the listen cell plays";
  emit regions->itemClicked(item, 0);
  ASSERT_EQ(m_player.plays.size(), 1u);
  ASSERT_TRUE(m_player.plays[0].range);
  EXPECT_EQ(m_player.plays[0].range->first, 100);
  // One less than the end marker at 1000.
  EXPECT_EQ(m_player.plays[0].range->last, 999);

  MakeCurrent("A/one.wav");
  EXPECT_TRUE(regions->isHidden());
  // Brings the region list back first, so that the folder in the next step has something to hide.
  MakeCurrent("A/two.wav");
  MakeCurrent("A/sub");
  EXPECT_TRUE(regions->isHidden());
}

TEST_F(FileBrowserPreviewTest, ACollapsedRegionPaneShowsAHintWithALinkToOpenIt)
{
  TFileBrowser& browser = AudioBrowser();
  browser.AudioRegionSplitter()->setSizes({1, 0});
  MakeCurrent("A/two.wav");
  ASSERT_FALSE(browser.AudioRegions()->isHidden());
  // Set again because the pane has only now become visible, and the splitter may have given it
  // room. The width check makes sure that it is really collapsed.
  browser.AudioRegionSplitter()->setSizes({1, 0});
  ASSERT_EQ(browser.AudioRegions()->width(), 0);
  browser._ShowAudioRegionsIndicator(Row("A/two.wav"));
  auto* tip = qobject_cast<QLabel*>(TToolTip::CurrentTip());
  ASSERT_TRUE(tip);
  EXPECT_TRUE(tip->text().startsWith("This file contains audio regions<br>"));
  EXPECT_TRUE(tip->text().contains("<a href=\"_OpenAudioRegions_\">Show Audio Regions</a>"));
  // The tip is shared by the whole application and would otherwise stay up after this test.
  TToolTip::hideText();
}
