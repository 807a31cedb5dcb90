/*
 * Checks how a paste mode places new material and what it does to the clips already there: push
 * them, cut them, replace a selection or crossfade with them. The fixture pastes part of a stereo
 * medium and turns the montage into a list of names, ranges and tracks, which the tables of cases
 * compare as text. A paste counts as one step however many clips it touches, so the rows undo it
 * once to return to the common start. Further tests cover refusals, which must leave the montage
 * untouched, and the text of an insertion.
 */
#include "model/montage/ClipPasting.h"

#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/tests/MontageGestureFixture.h"
#include "model/montage/tests/NamedMedia.h"
#include "model/montage/tests/OperationRows.h"

#include <gtest/gtest.h>

namespace {

// They outlive every montage of the tests (and the clips in their histories).
TNamedMedia g_stereo(2, 44100, 100000), g_mono(1, 44100, 1000), g_otherRate(2, 48000, 1000);

// Track 0: A [1000, 1999] and B [5000, 5999]; track 1: C [3000, 3999].
struct ClipPasting : MontageGestureFixture
{
  ClipPasting()
  {
    a = Place("A", 0, 1000, 1000);
    b = Place("B", 0, 5000, 1000);
    c = Place("C", 1, 3000, 1000);
    montage.Options().autoCreateFadesOverride = 0; // the replaced ranges without fades
  }
  ~ClipPasting() override { montage.Clips().DeleteAll(); }
  // Uses the stereo medium unless another is given. The channel set is built from the medium's own
  // channel count, with one bit for each channel: 1 for mono, 3 for stereo.
  TPasteSource Range(frame_t first, frame_t last, TAbstractMedia* media = nullptr)
  {
    TPasteSource source;
    source.media = media ? media : &stereo;
    TSamplePattern pattern;
    source.media->GetMediaSamplePattern(pattern);
    source.channels = TChannelSet(pattern.GetChannelCount(), pattern.GetChannelCount() == 1 ? 1 : 3);
    source.range = TFrameRange(first, last);
    return source;
  }
  // The pasted range starts at frame 0 and its last frame is included, so a length of 1000 gives 0
  // to 999. A refused paste comes back as a null pointer; tests that need the reason call
  // PasteClipAt themselves.
  TClip* Paste(int mode, frame_t position, frame_t length, int track = 0,
               ERippleMode ripple = ERippleMode::kOff)
  {
    TResult<TClip*> pasted =
        PasteClipAt(montage, Range(0, length - 1), position, track, mode, nullptr, ripple);
    return pasted ? pasted.Value() : nullptr;
  }
  // "name@start-end/track" of every clip, in start order.
  QStringList Layout() const
  {
    QList<const TClip*> clips;
    for (const TClip* clip : montage.Clips())
      clips << clip;
    // Sorting makes the layout independent of the order in the montage's list, which a paste or an
    // undo may change.
    std::sort(clips.begin(), clips.end(),
              [](const TClip* x, const TClip* y) { return CompareClipsByPosition(*x, *y) < 0; });
    QStringList layout;
    for (const TClip* clip : clips)
      layout << QStringLiteral("%1@%2-%3/%4")
                    .arg(clip->GetName())
                    .arg(clip->GetClipStart())
                    .arg(clip->GetClipEnd())
                    .arg(clip->GetTrackIndex());
    return layout;
  }
  void Expect(const QStringList& layout) const
  {
    // Joined into one string, so that a failure prints both whole layouts instead of a single
    // differing entry.
    EXPECT_EQ(Layout().join(' ').toStdString(), layout.join(' ').toStdString());
  }

  TNamedMedia& stereo = g_stereo;
  TClip* a;
  TClip* b;
  TClip* c;
};

} // namespace

