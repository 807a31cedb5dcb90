// The data disc project: what drops and AddFiles bring in and announce,
// moves inside the tree, new folders' names, sizes and the disc estimate,
// the model's cells and flags, renames, the tree's stream read back and
// refused when hostile, and the "DataCd" settings.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/cd/DataCdSettings.h"
#include "model/cd/DataCdTreeLimits.h"
#include "model/cd/TDataCdProject.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A folder "songs" with a file, a sub-folder with a file and an empty
// folder, and two loose files, one of them also in another folder.
struct TSources
{
  // The songs path is built from root, so root must stay declared first; members are initialised
  // in the order of their declaration.
  QString root = TTestEnvironment::NewFolder("data-cd-sources");
  QString songs = root + "/songs";

  TSources()
  {
    // The sizes differ, so a total tells which files it holds: 3000 + 5000 = 8000 bytes in songs,
    // 1 in notes.txt and 2 in the other notes.txt. The empty folder needs mkpath because no file
    // is written into it.
    EXPECT_TRUE(TTestEnvironment::WriteFile(songs + "/one.wav", QByteArray(3000, 'a')));
    EXPECT_TRUE(TTestEnvironment::WriteFile(songs + "/mixes/two.wav", QByteArray(5000, 'b')));
    EXPECT_TRUE(QDir().mkpath(songs + "/empty"));
    EXPECT_TRUE(TTestEnvironment::WriteFile(root + "/notes.txt", "x"));
    EXPECT_TRUE(TTestEnvironment::WriteFile(root + "/other/notes.txt", "yy"));
  }
};

// Lists direct children only, in the order the folder holds them, so a comparison checks sorting
// as well as content.
QStringList Titles(const TDataCdItem& folder)
{
  QStringList titles;
  for (const auto& child : folder.Children())
    titles << child->Title();
  return titles;
}

// The caller owns the data. Used as a temporary, it lives until the dropMimeData call has
// returned.
std::unique_ptr<QMimeData> UrlDrop(const QStringList& files)
{
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& file : files)
    urls << QUrl::fromLocalFile(file);
  data->setUrls(urls);
  return data;
}

TEST(DataCdProject, DroppingAFolderBringsItsTreeAnnouncingOnlyTheFolder)
{
  TSources sources;
  TDataCdProject project;
  QSignalSpy rows(&project, &QAbstractItemModel::rowsInserted);
  QSignalSpy insertion(&project, &TDataCdProject::SignalInsertion);
  QSignalSpy sizes(&project, &TDataCdProject::SignalSizeChange);
  // Row -1 with an invalid parent means a drop on the root itself, by Qt's convention for
  // dropMimeData.
  ASSERT_TRUE(project.dropMimeData(UrlDrop({sources.songs}).get(), Qt::CopyAction, -1, 0, {}));

  // Five items arrive, but only songs is a new row in a folder that was there before; the invalid
  // parent index is the root. A view reaches the rest by asking for the children of songs.
  ASSERT_EQ(rows.count(), 1);
  EXPECT_FALSE(rows[0][0].toModelIndex().isValid());
  ASSERT_EQ(insertion.count(), 1);
  EXPECT_EQ(sizes.count(), 1);
  ASSERT_EQ(Titles(project.Root()), QStringList{"songs"});
  const TDataCdItem& songs = *project.Root().Child(0);
  // Folders first, each level sorted.
  EXPECT_EQ(Titles(songs), (QStringList{"empty", "mixes", "one.wav"}));
  EXPECT_EQ(Titles(*songs.FindFolder("MIXES")), QStringList{"two.wav"});
  EXPECT_EQ(songs.Child(2)->FileName().qString(), sources.songs + "/one.wav");
  // A folder shows the total below it and no date.
  const QModelIndex folder = project.index(0, 0);
  EXPECT_EQ(songs.Size(), 8000);
  EXPECT_EQ(project.data(project.index(0, TDataCdProject::kDateColumn)).toString(), QString());
  EXPECT_FALSE(project.data(project.index(2, TDataCdProject::kDateColumn, folder)).toString().isEmpty());
  EXPECT_EQ(project.rowCount(folder), 3);
  EXPECT_EQ(project.parent(project.index(0, 0, folder)), folder);
}

