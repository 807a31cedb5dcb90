/*
 * Tests the table model behind the recent and favourite file lists: its order, columns, marks,
 * removals and drag data. A test adds entries with AddRecent, builds a model and calls Reload for
 * one document type before it reads rows. From then on the model works on a list of its own, and
 * removals reach the historian singleton through SaveList, the destructor or a change of history
 * kind. Names reads the model and HistorianNames the historian, so comparing the two shows what
 * has been written back.
 */
#include "gui/backstage/TLruItemModel.h"
#include "gui/backstage/tests/BackstageFixture.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <algorithm>

namespace {

class LruItemModelTest : public BackstageFixture
{
protected:
  // The last argument differs between the two factories and goes with the IsMultiSelect results in
  // the first test: true here, false for podcasts.
  TRecordingFactory m_waves{"Wave", kDocTypeWave, "w", true};
  TRecordingFactory m_podcasts{"Podcast", kDocTypePodcast, "p", false};

  // Asks the model itself and not its proxy, so the result follows the current sort but ignores a
  // search filter.
  QStringList Names(const TLruItemModel& model) const
  {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
      names << model.index(row, TLruItemModel::kName).data().toString();
    return names;
  }
  // Goes straight to the historian, so removals still pending in a model do not show here.
  QStringList HistorianNames(int docType) const
  {
    QStringList names;
    for (const TLruFile& file : TFileHistorian::Instance().ExtractSubSet(kFileHistoryRecent, docType))
      names << file.name.GetTitleExQ();
    return names;
  }
};

} // namespace

TEST_F(LruItemModelTest, ShowsTheNewestFirstWithEightColumnsForAudioAndThreeForOtherTypes)
{
  // The third argument sets the entry's time: 20 comes back as 12:00:20 in the date column below,
  // so larger numbers are newer.
  AddRecent(m_waves, MakeFile("old.wav"), 10);
  AddRecent(m_waves, MakeFile("new.wav"), 20);
  AddRecent(m_podcasts, MakeFile("show.pdc"), 30);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  // In Warning mode the tester logs a breach of the model rules and does not fail the test.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  model.Reload(kDocTypeWave);
  EXPECT_EQ(Names(model), QStringList({"new.wav", "old.wav"}));
  EXPECT_EQ(model.columnCount(), 8);
  EXPECT_TRUE(model.IsMultiSelect());
  EXPECT_EQ(model.headerData(TLruItemModel::kPath, Qt::Horizontal).toString(), "Path");
  EXPECT_EQ(model.headerData(TLruItemModel::kDate, Qt::Horizontal).toString(), "Date Modified");
  EXPECT_EQ(model.index(0, TLruItemModel::kDate).data().toString(), "01.03.2024 / 12:00:20");
  EXPECT_EQ(model.index(0, TLruItemModel::kPath).data().toString(), m_folder + "/");
  // The same model is loaded again for another type, so rows, column count and selection mode must
  // all change together.
  model.Reload(kDocTypePodcast);
  EXPECT_EQ(Names(model), QStringList({"show.pdc"}));
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_FALSE(model.IsMultiSelect());
}

TEST_F(LruItemModelTest, DateTiesGoByNameAndADescendingSortIsTheExactReverse)
{
  // Three entries share time 5, so only their names can order them; z.wav is newer and leads
  // despite its name.
  for (const char* name : {"b.wav", "a.wav", "c.wav"})
    AddRecent(m_waves, MakeFile(name), 5);
  AddRecent(m_waves, MakeFile("z.wav"), 9);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave);
  EXPECT_EQ(Names(model), QStringList({"z.wav", "a.wav", "b.wav", "c.wav"}));
  QSignalSpy sorted(&model, &TTableModel::SignalSorted);
  // For dates, ascending means newest first. Turning round the date comparison alone would give a,
  // b, c, z; the exact reverse also turns the name ties and gives c, b, a, z.
  model.sort(TLruItemModel::kDate, Qt::DescendingOrder);
  EXPECT_EQ(Names(model), QStringList({"c.wav", "b.wav", "a.wav", "z.wav"}));
  model.sort(TLruItemModel::kName, Qt::AscendingOrder);
  EXPECT_EQ(Names(model), QStringList({"a.wav", "b.wav", "c.wav", "z.wav"}));
  ASSERT_EQ(sorted.size(), 2);
  EXPECT_EQ(sorted.last().at(0).toInt(), int(TLruItemModel::kName));
}

