/*
 * Edits the envelopes of two clips live and then submits the operation that records each edit,
 * checking undo, redo, texts and merging. The clip already carries the new state at submission;
 * the old envelope, fade data and cue point are passed in, so they must be copied before the edit.
 * Fade lengths exist twice, as junctions in the volume envelope and as cached values in the clip,
 * and an edit has to bring both up to date. An edit that changes nothing must not add a step.
 */
#include "model/montage/ClipEnvelopeOperations.h"
#include "model/montage/ClipFades.h"
#include "model/montage/TMontage.h"
#include "model/montage/tests/OperationRows.h"

#include <gtest/gtest.h>

namespace {

struct ClipEnvelopeOperations : ::testing::Test
{
  ClipEnvelopeOperations() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    for (int i = 0; i < 2; ++i) {
      auto* clip = new TClip(&montage);
      clip->SetSourceRange(TFrameRange(0, 9999));
      clip->SetName(i ? QStringLiteral("Verse") : QStringLiteral("Take"));
      TEnvelope volume;
      volume.SetFunction(kEnvelopeVolumeBoth);
      // The last point sits on the clip's last frame, 9999, with a fade-in of 100 and a fade-out
      // of 200.
      volume.InitVolumePoints(9999, 100, 200);
      volume.Recompute();
      clip->Envelopes().push_back(volume);
      // The cached lengths are read back from the envelope, so both agree before the first edit.
      clip->SetFadeInLengthValue(ClipFades::GetFadeInLength(*clip));
      clip->SetFadeOutLengthValue(ClipFades::GetFadeOutLength(*clip));
      // Only Verse gets a pan envelope, at index 1 behind the volume.
      if (i == 1) {
        TEnvelope pan;
        pan.SetFunction(kEnvelopePan);
        pan.InitFlatPoints(9999);
        clip->Envelopes().push_back(pan);
      }
      // The clips cover 0 to 9999 and 20000 to 29999, so no overlap affects their fades.
      montage.PlaceClip(clip, nullptr, 20000 * i, 0, false, false);
      clips.push_back(clip);
    }
  }
  // Index 0 is the volume envelope because the constructor adds it first.
  TEnvelope& Volume(int clip) { return clips[size_t(clip)]->Envelopes()[0]; }
  // A drag of the fade-in junction as the view does it: the envelope and
  // the cached lengths change live, then the step is submitted.
  bool DragFadeIn(int clip, double length, bool merge)
  {
    TClip& target = *clips[size_t(clip)];
    // Copies, not references: the lines below overwrite the envelope, the cached lengths and the
    // cue point, and undo needs the old values.
    const TEnvelope before = Volume(clip);
    const TClipFadeData fades = TClipFadeData::Of(target);
    const frame_t cue = target.GetCuePoint();
    Volume(clip).SetFadeInLength(length);
    Volume(clip).Recompute();
    target.SetFadeInLengthValue(ClipFades::GetFadeInLength(target));
    // The cue point travels with the fade-in end, so one undo has to bring back the cue point as
    // well as the fade.
    target.SetCuePoint(target.GetFadeInLength());
    // The result tells whether a step was recorded, not whether the envelope could be changed.
    return WasDone(TOp_ModifyEnvelope::Submit(1, montage, target, 0, before, fades, cue, 0, merge));
  }
  TMontage montage;
  std::vector<TClip*> clips;
};

} // namespace

TEST_F(ClipEnvelopeOperations, EachEnvelopeEditUndoesAndRedoesWithItsText)
{
  const TOperationRow rows[] = {
      {"volume fade-in dragged", [&] { return DragFadeIn(0, 700, false); },
       QStringLiteral("Modify level envelope of clip \"Take\""),
       [&] {
         EXPECT_EQ(clips[0]->GetFadeInLength(), 700);
         EXPECT_EQ(clips[0]->GetCuePoint(), 700);
         // The curve is derived from the points and has to be there for playback whenever the step
         // is in effect.
         EXPECT_FALSE(Volume(0).Curve().empty()) << "the envelope the clip plays is computed";
       }},
      {"pan envelope moved",
       [&] {
         const TEnvelope before = clips[1]->Envelopes()[1];
         clips[1]->Envelopes()[1].ChangeLevel(false, 0.25);
         return WasDone(TOp_ModifyEnvelope::Submit(1, montage, *clips[1], 1, before,
                                                   TClipFadeData::Of(*clips[1]), clips[1]->GetCuePoint(), 0,
                                                   false));
       },
       QStringLiteral("Modify envelope of clip \"Verse\""), nullptr},
      {"both clips' levels",
       [&] {
         const QList<TClip*> both{clips[0], clips[1]};
         std::vector<TEnvelope> before;
         // Collect hands out pointers to the clips' own envelopes, so their contents are copied
         // before the levels change.
         for (TEnvelope* envelope : TOp_ModifyMultiLevels::Collect(montage, kEnvelopeVolumeBoth,
                                                                   TOp_ModifyMultiLevels::IdsOf(both)))
           before.push_back(*envelope);
         Volume(0).ChangeLevel(true, 0.5);
         Volume(1).ChangeLevel(true, 0.5);
         return WasDone(TOp_ModifyMultiLevels::Submit(1, montage, kEnvelopeVolumeBoth, before, both, false));
       },
       QStringLiteral("Modify multiple clip levels"), nullptr},
      {"envelope set replaced",
       [&] {
         const TEnvelopeSet before = clips[0]->GetEnvelopes();
         const TClipFadeData fades = TClipFadeData::Of(*clips[0]);
         Volume(0).InitVolumePoints(9999, 2000, 3000);
         // Replacing the points does not touch the cached lengths, so they are set by hand to the
         // new 2000 and 3000.
         clips[0]->SetFadeInLengthValue(2000);
         clips[0]->SetFadeOutLengthValue(3000);
         return WasDone(TOp_ChangeClipEnvelopeSet::Submit(1, montage, *clips[0], before, fades,
                                                          QStringLiteral("Reset envelopes"), false));
       },
       QStringLiteral("Clip Name: \"Take\""),
       [&] {
         // The name given at submission becomes the short description, while the text of the row
         // names the clip.
         EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(),
                   QStringLiteral("Reset envelopes"));
       }},
      {"automatic fade-out off",
       [&] { return WasDone(TOp_AutoFadeToggle::Submit(montage, *clips[1], false)); },
       QStringLiteral("Clip Name: \"Verse\""),
       [&] {
         EXPECT_FALSE(clips[1]->HasFlag(TClip::kAutoFadeOut));
         // Turning the automatic fade off leaves the fade that is there, still 200 frames.
         EXPECT_EQ(clips[1]->GetFadeOutLength(), 200);
       }},
  };
  for (const TOperationRow& row : rows)
    CheckOperationRow(montage, row);
}