TEST(DataCdProject, ANameAlreadyThereInAnyCaseOrTwiceInOneDropIsSkippedSilently)
{
  TSources sources;
  TDataCdProject project;
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.root + "/notes.txt"}, &project.Root(), links));
  QFile::rename(sources.root + "/other/notes.txt", sources.root + "/other/NOTES.TXT");
  QSignalSpy insertion(&project, &TDataCdProject::SignalInsertion);
  // AddFiles returns false when nothing was added. NOTES.TXT differs from notes.txt only in case,
  // which is not enough for two entries in one folder, and no signal goes out.
  EXPECT_FALSE(project.AddFiles({sources.root + "/other/NOTES.TXT"}, &project.Root(), links));
  EXPECT_EQ(insertion.count(), 0);

  // Two files of one name from two folders: the disc can hold only one.
  TDataCdItem* folder = project.NewFolder({});
  ASSERT_TRUE(
      project.AddFiles({sources.root + "/notes.txt", sources.root + "/other/NOTES.TXT"}, folder, links));
  // The first of the two wins. The call still returns true, since one file did come in.
  EXPECT_EQ(Titles(*folder), QStringList{"notes.txt"});
  EXPECT_EQ(links, 0);
}

TEST(DataCdProject, LinksAreCountedAtTheTopAndInsideAFolderAndNeverAdded)
{
  TSources sources;
  // Three links: one deep inside songs, and at the top one to a folder and one to a file. The
  // folder link must not be followed, or the content of songs would come in a second time under
  // another name.
  ASSERT_TRUE(QFile::link(sources.root + "/notes.txt", sources.songs + "/mixes/link.txt"));
  ASSERT_TRUE(QFile::link(sources.songs, sources.root + "/songs link"));
  ASSERT_TRUE(QFile::link(sources.root + "/notes.txt", sources.root + "/notes link"));
  TDataCdProject project;
  QSignalSpy warnings(&project, &TDataCdProject::SignalWarning);
  ASSERT_TRUE(project.dropMimeData(
      UrlDrop({sources.songs, sources.root + "/songs link", sources.root + "/notes link"}).get(),
      Qt::CopyAction, -1, 0, {}));
  EXPECT_EQ(Titles(project.Root()), QStringList{"songs"});
  EXPECT_EQ(Titles(*project.Root().Child(0)->FindFolder("mixes")), QStringList{"two.wav"});
  // One warning serves the whole drop, with the links of all levels added up.
  ASSERT_EQ(warnings.count(), 1);
  EXPECT_EQ(warnings[0][0].toString(),
            "3 symbolic links (aliases or shortcuts) have been found. They were not imported.");
  EXPECT_EQ(TDataCdProject::SkippedSymbolicLinksText(1),
            "A symbolic link (alias or shortcut) has been found. It was not imported.");
  EXPECT_EQ(TDataCdProject::SkippedSymbolicLinksText(0), QString());
}

TEST(DataCdProject, ADropOnAFileOrBetweenRowsGoesToTheFolderThatHoldsIt)
{
  TSources sources;
  TDataCdProject project;
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.songs}, &project.Root(), links));
  const QModelIndex songs = project.index(0, 0);
  const QModelIndex oneWav = project.index(2, 0, songs);
  // Onto a file, and onto the row of that file within its folder.
  ASSERT_TRUE(
      project.dropMimeData(UrlDrop({sources.root + "/notes.txt"}).get(), Qt::CopyAction, -1, 0, oneWav));
  EXPECT_TRUE(project.Root().Child(0)->FindTitle("notes.txt"));
  // notes.txt now sorts before one.wav, so row 2 is that file. A file can take no children, and
  // the drop goes to songs instead.
  ASSERT_TRUE(project.dropMimeData(UrlDrop({sources.root + "/other"}).get(), Qt::CopyAction, 2, 0, songs));
  EXPECT_TRUE(project.Root().Child(0)->FindFolder("other"));
  // Between rows, on a folder's row: into that folder.
  ASSERT_TRUE(project.dropMimeData(UrlDrop({sources.songs + "/one.wav"}).get(), Qt::CopyAction, 0, 0, songs));
  // Row 0 of songs is the folder empty; with a folder at the row, the drop goes into it and not
  // beside it.
  EXPECT_TRUE(project.Root().Child(0)->FindFolder("empty")->FindTitle("one.wav"));
  // Data with neither URLs nor items is refused; the ignore action is not.
  QMimeData text;
  text.setText("hello");
  EXPECT_FALSE(project.dropMimeData(&text, Qt::CopyAction, -1, 0, {}));
  EXPECT_TRUE(project.dropMimeData(&text, Qt::IgnoreAction, -1, 0, {}));
}

