// The podcast editor: what the user types reaches the right item once per
// page, leaving a row writes it, the saved state decides the changed mark,
// and the fields whose text is not the stored value (skip hours, language,
// duration) go back and forth unchanged.
#include "gui/podcast/TEpisodeModel.h"
#include "gui/podcast/TPodcastView.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/TPodcastDoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a document with the feed in row 0 and three episodes below it, and a view on
// that document. The tests change the widgets, let the queued writes run with Settle and then look
// at the document.
class PodcastViewTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    podcast = std::make_unique<TPodcastDoc>(nullptr);
    // The first item becomes the feed. Each later insertion lands at index 1 and pushes the
    // earlier episodes down, so the rows end as feed, Day 3, Day 2, Day 1, with the newest on top.
    InsertPodcastItem(podcast->items, -1);
    for (int day = 1; day <= 3; ++day) {
      InsertPodcastItem(podcast->items, 0);
      podcast->Item(1).title = "Day " + QByteArray::number(day);
      podcast->Item(1).date = PodcastDateText(QDateTime(QDate(2026, 5, day), QTime(10, 0)), false);
    }
    podcast->Feed().title = "The feed";
    // Taken after the titles and dates are filled in, since the changed mark compares with this
    // state; a snapshot taken earlier would make the untouched document count as changed.
    podcast->TakeSnapshot();
    view = std::make_unique<TPodcastView>(nullptr, podcast.get());
    view->resize(900, 700);
  }
  void TearDown() override
  {
    // The view holds a plain pointer to the document, so it has to go first.
    view.reset();
    podcast.reset();
  }

  void Select(int row)
  {
    view->m_episodeList->setCurrentIndex(view->EpisodeModel().index(row, TEpisodeModel::kTitleColumn));
  }
  // Handles the pending events, among them the writes that the fields have queued.
  void Settle() { QApplication::processEvents(); }

  std::unique_ptr<TPodcastDoc> podcast;
  std::unique_ptr<TPodcastView> view;
};

TEST_F(PodcastViewTest, TypingWritesThePageOnceAndTheListFollows)
{
  EXPECT_EQ(view->m_title->text(), "The feed") << "row 0 is shown first";
  Select(2);
  EXPECT_EQ(view->m_title->text(), "Day 2");
  EXPECT_FALSE(podcast->GetChangedStatus()) << "showing an item changes nothing";

  // Counts from here, after the selection. The four keys of "Dawn" give one signal, as the later
  // ones join the write that is already pending.
  QSignalSpy writes(view.get(), &TPodcastView::SignalChange);
  view->m_title->setFocus();
  view->m_title->selectAll();
  QTest::keyClicks(view->m_title, "Dawn");
  EXPECT_EQ(writes.count(), 1) << "one write per page and pass";
  EXPECT_EQ(podcast->Item(2).title, "Day 2") << "the write comes on a later pass";
  Settle();
  EXPECT_EQ(podcast->Item(2).title, "Dawn");
  EXPECT_EQ(view->EpisodeModel().index(2, TEpisodeModel::kTitleColumn).data().toString(), "Dawn");
  EXPECT_TRUE(podcast->GetChangedStatus());

  view->m_title->setText("Day 2");
  Settle();
  EXPECT_FALSE(podcast->GetChangedStatus()) << "an edit undone by hand is no change";
}

TEST_F(PodcastViewTest, LeavingARowWritesItBeforeTheNextIsShown)
{
  Select(1);
  view->m_title->setText("Edited");
  // The title is kept in the item and the author in its episodeData, so both places are checked
  // for the row being left.
  view->m_authorEmail->setText("me@example.org");
  // No pass of the event loop: the queued writes have not run yet.
  Select(3);
  EXPECT_EQ(podcast->Item(1).title, "Edited");
  EXPECT_EQ(podcast->Item(1).episodeData->author, "me@example.org");
  Settle();
  EXPECT_EQ(podcast->Item(1).title, "Edited") << "a late write of row 1 never takes the fields shown now";
  EXPECT_EQ(podcast->Item(3).title, "Day 1");
  EXPECT_EQ(view->m_title->text(), "Day 1");
}

TEST_F(PodcastViewTest, FieldsThatAreNotTheirStoredTextGoBackUnchanged)
{
  podcast->Feed().feedData->language = "xx";
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, shown as 1:02:05. The subtitle
  // edit below then causes a write, which must give back the same number.
  podcast->Item(1).episodeData->duration = 3725;
  Select(1);
  EXPECT_EQ(view->m_ituDuration->time(), QTime(1, 2, 5));
  view->m_ituSubtitle->setText("Sub");
  Settle();
  EXPECT_EQ(podcast->Item(1).episodeData->duration, 3725);

  Select(0);
  EXPECT_EQ(view->m_language->currentIndex(), 0) << "an unknown language shows the empty entry";
  struct Case
  {
    QString typed;
    QString shown;
  };
  // Of "25, x;3" the 25 is limited to 23, the x counts as 0 and the list comes back sorted. In "7
  // 7 12abc" the repeated 7 is dropped and the letters after 12 are ignored.
  for (const Case& c : {Case{"25, x;3", "0,3,23"}, Case{"", ""}, Case{"7 7 12abc", "7,12"}}) {
    view->m_skipHours->setText(c.typed);
    Settle();
    // Leaving the feed and coming back refills the field from the stored value; without this the
    // check would see the text just typed.
    Select(1);
    Select(0);
    EXPECT_EQ(view->m_skipHours->text(), c.shown) << c.typed.toStdString();
  }
  EXPECT_EQ(podcast->Feed().feedData->language, "") << "the feed's Extra write empties an unknown language";
  view->m_language->setCurrentIndex(1);
  Settle();
  EXPECT_EQ(podcast->Feed().feedData->language, "af");
}

TEST_F(PodcastViewTest, TheFeedDatedByItsEpisodesKeepsItsOwnDate)
{
  const QByteArray own = PodcastDateText(QDateTime(QDate(2025, 1, 1), QTime(8, 0)), false);
  // The date goes straight into the document while row 0 is already on screen, so the test leaves
  // the row and returns to make the view load it.
  podcast->Feed().date = own;
  Select(1);
  Select(0);
  view->m_asMostRecentEpisode->setChecked(true);
  Settle();
  EXPECT_FALSE(view->m_dateTimeEdit->isEnabled());
  EXPECT_EQ(view->m_dateTimeEdit->date(), QDate(2026, 5, 3)) << "the newest enabled episode's date";
  // Forces a write of the feed while the date field shows 3 May 2026; the stored date of 1 January
  // 2025 must survive it.
  view->m_title->setText("Renamed");
  Settle();
  EXPECT_EQ(podcast->Feed().date, own);
  EXPECT_TRUE(podcast->Feed().HasFlag(kPodcastDateFromEpisodes));
}

TEST_F(PodcastViewTest, Screenshots)
{
  // Saving an image does not create missing folders.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  view->show();
  Settle();
  EXPECT_TRUE(view->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/podcast-view-feed.png"));
  Select(1);
  Settle();
  EXPECT_TRUE(view->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/podcast-view-episode.png"));
}

} // namespace