TEST_F(ClipPasting, EveryMixAndInsertModePlacesThePushedClipsAsItsRipple)
{
  const QString mix = QStringLiteral("Paste-mix clip"), insert = QStringLiteral("Paste-insert clip");
  struct TCase
  {
    const char* name;
    int mode;
    frame_t position;
    // Matters for kPasteMixWithRipple, which takes the ripple from the caller. The other rows pass
    // kOff, and their pushing comes from the mode alone.
    ERippleMode ripple;
    QString text;
    QStringList layout;
  };
  // The pasted clip is 1000 frames long, so a pushed clip moves by 1000, as B from 5000 to 6000.
  // With the append gap of 88200 frames added, B lands at 5000 + 1000 + 88200 = 94200.
  const TCase cases[] = {
      {"mix lies over",
       kPasteMix,
       4000,
       ERippleMode::kOff,
       mix,
       {"A@1000-1999/0", "C@3000-3999/1", "take@4000-4999/0", "B@5000-5999/0"}},
      // A starts before the position and stays; only B moves, by the length.
      {"mix pushes the track",
       kPasteMixRippleTrack,
       1500,
       ERippleMode::kOff,
       mix,
       {"A@1000-1999/0", "take@1500-2499/0", "C@3000-3999/1", "B@6000-6999/0"}},
      {"mix pushes by the append gap too",
       kPasteMixRippleTrackWithGap,
       1500,
       ERippleMode::kOff,
       mix,
       {"A@1000-1999/0", "take@1500-2499/0", "C@3000-3999/1", "B@94200-95199/0"}},
      {"mix pushes all tracks",
       kPasteMixRippleAll,
       1500,
       ERippleMode::kOff,
       mix,
       {"A@1000-1999/0", "take@1500-2499/0", "C@4000-4999/1", "B@6000-6999/0"}},
      {"mode 13 without ripple is a plain mix",
       kPasteMixWithRipple,
       4000,
       ERippleMode::kOff,
       mix,
       {"A@1000-1999/0", "C@3000-3999/1", "take@4000-4999/0", "B@5000-5999/0"}},
      {"mode 13 with the caller's ripple",
       kPasteMixWithRipple,
       1500,
       ERippleMode::kAllTracks,
       mix,
       {"A@1000-1999/0", "take@1500-2499/0", "C@4000-4999/1", "B@6000-6999/0"}},
      {"insert without push",
       kPasteInsert,
       4000,
       ERippleMode::kOff,
       insert,
       {"A@1000-1999/0", "C@3000-3999/1", "take@4000-4999/0", "B@5000-5999/0"}},
      {"insert pushes the track",
       kPasteInsertRippleTrack,
       1500,
       ERippleMode::kOff,
       insert,
       {"A@1000-1999/0", "take@1500-2499/0", "C@3000-3999/1", "B@6000-6999/0"}},
      {"insert pushes all tracks",
       kPasteInsertRippleAll,
       0,
       ERippleMode::kOff,
       insert,
       {"take@0-999/0", "A@2000-2999/0", "C@4000-4999/1", "B@6000-6999/0"}},
  };
  for (const TCase& test : cases) {
    // The expected text is the same with and without a push: the clips that moved belong to the
    // paste and are not named.
    CheckOperationRow(
        montage, {test.name, [&] { return Paste(test.mode, test.position, 1000, 0, test.ripple) != nullptr; },
                  test.text, [&] { Expect(test.layout); }});
    montage.UndoOperation(); // each row from the same start
  }
}