TEST(DataCdProject, MovesKeepTheTreeWholeAndSorted)
{
  TSources sources;
  TDataCdProject project;
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.songs, sources.root + "/notes.txt"}, &project.Root(), links));
  TDataCdItem* songs = project.Root().FindFolder("songs");
  TDataCdItem* mixes = songs->FindFolder("mixes");
  TDataCdItem* notes = project.Root().FindTitle("notes.txt");
  const auto drag = [&](TDataCdItem* item) {
    return std::unique_ptr<QMimeData>(project.mimeData({project.IndexOf(item)}));
  };
  const auto move = [&](TDataCdItem* item, TDataCdItem* target) {
    return project.dropMimeData(drag(item).get(), Qt::MoveAction, -1, 0, project.IndexOf(target));
  };
  // Into the folder that holds it, into itself, below itself: nothing.
  EXPECT_FALSE(move(mixes, songs));
  EXPECT_FALSE(move(songs, songs));
  // Moving a folder below itself would cut the branch off from the root and make it its own
  // ancestor.
  EXPECT_FALSE(move(songs, mixes));
  // A file moved into a folder lands sorted after its folders.
  ASSERT_TRUE(move(notes, songs));
  // The notes pointer is used again further down, so the move has to keep the same item alive
  // under its new parent.
  EXPECT_EQ(Titles(*songs), (QStringList{"empty", "mixes", "notes.txt", "one.wav"}));
  EXPECT_EQ(project.Root().Size(), 8001);
  // A folder holding the same title refuses the move.
  ASSERT_TRUE(project.AddFiles({sources.root + "/notes.txt"}, mixes, links));
  EXPECT_FALSE(move(mixes->FindTitle("notes.txt"), songs));
  // The drag carries the files for other applications.
  const std::unique_ptr<QMimeData> data(project.mimeData({project.IndexOf(notes), project.IndexOf(mixes)}));
  // A project folder need not exist on disk, so mixes gives no URL and appears in the text by its
  // title, while notes gives its source path.
  EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(sources.root + "/notes.txt")});
  EXPECT_EQ(data->text(), sources.root + "/notes.txt\nmixes");
  EXPECT_TRUE(data->hasFormat(TDataCdProject::ProjectItemMimeType()));
}

TEST(DataCdProject, NewFoldersTakeTheUntitledNameThenNumbersCaseSensitively)
{
  TDataCdProject project;
  QSignalSpy sizes(&project, &TDataCdProject::SignalSizeChange);
  const QString base = TDataCdProject::UntitledName();
  // The upper-case title does not stand in the way of the plain one, as new folder names are
  // compared case-sensitively, unlike the names of added files.
  project.NewFolder({})->SetTitle(base.toUpper());
  std::vector<TDataCdItem*> made;
  for (int i = 0; i < 3; ++i)
    made.push_back(project.NewFolder({}));
  EXPECT_EQ(made[0]->Title(), base);
  EXPECT_EQ(made[1]->Title(), base + "1");
  EXPECT_EQ(made[2]->Title(), base + "2");
  EXPECT_EQ(sizes.count(), 0);
  // Inside a folder: in that folder, under the same first name.
  TDataCdItem* inner = project.NewFolder(project.IndexOf(made[1]));
  // Names are numbered per folder: made[1] is still empty, so its first child gets the plain name
  // again.
  EXPECT_EQ(inner->Parent(), made[1]);
  EXPECT_EQ(inner->Title(), base);
}

TEST(DataCdProject, EstimatesTheDiscWithItsDirectoryRecords)
{
  TSources sources;
  TDataCdProject project;
  EXPECT_EQ(project.EstimateDiscSize(), 0);
  project.NewFolder({});
  // An empty folder alone leaves the estimate at zero; directory records begin to count with the
  // first file.
  EXPECT_EQ(project.EstimateDiscSize(), 0);
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.root + "/notes.txt"}, &project.Root(), links));
  // One byte: a block, 143 + 2 * 234 bytes of records in a block, and 32.
  EXPECT_EQ(project.EstimateDiscSize(), 2048 + 2048 + 32);
  EXPECT_EQ(project.Root().CountFolders(), 2);
  EXPECT_EQ(project.Root().CountFiles(), 1);
  // Passing false gives the plain byte count, one. In the estimate that byte took a whole block of
  // 2048, and the 611 bytes of records took another, which with 32 makes 4128.
  EXPECT_EQ(project.Root().GetSizeOnDisc(false), 1);
}

