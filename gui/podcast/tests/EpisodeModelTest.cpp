// The item list's model: its rows and their shown dates, switching
// episodes on and off, and drops within one podcast and into another.
#include "gui/podcast/TEpisodeModel.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/TPodcastDoc.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A feed and three episodes, dated a day apart, the newest at the top.
std::unique_ptr<TPodcastDoc> FourItems()
{
  // Position -1 puts the feed in the empty list. Each later insert at 0 lands directly below the
  // feed and pushes the older episodes down, so "Day 3" ends in row 1 and "Day 1" in row 3.
  auto podcast = std::make_unique<TPodcastDoc>(nullptr);
  InsertPodcastItem(podcast->items, -1);
  for (int day = 1; day <= 3; ++day) {
    InsertPodcastItem(podcast->items, 0);
    podcast->Item(1).title = "Day " + QByteArray::number(day);
    podcast->Item(1).date = PodcastDateText(QDateTime(QDate(2026, 5, day), QTime(10, 0)), false);
  }
  return podcast;
}

QStringList Titles(const TPodcast& podcast)
{
  QStringList titles;
  for (const auto& item : podcast.items)
    titles << QString::fromUtf8(item->title);
  return titles;
}

TEST(EpisodeModel, RowsAreNumberedFromTheBottomAndTheFeedShowsItsNewestEnabledEpisodesDate)
{
  auto podcast = FourItems();
  TEpisodeModel model(*podcast, nullptr);
  QStringList items;
  for (int row = 0; row < model.rowCount(); ++row)
    items << model.index(row, TEpisodeModel::kItemColumn).data().toString();
  EXPECT_EQ(items, (QStringList{"Feed", "Episode 3", "Episode 2", "Episode 1"}));
  // An invalid value rather than Qt::Unchecked: the feed's row has no check box at all.
  EXPECT_FALSE(model.index(0, TEpisodeModel::kEnabledColumn).data(Qt::CheckStateRole).isValid());
  // Row 1 holds 3 May 2026, the newest date, and the feed repeats it.
  EXPECT_EQ(model.index(0, TEpisodeModel::kDateColumn).data().toString(),
            model.index(1, TEpisodeModel::kDateColumn).data().toString());

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const QModelIndex enabled = model.index(1, TEpisodeModel::kEnabledColumn);
  // Setting the state a cell already has answers false and emits nothing.
  EXPECT_FALSE(model.setData(enabled, Qt::Checked, Qt::CheckStateRole)) << "already on";
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(model.setData(enabled, Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_TRUE(podcast->Item(1).HasFlag(kPodcastDisabled));
  EXPECT_EQ(changed.count(), 2) << "the cell and the feed's date";
  // With "Day 3" off, the feed falls back to the date in row 2, 2 May. This is why one click must
  // report two changes.
  EXPECT_EQ(model.index(0, TEpisodeModel::kDateColumn).data().toString(),
            model.index(2, TEpisodeModel::kDateColumn).data().toString());
  EXPECT_FALSE(
      model.setData(model.index(0, TEpisodeModel::kEnabledColumn), Qt::Unchecked, Qt::CheckStateRole))
      << "the feed is never switched off";
}

TEST(EpisodeModel, DropsMoveWithinAPodcastAndCopyIntoAnotherButTheFeedStaysTheFeed)
{
  auto podcast = FourItems();
  TEpisodeModel model(*podcast, nullptr);
  // mimeData() hands its caller a new object, so the lambda puts it in a unique_ptr at once.
  auto drag = [&](TEpisodeModel& from, int row) {
    return std::unique_ptr<QMimeData>(from.mimeData({from.index(row, TEpisodeModel::kTitleColumn)}));
  };
  std::unique_ptr<QMimeData> data = drag(model, 3);
  EXPECT_EQ(data->text(), "Day 1");
  EXPECT_TRUE(data->hasFormat("PodcastEpisodeIndex"));
  // The moves build on each other. The first takes "Day 1" from row 3 and drops it on the feed,
  // which places it directly below the feed. The second takes the same episode from row 1 and
  // drops it on no row, which sends it to the end and restores the first order.
  const struct
  {
    int from;
    int onRow; // the parent's row, or -1 below the last row
    QStringList titles;
  } moves[] = {
      {3, 0, {"Untitled", "Day 1", "Day 3", "Day 2"}},
      {1, -1, {"Untitled", "Day 3", "Day 2", "Day 1"}},
  };
  podcast->Feed().title = "Untitled";
  for (const auto& move : moves) {
    // Dragged afresh for each move, since the move before has shifted the rows.
    data = drag(model, move.from);
    const QModelIndex parent = move.onRow < 0 ? QModelIndex() : model.index(move.onRow, 0);
    // Row and column -1 mean a drop on the parent index itself; an invalid parent is the empty
    // space below the rows.
    EXPECT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, parent));
    EXPECT_EQ(Titles(*podcast), move.titles);
  }
  data = drag(model, 0);
  EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.index(2, 0))) << "the feed stays";

  // Another document with the same titles. It refuses a dragged feed, and it refuses an episode
  // dropped on its own feed row, although a move within one podcast accepts that target.
  auto other = FourItems();
  TEpisodeModel otherModel(*other, nullptr);
  data = drag(model, 0);
  EXPECT_FALSE(otherModel.dropMimeData(data.get(), Qt::CopyAction, -1, -1, otherModel.index(2, 0)));
  data = drag(model, 2);
  EXPECT_FALSE(otherModel.dropMimeData(data.get(), Qt::CopyAction, -1, -1, otherModel.index(0, 0)));
  // The moves above ended in the starting order, so row 2 is "Day 2" here. Its copy takes row 1 of
  // the other podcast and pushes the rest down, giving 4 + 1 = 5 items.
  const QByteArray guid = podcast->Item(2).guid;
  EXPECT_TRUE(otherModel.dropMimeData(data.get(), Qt::CopyAction, -1, -1, otherModel.index(1, 0)));
  EXPECT_EQ(other->ItemCount(), 5);
  EXPECT_EQ(other->Item(1).title, "Day 2");
  EXPECT_NE(other->Item(1).guid, guid) << "a copy is another episode";
  EXPECT_EQ(podcast->ItemCount(), 4) << "the source keeps its episode";
}

} // namespace
