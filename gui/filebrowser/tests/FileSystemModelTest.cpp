/*
 * Checks the audio columns, headers and size texts of TFileSystemModel, and the sorting and name
 * filter that TFileSystemSortFilterProxy lays over it. A test writes its files first and then
 * calls Show(), which waits because QFileSystemModel lists a folder on a thread of its own. Cells
 * are then read by file path, or by row through the proxy once the source root has been mapped
 * into it. Two small subclasses near the end make it possible to call the proxy's row filter from
 * inside itself.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/filebrowser/AudioColumns.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/filebrowser/tests/AudioFileFixtures.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QLocale>

#include <QSignalSpy>
#include <functional>

#include <gtest/gtest.h>

namespace {

class FileSystemModelTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
  }
  void SetUp() override
  {
    m_folder = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  QString Write(const QString& name, const QByteArray& bytes)
  {
    const QString path = m_folder + "/" + name;
    EXPECT_TRUE(TTestEnvironment::WriteFile(path, bytes));
    return path;
  }
  // Shows the folder and waits until the model has listed it.
  QModelIndex Show(TFileSystemModel& model)
  {
    // The spy has to exist before setRootPath, or the signal of a fast listing would be missed.
    // The wait is skipped when rows are already there, as the signal may then have come and gone.
    QSignalSpy loaded(&model, &QFileSystemModel::directoryLoaded);
    const QModelIndex root = model.setRootPath(m_folder);
    if (model.rowCount(root) == 0) {
      EXPECT_TRUE(loaded.wait(5000));
    }
    // The model may hand over its rows in portions, so fetching goes on until none are left.
    while (model.canFetchMore(root))
      model.fetchMore(root);
    return root;
  }
  // An empty string here can mean an empty text or no value at all. Tests that must tell the two
  // apart look at data().isValid().
  QString Cell(TFileSystemModel& model, const QString& path, int column)
  {
    return model.data(model.index(path, column)).toString();
  }

  QString m_folder;
};

TEST_F(FileSystemModelTest, AudioTypesHaveNineColumnsAndChangingToOrFromThemResets)
{
  TFileSystemModel model;
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  // The type changes but the model has four columns before and after, so no reset is due.
  model.SetDocType(4);
  EXPECT_EQ(model.columnCount(), 4);
  EXPECT_EQ(resets.count(), 0);
  model.SetDocType(1);
  EXPECT_EQ(model.columnCount(), 9);
  EXPECT_EQ(resets.count(), 1);
  // 1, 2 and 64 are all audio types: the nine columns stay and views keep their state, because no
  // reset is sent.
  model.SetDocType(2);
  model.SetDocType(64);
  EXPECT_EQ(model.columnCount(), 9);
  EXPECT_EQ(resets.count(), 1);
  model.SetDocType(0);
  EXPECT_EQ(model.columnCount(), 4);
  EXPECT_EQ(resets.count(), 2);
  // Children hang below column 0 only, so an index in column 1 has no columns.
  EXPECT_EQ(model.columnCount(model.index(QDir::rootPath(), 1)), 0);
  // 65 is 1 and 64 joined. Each of them alone is an audio type, but the mixture is not.
  for (unsigned type : {0u, 4u, 32u, 65u, 128u})
    EXPECT_FALSE(IsAudioDocType(type)) << type;
}

TEST_F(FileSystemModelTest, HeadersCarryShortTitlesLongToolTipsAndAlignments)
{
  TFileSystemModel model;
  model.SetDocType(1);
  const struct
  {
    int section;
    const char* title;
    const char* toolTip;
    // The values are Qt alignment flags: 1 is left, 2 is right, and 132 is 128 + 4, centred in
    // both directions.
    int alignment;
  } cases[] = {
      {0, "Name", "Name", 1},
      {1, "Size", "Size", 1},
      {2, "Type", "Type", 1},
      {3, "Date Modified", "Date Modified", 1},
      {4, "Sample Rate", "Sample Rate in Hz", 2},
      {5, "Bits", "Bit Depth in Bits", 2},
      {6, "Bit Rate", "Bit Rate in kbps", 2},
      {7, "Length", "Audio File length", 2},
      {8, "Channels", "Number of Channels", 132},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(model.headerData(c.section, Qt::Horizontal).toString(), c.title);
    EXPECT_EQ(model.headerData(c.section, Qt::Horizontal, Qt::ToolTipRole).toString(), c.toolTip);
    EXPECT_EQ(model.headerData(c.section, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), c.alignment);
  }
  // Section 9 lies past the last audio column, so the answer has to be the one a plain
  // QFileSystemModel gives.
  QFileSystemModel plain;
  EXPECT_EQ(model.headerData(9, Qt::Horizontal), plain.headerData(9, Qt::Horizontal));
  EXPECT_TRUE(model.headerData(9, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
  // A column outside the table falls back to left alignment.
  EXPECT_EQ(GetAudioColumnAlignment(-1), 1);
}

TEST_F(FileSystemModelTest, AudioCellsComeFromTheFilesAndStayEmptyForFilesThatAreOpen)
{
  const QString floatFile =
      Write("float.wav", MakeWaveFile({2, 32, true, 44100}, 44100 * 5, ESignal::kNoise));
  // 120000 frames at 48000 Hz last 2.5 s and are shown as "2 s": the length is cut to whole
  // seconds, not rounded.
  const QString file24 = Write("deep.wav", MakeWaveFile({6, 24, false, 48000}, 48000 * 2 + 24000));
  // 1000000 frames at 8000 Hz are 125 s, shown as "2 mn 05 s" with the seconds padded to two
  // digits.
  const QString mono8 = Write("mono.WAV", MakeWaveFile({1, 8, false, 8000}, 8000 * 125, ESignal::kSilence));
  const QString text = Write("notes.txt", "text");
  TFileSystemModel model;
  model.SetDocType(1);
  Show(model);

  EXPECT_EQ(Cell(model, floatFile, 2), "wav");
  EXPECT_EQ(Cell(model, floatFile, 4), "44100");
  EXPECT_EQ(Cell(model, floatFile, 5), "32 F");
  // The record of a wave file has a bit rate of 0, which is shown as an empty cell and not as "0".
  EXPECT_EQ(Cell(model, floatFile, 6), "");
  EXPECT_EQ(Cell(model, floatFile, 7), "5 s");
  EXPECT_EQ(Cell(model, floatFile, 8), "2");
  EXPECT_EQ(Cell(model, file24, 5), "24");
  EXPECT_EQ(Cell(model, file24, 7), "2 s");
  EXPECT_EQ(Cell(model, file24, 8), "6");
  EXPECT_EQ(Cell(model, mono8, 2), "WAV");
  EXPECT_EQ(Cell(model, mono8, 5), "8");
  EXPECT_EQ(Cell(model, mono8, 7), "2 mn 05 s");
  for (int column : {2, 4, 5, 6, 7, 8})
    EXPECT_EQ(Cell(model, text, column), "") << column;

  // While the file is open, its name and size stay and the type and audio cells give no value at
  // all, until OnClosedFile brings them back.
  model.OnOpenedFile(floatFile);
  EXPECT_EQ(Cell(model, floatFile, 0), "float.wav");
  EXPECT_FALSE(Cell(model, floatFile, 1).isEmpty());
  for (int column : {2, 4, 5, 6, 7, 8})
    EXPECT_FALSE(model.data(model.index(floatFile, column)).isValid()) << column;
  model.OnClosedFile(floatFile);
  EXPECT_EQ(Cell(model, floatFile, 5), "32 F");
  EXPECT_EQ(model.data(model.index(floatFile, 8), Qt::TextAlignmentRole).toInt(), 132);
}

TEST_F(FileSystemModelTest, ChangedFilesShowTheirSizeReadAfresh)
{
  const QLocale locale;
  // Whole units are cut, so 1536 bytes (1.5 KB) read "1 KB", and MB, GB and TB get one, two and
  // three decimals. The expected texts go through the locale, so the test does not depend on its
  // decimal sign. The qint64 casts keep the large shifts from overflowing an int.
  const struct
  {
    qint64 bytes;
    QString text;
  } sizes[] = {
      {1023, locale.toString(1023) + " bytes"},
      {1024, "1 KB"},
      {1536, "1 KB"},
      {1048576, locale.toString(1.0, 'f', 1) + " MB"},
      {qint64(3) << 30, locale.toString(3.0, 'f', 2) + " GB"},
      {qint64(1) << 40, locale.toString(1.0, 'f', 3) + " TB"},
  };
  for (const auto& s : sizes)
    EXPECT_EQ(TFileSystemModel::SizeText(s.bytes), s.text) << s.bytes;

  const QString path = Write("take.wav", QByteArray(10, 'a'));
  TFileSystemModel model;
  Show(model);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.MarkFileChanged(path, true);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), model.index(path, 1));
  // The file grows from 10 to 1023 bytes after it was listed. The marked cell has to read the disk
  // and not the listed size.
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, QByteArray(1023, 'a')));
  EXPECT_EQ(Cell(model, path, 1), locale.toString(1023) + " bytes");
  // Unknown to the model: nothing is marked.
  model.MarkFileChanged(m_folder + "/other.wav", true);
  EXPECT_EQ(changed.count(), 1);

  // Moving to another folder forgets the changed files of this one.
  const QString elsewhere = TTestEnvironment::NewFolder("elsewhere");
  model.setRootPath(elsewhere);
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, QByteArray(2048, 'a')));
  // If the mark had survived the move, the cell would read the file afresh and show its 2048 bytes
  // as "2 KB".
  EXPECT_NE(Cell(model, path, 1), "2 KB");
}

TEST_F(FileSystemModelTest, EveryFileOfTheSizeColumnIsWrittenInTheSameUnits)
{
  const QLocale locale;
  const QString small = Write("small.wav", QByteArray(10, 'a'));
  const QString medium = Write("medium.wav", QByteArray(5 * 1024, 'a'));
  const QString large = Write("large.wav", QByteArray(3 << 20, 'a'));
  TFileSystemModel model;
  Show(model);
  // The marked file takes its size from the disk and the other two from the listing, and both ways
  // must give the same style of text.
  model.MarkFileChanged(medium, true); // one read afresh, the others as listed
  EXPECT_EQ(Cell(model, small, 1), locale.toString(10) + " bytes");
  EXPECT_EQ(Cell(model, medium, 1), "5 KB");
  EXPECT_EQ(Cell(model, large, 1), locale.toString(3.0, 'f', 1) + " MB");
  EXPECT_EQ(Cell(model, m_folder, 1), "") << "folders have no size";
}

TEST_F(FileSystemModelTest, LengthSortOrdersByDurationAndFileColumnsSortAgainAfterIt)
{
  // 5 s, 2 mn 30 s and 1 h 00 mn 10 s at a low rate, named against their order.
  const QString longest = Write("a.wav", MakeWaveFile({1, 8, false, 1000}, 1000 * 3610, ESignal::kSilence));
  const QString middle = Write("b.wav", MakeWaveFile({1, 8, false, 1000}, 1000 * 150, ESignal::kSilence));
  const QString shortest = Write("c.wav", MakeWaveFile({1, 8, false, 1000}, 1000 * 5, ESignal::kSilence));
  TFileSystemModel model;
  model.SetDocType(1);
  TFileSystemSortFilterProxy proxy;
  proxy.setSourceModel(&model);
  // Persistent, so the index stays valid while the model changes during sorting. The proxy's root
  // is mapped from it anew at each call of order().
  const QPersistentModelIndex sourceRoot = Show(model);
  auto order = [&](int column) {
    const QModelIndex root = proxy.mapFromSource(sourceRoot);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(root); ++row)
      names << proxy.index(row, 0, root).data().toString();
    return names;
  };
  // Sorted as text, "1 h 00 mn 10 s" would come before "2 mn 30 s" and "5 s", giving a, b, c.
  // Sorted by duration, 5 s, 150 s and 3610 s give c, b, a.
  proxy.sort(7, Qt::AscendingOrder);
  EXPECT_EQ(order(7), QStringList({"c.wav", "b.wav", "a.wav"}));
  proxy.sort(0, Qt::AscendingOrder);
  EXPECT_EQ(order(0), QStringList({"a.wav", "b.wav", "c.wav"}));
  // -1 is the proxy's value for no sort column: after a sort by name the proxy no longer sorts by
  // itself and keeps the order of the source model.
  EXPECT_EQ(proxy.sortColumn(), -1);
}

TEST_F(FileSystemModelTest, TheSearchFiltersOnlyTheDirectEntriesOfTheShownFolder)
{
  Write("kick.wav", "x");
  Write("snare.wav", "x");
  // A folder whose name also matches, to show that the search treats folders like files.
  QDir().mkpath(m_folder + "/kicks");
  TFileSystemModel model;
  TFileSystemSortFilterProxy proxy;
  proxy.setSourceModel(&model);
  const QModelIndex sourceRoot = Show(model);
  auto names = [&] {
    QStringList list;
    const QModelIndex root = proxy.mapFromSource(sourceRoot);
    for (int row = 0; row < proxy.rowCount(root); ++row)
      list << proxy.index(row, 0, root).data().toString();
    // Sorted here so that the comparison does not depend on the order in which the files were
    // listed.
    list.sort();
    return list;
  };
  EXPECT_EQ(names(), QStringList({"kick.wav", "kicks", "snare.wav"}));
  // The pattern is a regular expression found anywhere in the name: the dot stands for the "c" of
  // "kick" and "kicks", and "snare.wav" drops out.
  proxy.setFilterRegExp(QRegExp("ki.k", Qt::CaseInsensitive));
  EXPECT_EQ(names(), QStringList({"kick.wav", "kicks"}));
  // The folders above the shown one stay.
  EXPECT_TRUE(proxy.mapFromSource(sourceRoot).isValid());
  // Their names do not match the pattern. Were they filtered too, the shown folder would vanish
  // from the proxy together with everything in it.
  EXPECT_TRUE(proxy.mapFromSource(sourceRoot.parent()).isValid());
  proxy.setFilterRegExp(QRegExp());
  EXPECT_EQ(names(), QStringList({"kick.wav", "kicks", "snare.wav"}));
}

// A model whose names are asked for from inside the proxy's filter, the way
// a model that fetches while it is filtered calls back into the proxy.
class TReentrantModel : public TFileSystemModel
{
public:
  // Runs before a display text is returned. Left empty, the model behaves like its base class.
  std::function<void()> whileNamed;
  QVariant data(const QModelIndex& index, int role) const override
  {
    if (role == Qt::DisplayRole && whileNamed)
      whileNamed();
    return TFileSystemModel::data(index, role);
  }
};

// Makes the protected row filter public, so that the test can call it directly.
class TOpenProxy : public TFileSystemSortFilterProxy
{
public:
  using TFileSystemSortFilterProxy::filterAcceptsRow;
};

TEST_F(FileSystemModelTest, AFilterCalledFromInsideItselfRejectsTheInnerRow)
{
  Write("kick.wav", "x");
  TReentrantModel model;
  TOpenProxy proxy;
  proxy.setSourceModel(&model);
  const QModelIndex root = Show(model);
  // Set before the hook, so that filtering started by the new pattern does not use up the one
  // inner call.
  proxy.setFilterRegExp(QRegExp("kick"));
  // -1 means that the inner call never happened, which keeps a missing call apart from a rejected
  // row (0).
  int inner = -1;
  bool asked = false;
  model.whileNamed = [&] {
    // Lets the hook act once. The outer calls made later then run without an inner one, and inner
    // keeps its first result.
    if (asked)
      return;
    asked = true;
    inner = proxy.filterAcceptsRow(0, root);
  };
  EXPECT_TRUE(proxy.filterAcceptsRow(0, root));
  EXPECT_EQ(inner, 0);
  // The guard is down again.
  EXPECT_TRUE(proxy.filterAcceptsRow(0, root));
}

} // namespace