TEST(DataCdProject, CellsFlagsAndRenames)
{
  TSources sources;
  TDataCdProject project;
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.songs}, &project.Root(), links));
  const QModelIndex folder = project.index(0, 0);
  const QModelIndex file = project.index(2, 0, folder);
  struct TCase
  {
    QModelIndex index;
    Qt::ItemFlags flags;
  };
  // In Qt's bits, 1 is selectable, 2 editable, 4 draggable, 8 a drop target and 32 enabled. A
  // folder's name cell has all five, 0x2F; a file's name cell, 0x25, is neither editable nor a
  // drop target; and the root takes drops only.
  const TCase cases[] = {
      {{}, Qt::ItemIsDropEnabled},
      {folder, Qt::ItemFlags(0x2F)},
      {folder.siblingAtColumn(1), Qt::ItemFlags(0x20)},
      {file, Qt::ItemFlags(0x25)},
      {file.siblingAtColumn(2), Qt::ItemFlags(0x21)},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(project.flags(c.index), c.flags) << c.index.row() << "," << c.index.column();
  EXPECT_FALSE(project.index(0, 3).isValid());
  // Children hang on column 0, so a cell in another column reports no columns below it.
  EXPECT_EQ(project.columnCount(folder.siblingAtColumn(1)), 0);
  EXPECT_EQ(project.headerData(1, Qt::Horizontal).toString(), "Size");
  EXPECT_EQ(project.headerData(5, Qt::Horizontal).toString(), QString());
  EXPECT_EQ(project.data(file.siblingAtColumn(1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));

  // A name that no disc could hold is made one; a name a sibling holds is
  // refused; the row stays where it was.
  ASSERT_TRUE(project.setData(project.index(0, 0, folder), "a/b"));
  EXPECT_EQ(project.data(project.index(0, 0, folder)).toString(), "a-b");
  // The renamed row is the folder that was called empty. ONE.wav collides with the file one.wav,
  // since case is ignored and folders and files share one set of names. The next two calls fail
  // for an empty title and for a column other than the title's.
  EXPECT_FALSE(project.setData(project.index(0, 0, folder), "ONE.wav"));
  EXPECT_FALSE(project.setData(project.index(0, 0, folder), ""));
  EXPECT_FALSE(project.setData(project.index(0, 1, folder), "x"));
  EXPECT_EQ(project.data(project.index(0, 0, folder)).toString(), "a-b");
}

TEST(DataCdProject, RemovingAndResetting)
{
  TSources sources;
  TDataCdProject project;
  QSignalSpy opened(&project, &TDataCdProject::SignalOpened);
  // Resetting an empty project is silent; the count of 1 further down comes from the second call
  // alone.
  project.ResetAll();
  EXPECT_EQ(opened.count(), 0);
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.songs, sources.root + "/notes.txt"}, &project.Root(), links));
  project.RemoveItem(project.index(0, 0));
  EXPECT_EQ(Titles(project.Root()), QStringList{"notes.txt"});
  EXPECT_EQ(project.Root().Size(), 1);
  project.ResetAll();
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(project.rowCount(), 0);
  EXPECT_EQ(project.Root().Size(), 0);
}

TEST(DataCdProjectTree, ReadsBackWhatItWroteWithSizesFromTheDisk)
{
  TSources sources;
  TDataCdProject project;
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.songs, sources.root + "/notes.txt"}, &project.Root(), links));
  // Title and source path are separate: after the rename the files below still point to their
  // places on disk, which lets reading back find their sizes. The new title also takes characters
  // outside ASCII through the stream.
  project.setData(project.index(0, 0), "Sóngs 日本");
  const QByteArray bytes = project.TreeBytes();
  TDataCdProject read;
  QSignalSpy reset(&read, &QAbstractItemModel::modelReset);
  ASSERT_TRUE(read.ReadTree(bytes, "p.dcd").IsOk());
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(read.TreeBytes(), bytes);
  EXPECT_EQ(read.Root().Size(), 8001);
  EXPECT_EQ(Titles(read.Root()), (QStringList{"Sóngs 日本", "notes.txt"}));
}

// Writes a tree whose items the test shapes freely.
QByteArray HostileTree(const std::function<void(TTaggedOutputStream&)>& items)
{
  // The root has type 0. The items are written while the stream stands inside it, so they become
  // its children.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "DataCdProject");
  out.MoveDown("root");
  out.SetValue(0, "typ");
  items(out);
  return out.GetAsByteArray();
}