TEST_F(ClipPasting, OverwriteDeletesTrimsOrSplitsWhatLiesUnderTheNewClip)
{
  const QString text = QStringLiteral("Paste-overwrite clip");
  struct TCase
  {
    const char* name;
    frame_t position;
    // Together with the position this decides the case. 1000 frames at 4500 cover 4500 to 5499, so
    // B loses its first 500 frames and starts at 5500. 500 frames at 1200 lie inside A and split
    // it into 1000 to 1199 and 1700 to 1999, both still named A.
    frame_t length;
    QStringList layout;
  };
  const TCase cases[] = {
      {"a whole clip goes", 5000, 1000, {"A@1000-1999/0", "C@3000-3999/1", "take@5000-5999/0"}},
      {"the head is cut",
       4500,
       1000,
       {"A@1000-1999/0", "C@3000-3999/1", "take@4500-5499/0", "B@5500-5999/0"}},
      {"the tail is cut",
       1500,
       1000,
       {"A@1000-1499/0", "take@1500-2499/0", "C@3000-3999/1", "B@5000-5999/0"}},
      {"the middle is erased",
       1200,
       500,
       {"A@1000-1199/0", "take@1200-1699/0", "A@1700-1999/0", "C@3000-3999/1", "B@5000-5999/0"}},
  };
  // Undo may give the clips back in another list order (a deleted clip
  // returns at the end), so the rows compare the laid-out clips.
  const QStringList before = Layout();
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_NE(Paste(kPasteOverwrite, test.position, test.length), nullptr);
    EXPECT_EQ(LastUndoText(), text);
    Expect(test.layout);
    // Has to rejoin a split clip and bring back a deleted one, in addition to removing the new
    // clip.
    ASSERT_TRUE(montage.UndoOperation());
    Expect(before);
    ASSERT_TRUE(montage.RedoOperation());
    Expect(test.layout);
    // The redo above applied the paste again, so it is undone once more for the next row.
    ASSERT_TRUE(montage.UndoOperation());
  }
}

TEST_F(ClipPasting, OverwriteLeavesLockedClipsAndOtherTracksAlone)
{
  b->SetFlags(b->GetFlags() | TClip::kLocked);
  ASSERT_NE(Paste(kPasteOverwrite, 5000, 1000), nullptr);
  // B keeps its full range and the new clip lies over it at the same place.
  Expect({"A@1000-1999/0", "C@3000-3999/1", "B@5000-5999/0", "take@5000-5999/0"});
}

TEST_F(ClipPasting, TheSelectionModesReplaceFitAndBringWhatFollowed)
{
  struct TCase
  {
    const char* name;
    int mode;
    QStringList layout;
  };
  // The selection [1200, 1699] of track 0; the material is 300 frames long.
  const TCase cases[] = {
      // What followed the selection starts where the new material ends.
      {"replace",
       kPasteReplaceSelection,
       {"A@1000-1199/0", "take@1200-1499/0", "A@1500-1799/0", "C@3000-3999/1", "B@5000-5999/0"}},
      {"replace, the track follows",
       kPasteReplaceSelectionRippleTrack,
       {"A@1000-1199/0", "take@1200-1499/0", "A@1500-1799/0", "C@3000-3999/1", "B@4800-5799/0"}},
      {"replace, all tracks follow",
       kPasteReplaceSelectionRippleAll,
       {"A@1000-1199/0", "take@1200-1499/0", "A@1500-1799/0", "C@2800-3799/1", "B@4800-5799/0"}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Set again for each row, because the paste clears it.
    montage.SetSelection(1200, 1699, false);
    const int steps = montage.GetNumUndoableOperations();
    // The position 0 has no effect in these modes: the new clip starts at 1200, where the
    // selection does.
    ASSERT_NE(Paste(test.mode, 0, 300), nullptr);
    // Erasing the selection, inserting the material and closing the gap are undone together.
    EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1);
    Expect(test.layout);
    EXPECT_FALSE(montage.HasSelection()) << "the selection was used up";
    ASSERT_TRUE(montage.UndoOperation());
    Expect({"A@1000-1999/0", "C@3000-3999/1", "B@5000-5999/0"});
  }
  // A longer medium fits the selection's length exactly.
  montage.SetSelection(4000, 4299, false);
  ASSERT_NE(Paste(kPasteFitSelection, 0, 1000), nullptr);
  // The selection covers 300 frames, and so does the new clip, although 1000 were offered.
  Expect({"A@1000-1999/0", "C@3000-3999/1", "take@4000-4299/0", "B@5000-5999/0"});
}

