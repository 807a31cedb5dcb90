/*
 * Checks the small record of what a montage view was showing, its visible frames and tracks, on
 * its way through a stream, a montage file and a newly opened view. The first test writes and
 * restores the record directly in both stream forms. The second attaches it to a montage, saves
 * and reads that montage, and then hands the record to a view, which uses it up.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TMontageViewDelayedMemento.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TMontageViewDelayedMemento Shown(frame_t first, frame_t last, int track, int count)
{
  TMontageViewDelayedMemento memento;
  memento.visibleFrames = TFrameRange(first, last);
  memento.firstTrack = track;
  memento.trackCount = count;
  return memento;
}

// Reading must not wait for an answer or show a message during a test run.
TMontageReadOptions Quietly()
{
  TMontageReadOptions options;
  options.askNothing = true;
  options.showMessages = false;
  return options;
}

// Gives null when reading fails, so callers have to test the result before using it.
std::unique_ptr<TMontage> SavedAndRead(TMontage& montage, const QString& name)
{
  EXPECT_TRUE(montage.Save(TFileName(name), 1, false).IsOk());
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
  EXPECT_TRUE(read.IsOk());
  return read.IsOk() ? std::move(read.Value()) : nullptr;
}

} // namespace

TEST(MontageViewMemento, WritesBothPairsInEitherStreamAndMissingTagsKeepTheFields)
{
  // The frame numbers are larger than 32 bits can hold (4294967295), so a value cut short on the
  // way would show.
  const TMontageViewDelayedMemento memento = Shown(123456789012LL, 123456799999LL, 3, 7);
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    SCOPED_TRACE(int(mode));
    TTaggedOutputStream out(mode, "Test");
    {
      // The scope ends with this block and closes the section before the bytes are taken.
      TTaggedSectionScope section(out, "vm");
      memento.WriteState(out);
    }
    TTaggedInputStream in(mode, out.GetAsByteArray());
    ASSERT_TRUE(in.MoveDown("vm"));
    TMontageViewDelayedMemento read;
    ASSERT_TRUE(read.RestoreState(in));
    EXPECT_EQ(read, memento);
    // The text form is compared in XML alone; in binary mode the round trip above is the whole
    // check.
    if (mode == TTaggedStream::kXmlMode) {
      EXPECT_EQ(in.GetValue(QString(), "vfr"), QStringLiteral("123456789012,123456799999"));
      EXPECT_EQ(in.GetValue(QString(), "tsc"), QStringLiteral("3,7"));
    }
  }
  // XML: a text without its second number reads it as 0; a missing tag
  // leaves the field as it was.
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "Test");
  out.MoveDown("vm");
  out.SetValue(QStringLiteral("44100"), "vfr");
  TTaggedInputStream in(TTaggedStream::kXmlMode, out.GetAsByteArray());
  ASSERT_TRUE(in.MoveDown("vm"));
  // Starts from a filled record, so kept fields can be told from reset ones. "vfr" is present and
  // replaces both frame numbers, the second with 0 and not the old value; "tsc" is absent, so 3
  // and 7 stay.
  TMontageViewDelayedMemento read = memento;
  read.RestoreState(in);
  EXPECT_EQ(read.visibleFrames, TFrameRange(44100, 0));
  EXPECT_EQ(read.firstTrack, 3);
  EXPECT_EQ(read.trackCount, 7);
  EXPECT_EQ(*read.Clone(), read);
}

TEST(MontageViewMemento, TheMontageFileKeepsTheMementoAndAViewTakesItUnlessControlIsHeld)
{
  QTemporaryDir dir;
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Kept"));
  // Without a view or a memento the file holds no "vm".
  const QString bare = dir.filePath("bare.mon");
  std::unique_ptr<TMontage> read = SavedAndRead(montage, bare);
  ASSERT_TRUE(read);
  EXPECT_EQ(StoredViewMemento(*read), nullptr);
  {
    // Looks into the file itself: a null record after reading would not prove that the tag was
    // never written.
    TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(bare));
    ASSERT_TRUE(stream.MoveDown("am"));
    EXPECT_FALSE(stream.MoveDown("vm"));
  }

  const TMontageViewDelayedMemento closed = Shown(44100, 441000, 2, 5);
  StoreViewMemento(montage, &closed);
  read = SavedAndRead(montage, dir.filePath("kept.mon"));
  // The left side guards the right one, since a failed read gives null.
  ASSERT_TRUE(read && StoredViewMemento(*read));
  EXPECT_EQ(*StoredViewMemento(*read), closed);

  // A view opening with Control held keeps its defaults; the kept one is
  // dropped either way.
  TMontageViewDelayedMemento view;
  // The last argument stands for the held Control key. The call returns false and leaves the view
  // alone, yet removes the kept record, which is why it is stored again before the next try.
  EXPECT_FALSE(TakeStoredViewMemento(*read, view, true));
  EXPECT_EQ(view, TMontageViewDelayedMemento());
  EXPECT_EQ(StoredViewMemento(*read), nullptr);
  StoreViewMemento(*read, &closed);
  EXPECT_TRUE(TakeStoredViewMemento(*read, view, false));
  EXPECT_EQ(view, closed);
  EXPECT_EQ(StoredViewMemento(*read), nullptr);
}