void Item(TTaggedOutputStream& out, int index, int type, const QString& title, const QString& file = {})
{
  // The section is put back at the end, so the next Item becomes a sibling. Without that it would
  // land inside this one.
  const auto section = out.GetCurrentSection();
  out.MoveDown("chi", index);
  out.SetValue(type, "typ");
  out.SetValue(title, "tit");
  out.SetValue(TFileName(file), "fn");
  out.RestoreSection(section);
}

TEST(DataCdProjectTree, RefusesHostileOrBrokenTreesNamingTheFileAndLeavesTheProject)
{
  TSources sources;
  TDataCdProject project;
  int links = 0;
  ASSERT_TRUE(project.AddFiles({sources.root + "/notes.txt"}, &project.Root(), links));
  const QByteArray before = project.TreeBytes();
  // MoveDown is never undone here, so each folder lies in the one before it. The loop includes
  // kMaxDepth, which makes one level more than the limit.
  QByteArray deep = HostileTree([](TTaggedOutputStream& out) {
    for (int level = 0; level <= TDataCdTreeLimits::kMaxDepth; ++level) {
      out.MoveDown("chi", 0);
      out.SetValue(2, "typ");
      out.SetValue(QString("d"), "tit");
    }
  });
  struct TCase
  {
    QByteArray bytes;
    QString cause;
  };
  // Types 1 and 2 are a file and a folder; 0 is refused below the root. A file needs an absolute
  // path, and Same and same collide though one is a folder and the other a file.
  const TCase cases[] = {
      {"not a stream", "it is damaged or not a data disc project."},
      {before.left(before.size() / 2), "it is damaged or not a data disc project."},
      {HostileTree([](auto& out) { Item(out, 0, 2, ".."); }), "the name “..” cannot be a name on a disc."},
      {HostileTree([](auto& out) { Item(out, 0, 1, "x/../../etc", "/etc/passwd"); }), "cannot be a name"},
      {HostileTree([](auto& out) { Item(out, 0, 7, "x"); }), "an item of the unknown type 7."},
      {HostileTree([](auto& out) { Item(out, 0, 1, "rel", "relative/file"); }),
       "does not name a file on disk"},
      {HostileTree([](auto& out) { Item(out, 0, 0, "root again"); }), "unknown type 0"},
      {HostileTree([](auto& out) {
         Item(out, 0, 2, "Same");
         Item(out, 1, 1, "same", "/tmp/same");
       }),
       "the name “same” is there twice in one folder."},
      {deep, "folders deeper than 200"},
  };
  // One project goes through all cases, and its bytes are compared after each. A tree has to prove
  // valid before it replaces the old one, or an error late in the stream would leave half of it
  // behind.
  for (const TCase& c : cases) {
    const TStatus status = project.ReadTree(c.bytes, "/home/u/hostile.dcd");
    ASSERT_FALSE(status.IsOk());
    EXPECT_TRUE(
        status.Error().text.startsWith("The data disc project “/home/u/hostile.dcd” cannot be read: "))
        << status.Error().text.toStdString();
    EXPECT_TRUE(status.Error().text.contains(c.cause)) << status.Error().text.toStdString();
    EXPECT_EQ(project.TreeBytes(), before);
  }
}

TEST(DataCdSettings, DefaultsAndRoundTrip)
{
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  TDataCdSettings settings;
  // With no values in the stream, Read has to end with the defaults checked below.
  settings.Read(empty);
  EXPECT_EQ(settings.discCapacity, 680984576);
  EXPECT_EQ(settings.volumeName, TDataCdProject::UntitledName());
  EXPECT_FALSE(settings.testWrite);
  EXPECT_EQ(settings.writeSpeed, 1);

  // The new capacity does not fit in 32 bits, so a narrower type anywhere on the way would show.
  // Name, flag and speed also differ from their defaults, so leaving one out of Write or Read
  // fails the comparison.
  settings.discCapacity = 48440016896;
  settings.volumeName = "Backup 日本";
  settings.testWrite = true;
  settings.isoFileName = TFileName("/tmp/disc.iso");
  settings.writeSpeed = 8;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  settings.Write(out);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TDataCdSettings read;
  read.Read(in);
  EXPECT_EQ(read.discCapacity, settings.discCapacity);
  EXPECT_EQ(read.volumeName, settings.volumeName);
  EXPECT_TRUE(read.testWrite);
  EXPECT_EQ(read.isoFileName.qString(), "/tmp/disc.iso");
  EXPECT_EQ(read.writeSpeed, 8);
}

} // namespace
