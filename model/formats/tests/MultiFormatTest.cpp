/*
 * Takes a list of output formats from its stored form, through the file names it yields, to the
 * table in which a user edits it. The anonymous helpers write real preset files into the user's
 * preset folder and build entries that refer to them by relative name, so a test that needs a
 * loadable format stores its preset before it builds the set. Tests that check just storage or the
 * table use names with no file behind them. The last test closes the circle by feeding the edited
 * model back into a format set.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/MultiFormatSubfolder.h"
#include "model/formats/TAudioFileFormatSet.h"
#include "model/formats/TMultiAudioFileFormatModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Stores a format preset among the user's format presets; answers its
// relative name.
QString StorePreset(const QString& title, int type, int rate = 44100)
{
  TAudioFileFormatConfig preset;
  preset.ResetToType(type);
  preset.SetSampleRate(rate);
  // Keep-rate goes on just for rate 0, so the default of 44100 gives a preset with a fixed rate.
  // The test of the common sample rate depends on that.
  preset.SetKeepRate(rate == 0);
  preset.RefreshFormatInfo();
  const QString name = title + ".dat";
  // The file is saved under the full folder path, but the caller gets the bare name, because that
  // is what an entry's presetName holds. A failed save is reported and the name is still returned.
  EXPECT_TRUE(preset.SaveWithName(preset.UserFolder() + name));
  return name;
}

TMultiFormatEntry Entry(const QString& presetName, const QString& subfolder = {}, const QString& suffix = {},
                        bool active = true)
{
  TMultiFormatEntry entry;
  entry.presetName = presetName;
  entry.subfolder = subfolder;
  entry.suffix = suffix;
  entry.active = active;
  return entry;
}

TAudioFileFormatSet MultiSet(std::initializer_list<TMultiFormatEntry> entries)
{
  TMultiAudioFileFormatConfig list;
  // Elements of an initializer list are const and cannot be moved from, so each entry is copied
  // into a unique_ptr that the list owns.
  for (const TMultiFormatEntry& entry : entries)
    list.entries.push_back(std::make_unique<TMultiFormatEntry>(entry));
  return TAudioFileFormatSet(list);
}

} // namespace

TEST(MultiFormat, StoredFormRoundTripsAndAMissingListReadsEmpty)
{
  TMultiAudioFileFormatConfig list;
  list.entries.push_back(std::make_unique<TMultiFormatEntry>(Entry("A.dat", "mp3", "_hi", false)));
  list.entries.push_back(std::make_unique<TMultiFormatEntry>(Entry("%factory%/B.dat")));
  list.multicoreRendering = false;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  list.WriteState(out);
  {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TMultiAudioFileFormatConfig back;
    back.RestoreState(in);
    // Compare answers 0 for equal lists and, as the end of this test shows, 1 for lists that
    // differ.
    EXPECT_EQ(back.Compare(list), 0);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0]->subfolder, "mp3");
    EXPECT_FALSE(back.entries[0]->active);
    // The same stream is read a second time after RestoreState, now by key, to pin down that the
    // count lies under "cnt" inside the "fmt" section.
    TTaggedSectionScope scope(in, "fmt");
    EXPECT_EQ(in.GetValue(0, "cnt"), 2);
  }
  // Without "fmt" the list is emptied; "mcr" keeps its value when missing.
  TTaggedOutputStream bare(TTaggedStream::kBinaryMode, "Test");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bare.GetAsByteArray());
  // The target starts as a copy with two entries and multicore rendering off, so an empty list
  // afterwards must be the work of RestoreState, and the flag that is still false must have been
  // left alone.
  TMultiAudioFileFormatConfig back(list);
  back.RestoreState(in);
  EXPECT_TRUE(back.entries.empty());
  EXPECT_FALSE(back.multicoreRendering);

  TMultiAudioFileFormatConfig other(list);
  // This also shows that copying a list copies its entries: if both lists shared the entry, the
  // new suffix would appear in both and Compare would answer 0.
  other.entries[1]->suffix = "x";
  EXPECT_EQ(other.Compare(list), 1);
}

// A stored list claims a count; what it holds decides. The list ends at
// the first missing entry, and a count far beyond the entries (as a hostile
// preset has) is read at once.
TEST(MultiFormat, TheStoredCountIsBoundedByTheEntriesTheListHolds)
{
  struct TCase
  {
    const char* what;
    int count;
    QList<int> items;
    // The smaller of the claimed count and the unbroken run of indexes from 0. A count of 3 with
    // items 0 and 2 gives 1, since index 1 is absent; a count of 1 with items 0 and 1 also gives
    // 1.
    int expected;
  };
  const TCase cases[] = {
      {"as written", 2, {0, 1}, 2},
      {"a count of 2^31 - 1", 2147483647, {0, 1}, 2},
      {"a gap after the first", 3, {0, 2}, 1},
      {"no first entry", 5, {1, 2}, 0},
      {"fewer claimed than held", 1, {0, 1}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
    {
      // The inner block ends the section before the bytes are taken from the stream.
      TTaggedSectionScope list(out, "fmt");
      out.SetValue(c.count, "cnt");
      for (int i : c.items)
        Entry(QStringLiteral("P%1.dat").arg(i)).WriteState(out, "itm", i);
    }
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TMultiAudioFileFormatConfig back;
    back.RestoreState(in);
    // Must stop the test on a mismatch, because the loop below indexes the entries up to the
    // expected number.
    ASSERT_EQ(int(back.entries.size()), c.expected);
    for (int i = 0; i < c.expected; ++i)
      EXPECT_EQ(back.entries[size_t(i)]->presetName, QStringLiteral("P%1.dat").arg(i));
  }
}

TEST(MultiFormat, SetsCountOutputsAndNameThem)
{
  const QString wave = StorePreset("MultiWave", kFileTypeWave);
  const QString aiff = StorePreset("MultiAiff", kFileTypeAiff);

  // One entry for each outcome: a plain one, one with subfolder and suffix, an inactive one, and
  // one whose preset was never stored.
  TAudioFileFormatSet set = MultiSet({Entry(wave, "", "", true), Entry(aiff, "aiff", "_b", true),
                                      Entry(wave, "", "", false), Entry("Missing.dat")});
  EXPECT_EQ(set.GetFormatCount(), 4);
  // An entry with a missing preset still counts as active, so only the switched-off third entry
  // drops out of the four.
  EXPECT_EQ(set.GetActiveFormatCount(), 3);
  // Both an inactive entry and one that cannot be loaded answer null; this flag is what tells them
  // apart.
  bool missing = false;
  EXPECT_NE(set.GetFormat(0, &missing), nullptr);
  EXPECT_EQ(set.GetFormat(2, &missing), nullptr);
  EXPECT_FALSE(missing);
  EXPECT_EQ(set.GetFormat(3, &missing), nullptr);
  EXPECT_TRUE(missing);
  // An index past the end falls back to the set's single format instead of null.
  EXPECT_EQ(set.GetFormat(9), &set.single);

  EXPECT_EQ(set.GetOutputFileName("/out/Song.wav", 0), "/out/Song.wav");
  // The subfolder goes under the destination, the suffix between base name and extension, and the
  // extension follows the preset's type, so Song.wav becomes aiff/Song_b.aif.
  EXPECT_EQ(set.GetOutputFileName("/out/Song.wav", 1), "/out/aiff/Song_b.aif");
  // Inactive or unloadable entries answer the base name, extension untouched.
  EXPECT_EQ(set.GetOutputFileName("/out/Song.xyz", 2), "/out/Song.xyz");
  EXPECT_EQ(set.GetOutputFileName("/out/Song.xyz", 3), "/out/Song.xyz");
  QStringList names;
  // Collects names just for entries that produce a file: two here, although the active count is
  // three.
  set.GetOutputFileNames("/out/Song.wav", names);
  EXPECT_EQ(names, QStringList({"/out/Song.wav", "/out/aiff/Song_b.aif"}));
  EXPECT_EQ(set.GetMainExtension(), "wav");
  EXPECT_EQ(set.GetFormatName(3), "Missing.dat");

  TAudioFileFormatSet empty = MultiSet({});
  EXPECT_EQ(empty.GetFormatCount(), 0);
  EXPECT_EQ(empty.GetActiveFormatCount(), 0);
  // With no entry to take an extension from, the answer is still "wav".
  EXPECT_EQ(empty.GetMainExtension(), "wav");

  TAudioFileFormatSet aiffOnly = MultiSet({Entry(aiff)});
  EXPECT_EQ(aiffOnly.GetMainExtension(), "aif");
  // A default-constructed set holds one format, unlike a set built from an empty list, which holds
  // none.
  TAudioFileFormatSet single;
  EXPECT_EQ(single.GetFormatCount(), 1);
  EXPECT_TRUE(single.CheckUniqueOutputNames().IsOk());
}

TEST(MultiFormat, SameNamesAreRefusedUntilASuffixSetsThemApart)
{
  const QString a = StorePreset("SameA", kFileTypeWave, 44100);
  const QString b = StorePreset("SameB", kFileTypeWave, 48000);
  // Neither entry has a subfolder or suffix and both are wave files, so they map to the same path.
  // The different sample rates do not tell them apart.
  TAudioFileFormatSet set = MultiSet({Entry(a), Entry(b)});
  const TStatus same = set.CheckUniqueOutputNames();
  ASSERT_FALSE(same.IsOk());
  EXPECT_TRUE(same.Error().text.contains("produces files with the same name at the same location"));
  set.multi.entries[1]->suffix = "_48";
  EXPECT_TRUE(set.CheckUniqueOutputNames().IsOk());
  // 0 stands for "no common rate": the presets are at 44100 and 48000.
  EXPECT_EQ(set.multi.GetCommonSampleRate(), 0);
  // Changes the preset object the entry holds, not the stored file; the common rate follows it on
  // the next call.
  set.multi.entries[1]->GetPreset()->SetSampleRate(44100);
  EXPECT_EQ(set.multi.GetCommonSampleRate(), 44100);
}

TEST(MultiFormat, SubfoldersStayInsideTheDestination)
{
  struct Case
  {
    const char* text;
    bool safe;
    const char* stored;
  };
  // Dot parts and a trailing slash are dropped and backslashes become slashes. In "a/../../x" the
  // first ".." cancels "a" and the second climbs out, so the whole text is refused and not
  // shortened to "x".
  const Case cases[] = {
      {"", true, ""},        {"mp3", true, "mp3"}, {"a/./b/", true, "a/b"},
      {"a\\b", true, "a/b"}, {"..", false, ""},    {"a/../../x", false, ""},
      {"/etc", false, ""},   {"~/x", false, ""},   {"C:/x", false, ""},
  };
  for (const Case& c : cases) {
    // Both functions are needed: an empty result alone does not tell a refused text from an empty
    // one, which is allowed.
    EXPECT_EQ(IsSafeMultiFormatSubfolder(c.text), c.safe) << c.text;
    EXPECT_EQ(SafeMultiFormatSubfolder(c.text), QLatin1String(c.stored)) << c.text;
  }
  // A stored subfolder that climbs out is not used for the output name.
  const QString wave = StorePreset("Escape", kFileTypeWave);
  TAudioFileFormatSet set = MultiSet({Entry(wave, "../../elsewhere", "_x")});
  // Only the subfolder is dropped; the suffix of the same entry is still applied.
  EXPECT_EQ(set.GetOutputFileName("/out/Song.wav", 0), "/out/Song_x.wav");
}

TEST(MultiFormat, TheTableShowsAndEditsTheList)
{
  TMultiAudioFileFormatConfig list;
  list.entries.push_back(std::make_unique<TMultiFormatEntry>(Entry("Mine.dat", "sub", "_a")));
  list.entries.push_back(std::make_unique<TMultiFormatEntry>(Entry("%factory%/Loud.dat", "", "", false)));
  TMultiAudioFileFormatModel model(nullptr, list);
  // Watches the model through all the edits below and aborts the test when an index, row count or
  // signal breaks the item model contract.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Preset");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Subfolder");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Suffix");
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
            "Preset name of audio file format");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignHCenter | Qt::AlignVCenter));
  // The preset column leaves out the ".dat" ending and, for the second row, the "%factory%/"
  // prefix as well.
  EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "Mine");
  EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "Loud");
  EXPECT_TRUE(model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
  EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // The preset column offers a check box for the active state but no text editing; the suffix can
  // be typed.
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // A slash in a suffix would turn part of the file name into a folder, so it is replaced and the
  // edit still succeeds.
  EXPECT_TRUE(model.setData(model.index(0, 2), "a/b", Qt::EditRole));
  EXPECT_EQ(model.entries[0]->suffix, "a-b");
  // An unsafe subfolder is refused outright and the old value stays.
  EXPECT_FALSE(model.setData(model.index(0, 1), "../up", Qt::EditRole));
  EXPECT_EQ(model.entries[0]->subfolder, "sub");
  EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(model.entries[1]->active);
  EXPECT_FALSE(model.setData(model.index(5, 0), "x", Qt::EditRole));
  // Just the suffix and the check box were changed; the refused subfolder and the row out of range
  // must not signal.
  EXPECT_EQ(changed.count(), 2);
  // The set keeps the stored name, prefix included.
  TAudioFileFormatSet set(model.Preset());
  EXPECT_EQ(set.GetFormatName(1), "%factory%/Loud.dat");

  const QModelIndex added = model.AddEntry(Entry("New.dat"));
  EXPECT_EQ(added.row(), 2);
  // RemoveEntry answers the index of a row that remains: after the last of three rows goes, that
  // is row 1. Once the list is empty the index is invalid.
  EXPECT_EQ(model.RemoveEntry(2).row(), 1);
  // Deleting also works through setData with the delete role, which takes out the row of the given
  // index.
  EXPECT_TRUE(model.setData(model.index(0, 0), QVariant(), TTableModel::kDeleteRole));
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_FALSE(model.RemoveEntry(0).isValid());
  EXPECT_EQ(model.rowCount(), 0);
}
