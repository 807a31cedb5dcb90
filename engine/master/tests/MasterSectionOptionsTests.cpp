/*
 * Checks how the master section's options and the plug-in placements survive being written and
 * read back. The options go through a tagged stream in memory, sometimes built by hand to leave
 * out tags or to hold a pane count that does not fit its entries. The placements go through a
 * settings file on disk, where a save makes the next PluginPlacements() call read the file again.
 * That makes the order of saves and file changes in the last test matter.
 */
#include "engine/master/PluginPlacements.h"
#include "engine/master/TMasterSectionOptions.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <limits>

// Three outcomes for a missing tag are told apart: movePluginsWithMasterSection turns from false
// to true, hidePluginsWithMasterSection keeps what it had, and paneStates grows from empty to
// eight entries.
TEST(MasterSectionOptions, FirstUseDefaultsDifferFromThoseOfAStoredSetting)
{
  TMasterSectionOptions fresh;
  EXPECT_EQ(fresh.visibleSlots, 3);
  EXPECT_FALSE(fresh.lockedFaders);
  EXPECT_TRUE(fresh.paneStates.isEmpty());
  EXPECT_EQ(fresh.commandBarPosition, 4);
  EXPECT_FALSE(fresh.movePluginsWithMasterSection);

  // A stored section without the newer tags.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Settings");
  {
    // The inner block closes the section before the stream's bytes are taken.
    TTaggedSectionScope section(out, "sta");
    out.SetValue(5, "VisibleSlots");
  }
  TMasterSectionOptions read;
  // Set by hand, so that the check below does not depend on the default.
  read.hidePluginsWithMasterSection = true;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  read.RestoreState(in);
  EXPECT_EQ(read.visibleSlots, 5);
  EXPECT_TRUE(read.movePluginsWithMasterSection) << "a stored setting without the tag moves the windows";
  EXPECT_TRUE(read.hidePluginsWithMasterSection) << "a missing tag keeps the current value";
  EXPECT_EQ(read.paneStates.size(), 8);
}

// With 3 stored states, "a" to "c" come back and positions 3 to 7 are empty. With 10, "a" to "h"
// come back and "i" and "j" are dropped, so position 7 tells the two cases apart.
TEST(MasterSectionOptions, PaneStatesAreCutOrPaddedToEightAndAnEmptyListWritesNoGeo)
{
  for (int stored : {3, 10}) {
    TMasterSectionOptions options;
    for (int i = 0; i < stored; ++i)
      options.paneStates << QByteArray(1, char('a' + i));
    // Both switches are turned off before writing, but just replaceEffects comes back off; the
    // other shows the value of a fresh object.
    options.replaceEffects = false;
    options.replaceResampling = false;
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Settings");
    options.WriteState(out);
    TMasterSectionOptions read;
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    read.RestoreState(in);
    ASSERT_EQ(read.paneStates.size(), 8) << stored;
    EXPECT_EQ(read.paneStates.at(2), QByteArray("c"));
    EXPECT_EQ(read.paneStates.at(7), stored == 3 ? QByteArray() : QByteArray("h"));
    EXPECT_FALSE(read.replaceEffects);
    EXPECT_TRUE(read.replaceResampling) << "not stored: on again in every process";
  }
  TMasterSectionOptions empty;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Settings");
  empty.WriteState(out);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // Has to succeed first: it shows that the section was written, so the failed step to "Geo" means
  // an empty list and not an empty stream.
  ASSERT_TRUE(in.MoveDown("sta"));
  EXPECT_FALSE(in.MoveDown("Geo"));
}

// A stored count says how many pane states follow; the entries decide. A
// count of 2^31 - 1 (a hostile settings file) is read at once, a gap ends
// the list, and the frame never gets more than its eight.
TEST(MasterSectionOptions, TheStoredPaneCountStopsAtTheFirstMissingEntryAndAtEight)
{
  struct TCase
  {
    const char* what;
    // Written as it stands, whether or not it matches the number of items.
    int count;
    // The indexes that get an entry; index i holds the letter 'a' + i, so a value read into the
    // wrong position is noticed.
    QList<int> items;
    // How many leading pane states are expected to be filled. For items 0 and 2 with a count of 3,
    // index 1 is missing, so reading ends after "a" and the "c" at index 2 is never reached.
    int read;
  };
  const TCase cases[] = {
      {"a count of 2^31 - 1", std::numeric_limits<int>::max(), {0, 1}, 2},
      {"a gap after the first", 3, {0, 2}, 1},
      {"no first entry", 5, {1, 2}, 0},
      {"a negative count", -4, {0, 1}, 0},
      {"twelve entries", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 8},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Settings");
    {
      TTaggedSectionScope section(out, "sta");
      TTaggedSectionScope geo(out, "Geo");
      out.SetValue(c.count, "cnt");
      for (int i : c.items)
        out.SetValue(QByteArray(1, char('a' + i)), "itm", i);
    }
    TMasterSectionOptions read;
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    read.RestoreState(in);
    ASSERT_EQ(read.paneStates.size(), TMasterSectionOptions::kPaneStateCount);
    // The list has eight positions in each case; those from c.read on must be empty. For twelve
    // entries c.read is 8, so no position is padding.
    for (int i = 0; i < TMasterSectionOptions::kPaneStateCount; ++i)
      EXPECT_EQ(read.paneStates.at(i), i < c.read ? QByteArray(1, char('a' + i)) : QByteArray()) << i;
  }
}

TEST(PluginPlacements, StoresOnlyChangesAndIsReadAgainAfterTheSettingsWereWritten)
{
  const QString file = TAppSettings::GetSettingFile("Cache/PluginPlacements.dat");
  // Removed before the placements are first asked for here, so that a file left by an earlier run
  // cannot fill the list.
  QFile::remove(file);
  const TPluginRef plugin = TPluginRef::Create("Echo", 1);
  TPluginPlacementList& list = PluginPlacements();
  EXPECT_EQ(list.Find(plugin), nullptr);
  list.Store(plugin, "geo1", false);
  list.Store(plugin, "geo1", false);
  EXPECT_EQ(list.Entries().size(), 1u) << "the same placement changes nothing";
  list.Store(plugin, "geo2", true);
  EXPECT_EQ(list.Entries().size(), 1u) << "two instances share one entry: the last wins";
  EXPECT_EQ(list.Find(plugin)->geometry, QByteArray("geo2"));
  EXPECT_TRUE(PluginPlacementsChanged());
  // From here on the test calls PluginPlacements() anew instead of using list, because the save
  // makes the next call read the file.
  SavePluginPlacements();
  ASSERT_TRUE(QFile::exists(file));
  // Read again: the key is not registered in this process, so the entry
  // keeps its geometry under the empty identity, which matches nothing.
  EXPECT_EQ(PluginPlacements().Entries().size(), 1u);
  EXPECT_EQ(PluginPlacements().Find(plugin), nullptr);
  // Comes before the foreign file is written, so that the next PluginPlacements() call reads that
  // file and does not answer from memory.
  SavePluginPlacements();

  // A file with another identifier is ignored.
  TTaggedOutputStream foreign(TTaggedStream::kBinaryMode, "SomethingElse", TFileName(file));
  foreign.SetValue(1, "cnt");
  ASSERT_TRUE(foreign.SaveAs(TFileName(file)));
  // The foreign file claims one entry in "cnt", yet the list stays empty because the identifier
  // does not match.
  EXPECT_TRUE(PluginPlacements().Entries().empty());
  SavePluginPlacements();
}