TEST_F(ClipPasting, RefusalsChangeNothing)
{
  TFakeInteraction interaction;
  TNamedMedia &mono = g_mono, &other = g_otherRate;
  // Written out in full before the first attempt, so that a change made and left behind by one of
  // the refused pastes shows up in the comparison below.
  const std::string before = WrittenMontage(montage);
  TResult<TClip*> wrongChannels = PasteClipAt(montage, Range(0, 999, &mono), 0, 0, kPasteMix);
  ASSERT_FALSE(wrongChannels);
  EXPECT_EQ(wrongChannels.Error().text,
            QStringLiteral("The destination track has the wrong number of channels."));
  EXPECT_FALSE(PasteClipAt(montage, Range(0, 999), 0, 0, 14)) << "no such mode";
  EXPECT_FALSE(PasteClipAt(montage, Range(0, 999), 0, 5, kPasteMix)) << "no such track";
  // Declines the question about the sample rate. The result is then marked as cancelled, unlike
  // the wrong channel count, which is refused with a text of its own.
  interaction.answers = {false};
  TResult<TClip*> otherRate = PasteClipAt(montage, Range(0, 999, &other), 0, 0, kPasteMix);
  ASSERT_FALSE(otherRate);
  EXPECT_TRUE(otherRate.Error().cancelled);
  EXPECT_TRUE(interaction.asked.value(0).contains("does not have the same sample rate"));
  EXPECT_EQ(WrittenDifference(before, WrittenMontage(montage)), "");
  EXPECT_EQ(montage.GetNumUndoableOperations(), 0);
  // Accepted, the clip goes in at the other rate.
  interaction.answers = {true};
  // Position 8000 lies behind B, which ends at 5999, so the clip meets no other one.
  EXPECT_TRUE(PasteClipAt(montage, Range(0, 999, &other), 8000, 0, kPasteMix));
}

TEST_F(ClipPasting, InsertNewClipDescribesItself)
{
  ASSERT_NE(Paste(kPasteMix, 4000, 1000, 1), nullptr);
  montage.UndoOperation();
  // Built directly and not submitted: its description can be read without inserting a clip. The
  // track index 1 appears in the text as #2, counted from one.
  TOp_InsertNewClip operation(montage, stereo, TChannelSet(2, 3), TFrameRange(0, 999), 4000, 1,
                              ERippleMode::kOff, QString(), false);
  EXPECT_TRUE(operation.GetDetailedDescription().startsWith("Insert clip ["));
  EXPECT_TRUE(
      operation.GetDetailedDescription().contains("from file \"take.wav\" into track #2, at position"));
}

TEST_F(ClipPasting, PastedMaterialCrossfadesWithWhatItOverlapsWithinTheSameStep)
{
  struct TCase
  {
    const char* name;
    int mode;
    qint32 crossfadeMode;
    // The new clip starts at 1500 and A ends at 1999, so they overlap by 500 frames, and both
    // fades get that length.
    frame_t fade; // of A's end and the new clip's start
    const char* text;
  };
  const TCase cases[] = {
      {"a mix over A's end", kPasteMix, kCrossfadeFreeOverlap, 500, "Paste-mix clip"},
      {"an insert into A's end", kPasteInsert, kCrossfadeFreeOverlap, 500, "Paste-insert clip"},
      {"a mix without automatic crossfades", kPasteMix, kNoAutoCrossfade, 0, "Paste-mix clip"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Set before the paste, which makes the crossfade itself; with kNoAutoCrossfade the clips
    // overlap without fades.
    montage.Options().crossfadeModeOverride = row.crossfadeMode;
    const QByteArray before = WrittenClips();
    TClip* take = Paste(row.mode, 1500, 1000);
    ASSERT_TRUE(take);
    EXPECT_EQ(take->GetClipStart(), 1500) << "a move of distance 0";
    EXPECT_EQ(ClipFades::GetFadeOutLength(*a), row.fade);
    EXPECT_EQ(ClipFades::GetFadeInLength(*take), row.fade);
    EXPECT_FALSE(take->IsSelected()) << "the selection is the one before";
    // The crossfade is part of the paste's step. As a step of its own, it would leave the pasted
    // clip in place after one undo.
    EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
    EXPECT_EQ(LastUndoName(), QString::fromLatin1(row.text));
    const QByteArray after = WrittenClips();
    ExpectUndoAndRedo(before, after);
    ASSERT_TRUE(montage.UndoOperation());
    EXPECT_EQ(WrittenClips(), before);
    // Clears the history after the row, as the next one again expects to find exactly one step.
    montage.CleanupHistory(true);
  }
}
