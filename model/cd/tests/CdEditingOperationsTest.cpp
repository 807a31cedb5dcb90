// The undo steps of the CD editing commands: the CD-Text of the disc and
// its tracks changed as one step, and a clip's CD track information, whose
// consecutive changes merge.
#include "model/cd/IsrcList.h"
#include "model/cd/MontageCdData.h"
#include "model/cd/tests/CdMontageFixture.h"
#include "model/montage/CdTrackInfoOperation.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/TClip.h"

#include <gtest/gtest.h>

namespace {

// Makes a record with just a title and an owner. Owner 0 addresses the album of the disc; another
// value addresses the track of the clip with that id.
TCdTextInfo Titled(int owner, const char* title)
{
  TCdTextInfo record;
  record.clipId = owner;
  record.texts[kCdTextTitle] = QString::fromLatin1(title);
  return record;
}

} // namespace

// Submits the album's record, two track records and the flag together, then checks that a single
// undo and a single redo move all of them. The character code is set as well, to show that the
// exchange covers more than the texts.
TEST(CdEditingOperations, ChangingCdTextIsOneStepThatUndoesTheDiscTheTracksAndTheFlag)
{
  CdMontage cd;
  TClip* first = cd.Place(0, 44099, "first");
  TClip* second = cd.Place(88200, 132299, "second");
  TMontage& montage = cd.montage;
  montage.CdData().cdTextEnabled = true;
  TCdTextInfo japanese = Titled(0, "Album");
  japanese.characterCode = TCdTextInfo::kShiftJis;
  // The record for 4711 belongs to no clip of the montage. It is passed over and does not keep the
  // other records from being applied.
  ASSERT_TRUE(WasDone(TOp_ChangeCdText::Submit(
      montage,
      {japanese, Titled(first->GetId(), "One"), Titled(second->GetId(), "Two"), Titled(4711, "gone")},
      false)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(montage.GetCdData().album.texts[kCdTextTitle], "Album");
  EXPECT_EQ(montage.GetCdData().album.characterCode, TCdTextInfo::kShiftJis) << "every field is exchanged";
  EXPECT_EQ(first->GetCdTrackInfo().cdText.texts[kCdTextTitle], "One");
  EXPECT_EQ(second->GetCdTrackInfo().cdText.texts[kCdTextTitle], "Two");
  EXPECT_EQ(second->GetCdTrackInfo().cdText.clipId, second->GetId());
  EXPECT_FALSE(montage.GetCdData().cdTextEnabled);

  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_TRUE(montage.GetCdData().album.texts[kCdTextTitle].isEmpty());
  // 0 is the code the album had before the step, so undo brings back the old record as a whole and
  // not just its title.
  EXPECT_EQ(montage.GetCdData().album.characterCode, 0);
  EXPECT_TRUE(first->GetCdTrackInfo().cdText.texts[kCdTextTitle].isEmpty());
  EXPECT_TRUE(second->GetCdTrackInfo().cdText.texts[kCdTextTitle].isEmpty());
  EXPECT_TRUE(montage.GetCdData().cdTextEnabled);
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(second->GetCdTrackInfo().cdText.texts[kCdTextTitle], "Two");

  // Only the flag: a step that carries no record.
  ASSERT_TRUE(montage.UndoOperation());
  // The undo above is needed first: it turns the flag back on, so that switching it off is a real
  // change even though the list of records is empty.
  ASSERT_TRUE(WasDone(TOp_ChangeCdText::Submit(montage, {}, false)));
  EXPECT_FALSE(montage.GetCdData().cdTextEnabled);
  EXPECT_TRUE(first->GetCdTrackInfo().cdText.texts[kCdTextTitle].isEmpty());
}

// Consecutive changes of one clip merge into one step, which keeps the information from before the
// first change and that from after the last.
TEST(CdEditingOperations, TwoChangesOfAClipsTrackInformationUndoToWhatItHeldFirst)
{
  CdMontage cd;
  TClip* clip = cd.Place(0, 44099);
  TMontage& montage = cd.montage;
  TCdTrackInfo info = clip->GetCdTrackInfo();
  // Submitting what the clip already holds is refused and leaves no step behind, so it can't
  // become the start of a merged one.
  EXPECT_FALSE(WasDone(TOp_ChangeCdTrackInfo::Submit(montage, *clip, info)))
      << "the same information is no change";
  EXPECT_EQ(montage.GetNumUndoableOperations(), 0);
  info.isrc = QStringLiteral("DEA120000001");
  ASSERT_TRUE(WasDone(TOp_ChangeCdTrackInfo::Submit(montage, *clip, info)));
  info.isrc = QStringLiteral("DEA120000002");
  ASSERT_TRUE(WasDone(TOp_ChangeCdTrackInfo::Submit(montage, *clip, info)));
  EXPECT_EQ(clip->GetCdTrackInfo().isrc, "DEA120000002");
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1) << "the second change merges into the first";
  // One undo goes straight back to the empty ISRC and does not stop at the code ending in 1; the
  // redo below likewise goes straight to the code ending in 2.
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_TRUE(clip->GetCdTrackInfo().isrc.isEmpty());
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(clip->GetCdTrackInfo().isrc, "DEA120000002");
}

// The code is written directly to the montage: the changed status is set, but there is nothing to
// undo.
TEST(CdEditingOperations, TheUpcEanCodeChangesWithoutAStepAndOnlyWhenItDiffers)
{
  CdMontage cd;
  TMontage& montage = cd.montage;
  montage.SetChangedStatus(false);
  EXPECT_TRUE(SetMontageUpcEan(montage, "0123456789012"));
  EXPECT_EQ(GetMontageUpcEan(montage), "0123456789012");
  EXPECT_TRUE(montage.GetChangedStatus());
  EXPECT_EQ(montage.GetNumUndoableOperations(), 0);
  // The status is cleared again so that the second call, with the same code, can show that it
  // leaves it alone.
  montage.SetChangedStatus(false);
  EXPECT_FALSE(SetMontageUpcEan(montage, "0123456789012"));
  EXPECT_FALSE(montage.GetChangedStatus());
  // The length of 5 takes in the literal's terminating zero. Reading the code stops at that zero
  // and gives the four digits.
  montage.CdData().wizardSettings.ean = QByteArray("0123", 5); // a zero byte after the digits
  EXPECT_EQ(GetMontageUpcEan(montage), "0123");
}

TEST(IsrcImport, EachLineGivesTheNextTrackItsCode)
{
  const TFileName file(QStringLiteral("/discs/codes.txt"));
  TResult<QList<QByteArray>> read = ReadIsrcList("# codes of the album\n de-a12-00-00001 \n\n2 DEA120000002 "
                                                 "Second song\r\n;\nDEA12000000 3, DEA120000003\n",
                                                 file);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  EXPECT_EQ(read.Value(), QList<QByteArray>({"DEA120000001", "DEA120000002", "DEA120000003"}));

  const struct
  {
    const char* text;
    const char* message;
  } broken[] = {{"DEA120000001\nnot a code\n", "Line 2 holds no valid ISRC code."},
                {"DEA12000000\n", "Line 1 holds no valid ISRC code."},
                {"1EA120000001\n", "Line 1 holds no valid ISRC code."}};
  // One bad line fails the whole list, even after a good one. The message counts lines from 1 and
  // names the file. The cases are a line of plain words, a code of 11 characters and a code that
  // begins with a digit.
  for (const auto& c : broken) {
    TResult<QList<QByteArray>> failed = ReadIsrcList(c.text, file);
    ASSERT_FALSE(failed.IsOk()) << c.text;
    EXPECT_TRUE(failed.Error().text.startsWith(c.message)) << failed.Error().text.toStdString();
    EXPECT_TRUE(failed.Error().text.contains("codes.txt"));
  }

  CdMontage cd;
  TClip* first = cd.Place(0, 44099, "first");
  TClip* second = cd.Place(88200, 132299, "second");
  // Set directly and not through an operation, so it makes no step and the undo below has to leave
  // it in place.
  second->CdTrackInfo().isrc = QStringLiteral("DEA120000002");
  // Codes go to the tracks in order, and the result counts the tracks that changed: the first gets
  // its code, the second already has the same one, and the third code finds no track.
  EXPECT_EQ(ApplyIsrcList(cd.montage, read.Value()), 1) << "the second track had its code; no third track";
  EXPECT_EQ(first->GetCdTrackInfo().isrc, "DEA120000001");
  EXPECT_EQ(cd.montage.GetNumUndoableOperations(), 1);
  ASSERT_TRUE(cd.montage.UndoOperation());
  EXPECT_TRUE(first->GetCdTrackInfo().isrc.isEmpty());
  EXPECT_EQ(second->GetCdTrackInfo().isrc, "DEA120000002");
}