TEST_F(LruItemModelTest, NameTiesPutFilesTheProgramWroteFirst)
{
  QDir().mkpath(Path("x"));
  AddRecent(m_waves, MakeFile("take.wav"), 1, 0);
  AddRecent(m_waves, MakeFile("x/take.wav"), 2, 2);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave);
  // Both entries are called take.wav, but the folder path ending in "/" is a prefix of the one
  // ending in "/x/" and sorts before it. Row 0 is therefore the entry added with 0 and row 1 the
  // one added with 2.
  model.sort(TLruItemModel::kPath, Qt::AscendingOrder);
  EXPECT_EQ(model.index(0, TLruItemModel::kPath).data().toString(), m_folder + "/");
  // Only the written file has the colour of created files.
  EXPECT_FALSE(model.index(0, TLruItemModel::kName).data(Qt::ForegroundRole).isValid());
  EXPECT_TRUE(model.index(1, TLruItemModel::kName).data(Qt::ForegroundRole).isValid());
}

TEST_F(LruItemModelTest, AudioColumnsOrderUnknownValuesAfterKnownOnesAsAStrictWeakOrdering)
{
  // Files that are no audio have no sample rate: every comparison falls to the name.
  std::vector<TLruFile> files;
  // The name a.wav occurs twice on purpose: two equal entries must not precede each other in
  // either direction.
  for (const char* name : {"c.wav", "a.wav", "b.wav", "a.wav"}) {
    TLruFile file;
    file.name = TFileName(Path(name));
    files.push_back(file);
  }
  for (int column = TLruItemModel::kSampleRate; column <= TLruItemModel::kChannels; ++column)
    for (const TLruFile& a : files) {
      // Sorting algorithms such as std::sort have undefined behaviour without a strict weak
      // ordering. The loops check its parts on every combination: no entry precedes itself, no two
      // precede each other, and precedence carries over from a to b to c.
      EXPECT_FALSE(TLruItemModel::Precedes(a, a, column));
      for (const TLruFile& b : files) {
        if (TLruItemModel::Precedes(a, b, column)) {
          EXPECT_FALSE(TLruItemModel::Precedes(b, a, column));
        }
        for (const TLruFile& c : files)
          if (TLruItemModel::Precedes(a, b, column) && TLruItemModel::Precedes(b, c, column)) {
            EXPECT_TRUE(TLruItemModel::Precedes(a, c, column));
          }
      }
    }
  // A comparison that always returned false would pass the loops above; this shows that a.wav
  // really comes before c.wav.
  EXPECT_TRUE(TLruItemModel::Precedes(files[1], files[0], TLruItemModel::kLength));
}

TEST_F(LruItemModelTest, PersistentIndexesFollowTheirEntriesThroughASort)
{
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    AddRecent(m_waves, MakeFile(name), name[0]);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave); // c, b, a
  const QPersistentModelIndex c(model.index(0, TLruItemModel::kName));
  // The mark is set on c.wav while it is in row 0. It belongs to the entry and not to the row, so
  // after the sort it is found in row 2.
  ASSERT_TRUE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
  model.sort(TLruItemModel::kName, Qt::AscendingOrder);
  EXPECT_EQ(c.row(), 2);
  EXPECT_EQ(c.data().toString(), "c.wav");
  EXPECT_TRUE(model.IsMarked(2));
  EXPECT_FALSE(model.IsMarked(0));
}

TEST_F(LruItemModelTest, RemovingRowsOfAFilteredViewRemovesTheirOwnEntriesAndSavesThemNewestFirst)
{
  // The digit at position 4 serves as the time, so keep1 and drop1 are equally old and keep2 and
  // drop2 are newer.
  for (const char* name : {"keep1.wav", "drop1.wav", "keep2.wav", "drop2.wav"})
    AddRecent(m_waves, MakeFile(name), QByteArray(name).at(4));
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave);
  model.sort(TLruItemModel::kName, Qt::AscendingOrder);
  model.Proxy()->setFilterFixedString("drop");
  ASSERT_EQ(model.Proxy()->rowCount(), 2);
  // Two of the three indexes lie in proxy row 0. They must count as one row, or a further entry
  // would be lost.
  model.RemoveRows({model.Proxy()->index(0, 0), model.Proxy()->index(0, 1), model.Proxy()->index(1, 0)});
  model.Proxy()->setFilterFixedString(QString());
  EXPECT_EQ(Names(model), QStringList({"keep1.wav", "keep2.wav"}));
  EXPECT_TRUE(model.IsModified());
  EXPECT_EQ(HistorianNames(kDocTypeWave).size(), 4); // not written back yet
  model.SaveList();
  // The model is sorted by name, with keep1 first, yet the saved list goes by date, with keep2
  // first.
  EXPECT_EQ(HistorianNames(kDocTypeWave), QStringList({"keep2.wav", "keep1.wav"}));
}