TEST_F(ClipEnvelopeOperations, AnEnvelopeLeftAsItWasRecordsNothing)
{
  const int before = montage.GetNumUndoableOperations();
  // The current envelope is passed as the old one, so old and new are equal and there is nothing
  // to record.
  EXPECT_FALSE(WasDone(TOp_ModifyEnvelope::Submit(
      1, montage, *clips[0], 0, Volume(0), TClipFadeData::Of(*clips[0]), clips[0]->GetCuePoint(), 0, false)));
  EXPECT_FALSE(WasDone(TOp_ModifyMultiLevels::Submit(1, montage, kEnvelopeVolumeBoth, {Volume(0), Volume(1)},
                                                     {clips[0], clips[1]}, false)));
  EXPECT_FALSE(WasDone(TOp_ChangeClipEnvelopeSet::Submit(1, montage, *clips[0], clips[0]->GetEnvelopes(),
                                                         TClipFadeData::Of(*clips[0]),
                                                         QStringLiteral("Nothing"), false)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
}

TEST_F(ClipEnvelopeOperations, NudgesMergeIntoOneStepAndSeparateDragsDoNot)
{
  const TEnvelope original = Volume(0);
  const int before = montage.GetNumUndoableOperations();
  for (double length : {300.0, 400.0, 500.0})
    ASSERT_TRUE(DragFadeIn(0, length, true));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(DragFadeIn(0, 900, false));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 2);
  ASSERT_TRUE(montage.UndoOperation());
  // The merged step ends with the last nudge, so undoing the drag to 900 leads back to 500.
  EXPECT_EQ(clips[0]->GetFadeInLength(), 500);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_TRUE(Volume(0).Equals(original));
  // The second undo skips 400 and 300 and returns to the length before the first nudge. The cue
  // point, which the drags had moved along, is back at 0 too.
  EXPECT_EQ(clips[0]->GetFadeInLength(), 100);
  EXPECT_EQ(clips[0]->GetCuePoint(), 0);
}

TEST_F(ClipEnvelopeOperations, MergedEnvelopeSetChangesUndoToTheClipBeforeTheFirst)
{
  const std::string original = WrittenMontage(montage);
  for (frame_t fade : {1000, 2000}) {
    // In the second pass this is the state with a fade of 1000. The merged step must not adopt it
    // but keep the state from the first pass, or the undo below would stop halfway.
    const TEnvelopeSet before = clips[0]->GetEnvelopes();
    const TClipFadeData fades = TClipFadeData::Of(*clips[0]);
    Volume(0).InitVolumePoints(9999, double(fade), 0);
    clips[0]->SetFadeInLengthValue(fade);
    ASSERT_TRUE(WasDone(TOp_ChangeClipEnvelopeSet::Submit(1, montage, *clips[0], before, fades,
                                                          QStringLiteral("Fade preset"), true)));
  }
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(WrittenDifference(original, WrittenMontage(montage)), "");
}

TEST_F(ClipEnvelopeOperations, MultiLevelsCountAClipListedTwiceOnceAndSkipAGoneClip)
{
  const QList<TClip*> listed{clips[0], clips[0], clips[1]};
  const QList<int> ids = TOp_ModifyMultiLevels::IdsOf(listed);
  // The list has three entries but two different clips, so two envelopes are collected.
  ASSERT_EQ(TOp_ModifyMultiLevels::Collect(montage, kEnvelopeVolumeBoth, ids).size(), 2u);
  // One old envelope per collected clip, in the same order; the repeated entry gets none.
  std::vector<TEnvelope> before{Volume(0), Volume(1)};
  Volume(0).ChangeLevel(false, -0.5);
  ASSERT_TRUE(WasDone(TOp_ModifyMultiLevels::Submit(1, montage, kEnvelopeVolumeBoth, before, listed, false)));
  // The clip is gone (deleted outside the history): undo leaves the other alone too
  // rather than handing it the gone clip's envelope.
  TClip* gone = clips[0];
  // The clip is detached but not deleted, as the test still owns it and frees it at the end.
  montage.DetachClip(gone, true, false);
  // Verse's level was never edited, so the undo has to leave exactly this envelope in place.
  const TEnvelope changed = Volume(1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_TRUE(Volume(1).Equals(changed));
  delete gone;
}
