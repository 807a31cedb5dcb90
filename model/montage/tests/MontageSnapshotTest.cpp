/*
 * Checks the snapshots of a montage's view: one snapshot written to and read from a tagged stream,
 * the comparison of two snapshots, and the named list that a montage carries in its file.
 * Snapshots are filled with telling values, written, read into fresh objects and compared field by
 * field. IsSameState leaves out the name and the restore flags, so the tests check those
 * separately. Older and damaged data are built by hand with the stream classes.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/montage/MontageViewSnapshotList.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TMontageSnapshot.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lets a file be read without questions or messages, which would hold up a test run.
TMontageReadOptions Quietly()
{
  TMontageReadOptions options;
  options.askNothing = true;
  options.showMessages = false;
  return options;
}

QByteArray ReadAll(const QString& name)
{
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Derives the ranges from the cursor, so snapshots with different cursors differ in several parts:
// 44100 gives the selection 44100..45099 and the visible range 0..88200. Only the view and cursor
// flags are set; the selection and clip flags keep their defaults.
TMontageSnapshot Named(const QString& name, frame_t cursor, QList<qint32> clips)
{
  TMontageSnapshot snapshot;
  snapshot.name = name;
  snapshot.cursor = cursor;
  snapshot.selection = TFrameRange(cursor, cursor + 999);
  snapshot.visibleRange = TFrameRange(0, cursor * 2);
  snapshot.firstTrack = 1;
  snapshot.trackCount = 4;
  snapshot.selectedClips = std::move(clips);
  snapshot.verticalZoom = 1.5f;
  snapshot.restoreView = snapshot.restoreCursor = true;
  snapshot.content = TMontageSnapshot::kWholeState;
  return snapshot;
}

} // namespace

TEST(TMontageSnapshot, WritesAndReadsEveryFieldInBothStreams)
{
  TMontageSnapshot snapshot;
  // This cursor and the mask bit 40 below both need more than 32 bits, so a stream that cut them
  // short would fail the comparison.
  snapshot.cursor = 123456789012LL;
  snapshot.selection = TFrameRange(5, 12);
  snapshot.trackMask = quint64(1) << 40;
  snapshot.visibleRange = TFrameRange(100, 99999);
  snapshot.firstTrack = 3;
  snapshot.trackCount = 7;
  snapshot.name = QStringLiteral("Chorus");
  snapshot.selectedClips = {4, 9, 2};
  snapshot.focusedClip = 9;
  snapshot.verticalZoom = 2.5f;
  snapshot.restoreView = snapshot.restoreSelection = true;
  // Differs from the 1 that a section without this field reads as, so the older section below can
  // show the change.
  snapshot.content = 2;
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    SCOPED_TRACE(int(mode));
    TTaggedOutputStream out(mode, "Test");
    snapshot.WriteState(out, "snap");
    TTaggedInputStream in(mode, out.GetAsByteArray());
    TMontageSnapshot read;
    ASSERT_TRUE(read.RestoreState(in, "snap"));
    EXPECT_TRUE(read.IsSameState(snapshot));
    EXPECT_EQ(read.Difference(snapshot), 0);
    EXPECT_EQ(read.name, QStringLiteral("Chorus"));
    EXPECT_EQ(read.trackMask, snapshot.trackMask);
    EXPECT_TRUE(read.restoreView && read.restoreSelection && !read.restoreCursor && !read.restoreClips);
    // The serial belongs to the object and is not carried over by the stream, so a restored
    // snapshot can be equal in state yet distinct.
    EXPECT_NE(read.serial, snapshot.serial);
    TMontageSnapshot missing;
    // A section that is not there is reported by the return value.
    EXPECT_FALSE(missing.RestoreState(in, "other"));
  }
  // An older section: the name under "nam", no kind (a partial snapshot),
  // no focused clip and no clip list.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  out.MoveDown("snap");
  out.SetValue(42LL, "car");
  out.SetValue(QStringLiteral("Old"), "nam");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // Starts from the filled snapshot to tell two kinds of missing field apart. The content goes
  // from 2 to 1, the focused clip from 9 to 0 and the clip list becomes empty, while the visible
  // range keeps its old 100..99999.
  TMontageSnapshot read = snapshot;
  ASSERT_TRUE(read.RestoreState(in, "snap"));
  EXPECT_EQ(read.cursor, 42);
  EXPECT_EQ(read.name, QStringLiteral("Old"));
  EXPECT_EQ(read.content, 1);
  EXPECT_EQ(read.focusedClip, 0);
  EXPECT_TRUE(read.selectedClips.isEmpty());
  EXPECT_EQ(read.visibleRange, snapshot.visibleRange); // missing: kept
}

TEST(TMontageSnapshot, DifferenceNamesEachPartThatDiffers)
{
  const TMontageSnapshot base;
  // Each case changes one field of a default snapshot. The lambdas capture nothing, so they fit a
  // plain function pointer.
  const struct
  {
    void (*change)(TMontageSnapshot&);
    int mask;
  } cases[] = {
      {[](TMontageSnapshot& s) { s.cursor = 5; }, TMontageSnapshot::kCursor},
      {[](TMontageSnapshot& s) { s.selection.last = 9; }, TMontageSnapshot::kSelection},
      {[](TMontageSnapshot& s) { s.visibleRange.first = 1; }, TMontageSnapshot::kVisibleRange},
      {[](TMontageSnapshot& s) { s.verticalZoom = 2; }, TMontageSnapshot::kVerticalZoom},
      {[](TMontageSnapshot& s) { s.trackCount = 3; }, TMontageSnapshot::kTrackScroll},
      {[](TMontageSnapshot& s) { s.selectedClips = {1}; }, TMontageSnapshot::kClips},
      {[](TMontageSnapshot& s) { s.focusedClip = 1; }, TMontageSnapshot::kClips},
      // The track mask is a part of the state but of no step's mask.
      {[](TMontageSnapshot& s) { s.trackMask = 1; }, 0},
  };
  for (const auto& c : cases) {
    TMontageSnapshot other = base;
    c.change(other);
    // The mask must match exactly, so a change may not raise the bit of another part. The clip
    // list and the focused clip share one bit. A mask of 0 therefore does not prove equality, as
    // the track mask case shows; IsSameState does.
    EXPECT_EQ(other.Difference(base), c.mask);
    EXPECT_FALSE(other.IsSameState(base));
  }
  TMontageSnapshot renamed = base;
  renamed.name = QStringLiteral("x");
  renamed.restoreCursor = true;
  // A new name or another choice of what to restore leaves the recorded state the same.
  EXPECT_TRUE(renamed.IsSameState(base));
}

// The montage keeps its named snapshots in its file: each one comes back in
// its order with every field, and the file read is saved again byte for
// byte; an emptied list reads back as none.
TEST(MontageViewSnapshots, TheMontageFileKeepsTheNamedSnapshotsInTheirOrder)
{
  QTemporaryDir dir;
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Views"));
  EXPECT_TRUE(ViewSnapshotsOf(montage).empty());
  // The clip lists are empty, out of numeric order and single, so both the order inside a list and
  // the order of the snapshots are put to the test.
  const std::vector<TMontageSnapshot> kept = {Named("Intro", 44100, {}), Named("Chorus", 441000, {3, 1}),
                                              Named("Outro", 4410000, {7})};
  SetViewSnapshots(montage, kept);
  const QString first = dir.filePath("first.mon");
  const QString second = dir.filePath("second.mon");
  ASSERT_TRUE(montage.Save(TFileName(first), 1, false).IsOk());
  TResult<std::unique_ptr<TMontage>> again = ReadMontageFile(TFileName(first), Quietly());
  ASSERT_TRUE(again.IsOk()) << again.Error().text.toStdString();
  const std::vector<TMontageSnapshot> back = ViewSnapshotsOf(*again.Value());
  ASSERT_EQ(back.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_TRUE(back[i].IsSameState(kept[i])) << i;
    EXPECT_EQ(back[i].name, kept[i].name);
    EXPECT_EQ(back[i].restoreCursor, kept[i].restoreCursor);
    EXPECT_EQ(back[i].restoreClips, kept[i].restoreClips);
  }
  // The modification time is carried over so that it cannot make the two files differ; what
  // remains to compare is the content.
  again.Value()->Properties().modificationTime = montage.GetProperties().modificationTime;
  ASSERT_TRUE(again.Value()->Save(TFileName(second), 1, false).IsOk());
  EXPECT_EQ(ReadAll(second), ReadAll(first));

  // Emptied, the list is written empty and reads back as none.
  SetViewSnapshots(montage, {});
  const QString bare = dir.filePath("bare.mon");
  ASSERT_TRUE(montage.Save(TFileName(bare), 1, false).IsOk());
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(bare), Quietly());
  ASSERT_TRUE(read.IsOk());
  EXPECT_TRUE(ViewSnapshotsOf(*read.Value()).empty());
}

// A hostile list: an absurd count with two entries, the second damaged,
// keeps the first and allocates nothing for the count.
TEST(MontageViewSnapshots, AnAbsurdCountOrADamagedEntryKeepsTheEntriesBeforeIt)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  {
    // The inner block closes the list section before the bytes are taken from the stream.
    TTaggedSectionScope list(out, "sna");
    out.SetValue(unsigned(0x7fffffff), "Siz");
    Named("Kept", 100, {1}).WriteState(out, "E", 0);
    // Index 5 leaves nothing at index 1, where the second entry is expected, so reading ends after
    // the first despite the count of 2147483647.
    Named("Elsewhere", 200, {}).WriteState(out, "E", 5);
  }
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Hostile"));
  // The list reader is called directly on the stream, with no montage file around it.
  ReadViewSnapshotList(montage, in);
  const std::vector<TMontageSnapshot> read = ViewSnapshotsOf(montage);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name, QStringLiteral("Kept"));
}