TEST_F(LruItemModelTest, AModelDestroyedWithUnsavedRemovalsSavesThem)
{
  AddRecent(m_waves, MakeFile("a.wav"), 1);
  AddRecent(m_waves, MakeFile("b.wav"), 2);
  {
    // The inner block ends the model's life without a SaveList call, so the destructor has to
    // write the removal of b.wav, the newest row.
    TLruItemModel model(nullptr, kFileHistoryRecent, 1);
    model.Reload(kDocTypeWave);
    model.RemoveRows({model.Proxy()->index(0, 0)});
  }
  EXPECT_EQ(HistorianNames(kDocTypeWave), QStringList({"a.wav"}));
}

TEST_F(LruItemModelTest, RemovesEntriesWithAMissingFileAndCountsThem)
{
  const QString kept = MakeFile("kept.wav");
  AddRecent(m_waves, kept, 1);
  // One entry can name several files, joined by "|".
  AddRecent(m_waves, kept + "|" + Path("gone.wav"), 2); // one of its two files is missing
  AddRecent(m_waves, Path("lost.wav"), 3);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave);
  // Created after Reload, so it counts only the resets made by RemoveNonExisting: one for both
  // entries together.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  EXPECT_EQ(model.RemoveNonExisting(), 2);
  EXPECT_EQ(Names(model), QStringList({"kept.wav"}));
  EXPECT_EQ(resets.size(), 1);
  EXPECT_EQ(model.RemoveNonExisting(), 0);
  EXPECT_EQ(resets.size(), 1); // nothing removed, nothing reset
}

TEST_F(LruItemModelTest, MarksFlagsAndDragData)
{
  AddRecent(m_waves, MakeFile("a.wav"), 1);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave);
  const QModelIndex name = model.index(0, TLruItemModel::kName);
  const QModelIndex path = model.index(0, TLruItemModel::kPath);
  // 53 is 1 + 4 + 16 + 32: selectable, draggable, checkable and enabled. The path cell's 37 lacks
  // the 16, so marks can be set in the name column only.
  EXPECT_EQ(int(model.flags(name)), 53);
  EXPECT_EQ(int(model.flags(path)), 37);
  EXPECT_EQ(int(model.flags(model.index(5, 0))), 0);
  EXPECT_TRUE(model.setData(name, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(name.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  EXPECT_TRUE(model.setData(name, Qt::PartiallyChecked, Qt::CheckStateRole)); // 1 unmarks
  EXPECT_EQ(name.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  EXPECT_FALSE(model.setData(path, Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(path.data(Qt::CheckStateRole).isValid());

  EXPECT_EQ(model.mimeData({path}), nullptr);
  // The caller owns the result of mimeData. Two cells of one row give a single URL, and the path
  // cell alone gives no data at all.
  std::unique_ptr<QMimeData> data(model.mimeData({name, path}));
  ASSERT_TRUE(data);
  ASSERT_EQ(data->urls().size(), 1);
  EXPECT_EQ(data->urls().first().toLocalFile(), Path("a.wav"));
}

TEST_F(LruItemModelTest, TheCreatedFilesFilterStillAppliesTheSearchText)
{
  AddRecent(m_waves, MakeFile("opened take.wav"), 1, 0);
  AddRecent(m_waves, MakeFile("written take.wav"), 2, 2);
  AddRecent(m_waves, MakeFile("written other.wav"), 3, 2);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave);
  TLruFilterProxyModel* proxy = model.Proxy();
  proxy->setFilterFixedString("take");
  EXPECT_EQ(proxy->rowCount(), 2);
  // The search text leaves two entries and the created-files mode leaves two; only "written
  // take.wav" passes both.
  proxy->SetFilterMode(true);
  ASSERT_EQ(proxy->rowCount(), 1);
  EXPECT_EQ(proxy->index(0, 0).data().toString(), "written take.wav");
}

TEST_F(LruItemModelTest, SwitchingToTheFavouritesWritesBackTheRecentListFirst)
{
  AddRecent(m_waves, MakeFile("a.wav"), 1);
  AddRecent(m_waves, MakeFile("b.wav"), 2);
  TFileHistorian::Instance().SetFavourite(TFileName(Path("a.wav")), true);
  TLruItemModel model(nullptr, kFileHistoryRecent, 1);
  model.Reload(kDocTypeWave);
  model.RemoveRows({model.Proxy()->index(0, 0)}); // b
  // The switch loads a new list into the model, so the pending removal of b.wav must be saved
  // before the old list is dropped.
  model.SetHistoryKind(kFileHistoryFavourites);
  EXPECT_EQ(Names(model), QStringList({"a.wav"}));
  EXPECT_EQ(HistorianNames(kDocTypeWave), QStringList({"a.wav"}));
}
