/*
 * Checks the state and the effect of the fade, envelope point and cue point commands on a single
 * focused clip. Fade commands are passed by name to a runner, which SetUp replaces with one that
 * only records the names, while cue and auto-fade commands change the montage and are checked
 * through the clip and the undo list. Tests often change the clip directly and then ask State, so
 * a command's state has to be worked out from the model at the time of asking.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/ClipFadeCommandRunner.h"
#include "gui/montage/TMontageFadeCommands.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"

namespace {

// One clip of two seconds with 0.1 s fades on the focused track, and an
// executor that records what it was handed.
class FadeCommands : public MontageCommands
{
protected:
  void SetUp() override
  {
    // The base class comes first, because the lines below use what it prepares. The focus goes to
    // one second on track 0, the middle of the clip.
    MontageCommands::SetUp();
    clip = f.AddClip(f.AddWave(kRate * 2), 0, kRate * 2, 0, kRate / 10, kRate / 10);
    FocusAt(kRate, 0);
    // The runner captures this test object and is installed outside it, so TearDown has to remove
    // it before the object goes. Returning true reports the command as carried out.
    SetClipFadeCommandRunner([this](const QByteArray& command, TMontage&) {
      handed << command;
      return true;
    });
  }
  void TearDown() override
  {
    SetClipFadeCommandRunner({});
    MontageCommands::TearDown();
  }
  TEnvelope& Volume() { return *FindVolumeEnvelope(clip->Envelopes(), true); }
  // The shape field of the fade-in's first point or the fade-out's junction.
  void SetShape(bool fadeOut, qint32 field)
  {
    if (fadeOut)
      Volume().SetFadeOutShape(field);
    else
      Volume().SetFadeInShape(field);
  }
  // Returns the checked commands in the order of the keys given, so a comparison with a
  // one-element list also proves that no other shape of that list is checked.
  QList<QByteArray> Checked(const QList<QByteArray>& keys)
  {
    QList<QByteArray> checked;
    for (const QByteArray& key : keys)
      if (State(key).checked)
        checked << key;
    return checked;
  }

  static constexpr frame_t kRate = TMontageFixture::kRate;
  TClip* clip = nullptr;
  QList<QByteArray> handed;
};

const QList<QByteArray> kIn{"ActClipFadeInLinear",   "ActClipFadeInSinus", "ActClipFadeInSqRoot",
                            "ActClipFadeInSinusoid", "ActClipFadeInLog",   "ActClipFadeInExp",
                            "ActClipFadeInExpPlus"};
const QList<QByteArray> kOut{"ActClipFadeOutLinear",   "ActClipFadeOutSinus", "ActClipFadeOutSqRoot",
                             "ActClipFadeOutSinusoid", "ActClipFadeOutLog",   "ActClipFadeOutExp",
                             "ActClipFadeOutExpPlus"};

} // namespace

TEST(FadeShapeCodes, ShapeFieldsMapToTheCommandsCodes)
{
  // The rows step by 0x100000, and step n gives 1210 + n for a fade-in and 1220 + n for a
  // fade-out: 0x300000 is step 3, so 1213 and 1223. Step 7 has no shape of its own and falls back
  // to the linear codes.
  const struct
  {
    qint32 field;
    int in, out;
  } rows[] = {{0, 1210, 1220},        {0x100000, 1211, 1221}, {0x200000, 1212, 1222}, {0x300000, 1213, 1223},
              {0x400000, 1214, 1224}, {0x500000, 1215, 1225}, {0x600000, 1216, 1226}, {0x700000, 1210, 1220}};
  for (const auto& row : rows) {
    EXPECT_EQ(TMontageFadeCommands::ShapeCode(row.field, false), row.in) << row.field;
    EXPECT_EQ(TMontageFadeCommands::ShapeCode(row.field, true), row.out) << row.field;
  }
}

TEST_F(FadeCommands, TheCheckedShapeIsTheFadesOwnAndLinearOnlyAsOneSegment)
{
  SetShape(false, 0x100000);
  EXPECT_EQ(Checked(kIn), (QList<QByteArray>{"ActClipFadeInSinus"}));
  SetShape(false, 0x600000);
  // The list is not in the order of the codes: Log stands fifth in kIn, yet it is the one checked
  // for the field that gives 1216.
  EXPECT_EQ(Checked(kIn), (QList<QByteArray>{"ActClipFadeInLog"})) << "the log command carries 1216";
  SetShape(false, 0);
  EXPECT_EQ(Checked(kIn), (QList<QByteArray>{"ActClipFadeInLinear"}));
  // An extra point inside the fade-in: linear is no single segment any more,
  // while another shape still shows.
  ASSERT_TRUE(Volume().InsertPoint(double(kRate / 20), 0, 0.5f));
  // The point went in at 0.05 s, halfway through the 0.1 s fade, which splits the fade into two
  // segments.
  EXPECT_TRUE(Checked(kIn).isEmpty());
  SetShape(false, 0x300000);
  EXPECT_EQ(Checked(kIn), (QList<QByteArray>{"ActClipFadeInSinusoid"}));

  // Without a fade-out no fade-out shape shows, whatever its field holds.
  SetShape(true, 0x200000);
  EXPECT_EQ(Checked(kOut), (QList<QByteArray>{"ActClipFadeOutSqRoot"}));
  // Sets the length alone and leaves the shape field at 0x200000, so the missing check mark comes
  // from the length.
  clip->SetFadeOutLengthValue(0);
  EXPECT_TRUE(Checked(kOut).isEmpty());
}

TEST_F(FadeCommands, CommandsHandTheirNameToTheExecutorAndWaitForOne)
{
  for (const char* key : {"ActClipFadeOutExp", "ActRemoveFadeIn", "ActSetFadeOutTime", "ActEnvResetAll",
                          "ActApplyDefaultFadeIn"})
    Run(key);
  // The names arrive unchanged and in the order of the calls.
  EXPECT_EQ(handed, (QList<QByteArray>{"ActClipFadeOutExp", "ActRemoveFadeIn", "ActSetFadeOutTime",
                                       "ActEnvResetAll", "ActApplyDefaultFadeIn"}));
  SetClipFadeCommandRunner({});
  EXPECT_FALSE(State("ActRemoveFadeIn").enabled) << "no executor, no command";
  EXPECT_FALSE(State("ActClipFadeInSinus").enabled);
  // The clip ends at two seconds, so a focus at three finds no clip on the track.
  FocusAt(kRate * 3, 0);
  EXPECT_FALSE(State("ActAutoFadeInChanges").enabled) << "no focused clip";
}

TEST_F(FadeCommands, PointCommandsFollowTheSelectedPointsOfTheSelectedEnvelope)
{
  TEnvelope& volume = Volume();
  volume.SetFlags(volume.GetFlags() | kEnvelopeShown);
  // Showing the envelope is what makes it the selected one, and the point commands below work on
  // that envelope.
  ASSERT_EQ(FindSelectedEnvelope(clip->Envelopes()), &volume);
  EXPECT_FALSE(State("ActEnvResetSelectedPoints").enabled);
  // Only the fade edge points selected.
  for (TEnvelopePoint& point : volume.Points())
    if ((point.flags & kPointFixed) == kPointFixed && point.position > 0 &&
        point.position < double(clip->GetLength() - 1))
      point.flags |= kPointSelected;
  // The loop selected the fixed points inside the clip, at the fade junctions, and left out both
  // ends. Such points cannot be deleted, but they can be reset and deselected.
  EXPECT_FALSE(State("ActEnvDeleteSelPoints").enabled);
  EXPECT_TRUE(State("ActEnvResetSelectedPoints").enabled);
  EXPECT_TRUE(State("ActEnvDeselectAllPoints").enabled);
  // A single deletable point among the selected ones is enough to enable deleting, although the
  // junctions are still selected.
  ASSERT_TRUE(volume.InsertPoint(double(kRate), kPointSelected, 0.5f));
  EXPECT_TRUE(State("ActEnvDeleteSelPoints").enabled);

  // The sustain command follows the montage's choice of shown envelope: it is off for pan and on
  // for volume.
  f.montage.Options().shownEnvelope = kEnvelopePan;
  EXPECT_FALSE(State("ActEnvSustain0").enabled);
  f.montage.Options().shownEnvelope = kEnvelopeVolumeBoth;
  EXPECT_TRUE(State("ActEnvSustain0").enabled);
}

TEST_F(FadeCommands, CuePointsArePlacedAsUndoStepsAndCheckedWhereTheyAre)
{
  clip->SetSelected(true); // the cue commands act on the target clip
  const frame_t gap = MontageQueries::GetDfmSamples(f.montage);
  clip->SetCuePoint(-gap);
  clip->SetFlags(clip->GetFlags() & ~(TClip::kCueAtFadeInEnd | TClip::kCueAtFadeOutStart));
  EXPECT_TRUE(State("ActCuePointAtPreGap").checked);
  // Set directly on the clip and so without an undo step; this is the value the undo further down
  // has to return to.
  clip->SetCuePoint(-gap + 1);
  EXPECT_FALSE(State("ActCuePointAtPreGap").checked) << "only exactly minus the gap";

  f.montage.SetCursor(kRate / 2, false, true);
  Run("ActCuePointAtCursor");
  // The clip starts at 0, so the cursor's position in the montage and the cue's position in the
  // clip are the same number.
  EXPECT_EQ(clip->GetCuePoint(), kRate / 2);
  EXPECT_TRUE(State("ActCuePointAtCursor").checked);
  EXPECT_EQ(f.montage.FirstUndoableOperation()->GetTemplate().GetUserText(),
            QStringLiteral("Change cue point"));
  Run("ActCuePointAtPreGap");
  EXPECT_EQ(clip->GetCuePoint(), -gap);
  // Placements in a row merge: one undo goes back to before the first.
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_EQ(clip->GetCuePoint(), -gap + 1);

  Run("ActCuePointFadeIn");
  EXPECT_TRUE(clip->HasFlag(TClip::kCueAtFadeInEnd));
  // While an automatic crossfade owns the fade, the cue cannot follow it.
  clip->SetFlags(clip->GetFlags() & ~TClip::kCueAtFadeInEnd);
  clip->SetFadeOutLengthValue(kRate / 5);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kExclam,
                   QStringLiteral("automatic crossfading is currently being activated"));
  Run("ActCuePointFadeOut");
  EXPECT_EQ(messages->PendingSteps(), 0);
  // The message replaces the change: the command reports why it cannot act and leaves the flag
  // unset.
  EXPECT_FALSE(clip->HasFlag(TClip::kCueAtFadeOutStart));

  const int steps = f.montage.GetNumUndoableOperations();
  Run("ActCustomEndCuePoint");
  EXPECT_TRUE(clip->HasFlag(TClip::kOwnGap));
  // The clip's flag does change here, but the change stays out of the undo list.
  EXPECT_EQ(f.montage.GetNumUndoableOperations(), steps) << "no undo step";
}

TEST_F(FadeCommands, AutomaticFadeChangesToggleAsOneUndoStep)
{
  // The starting state is read rather than assumed, so the test holds whichever way a new clip has
  // the flag.
  const bool was = clip->HasFlag(TClip::kAutoFadeOut);
  Run("ActAutoFadeOutChanges");
  EXPECT_EQ(clip->HasFlag(TClip::kAutoFadeOut), !was);
  EXPECT_EQ(State("ActAutoFadeOutChanges").checked, !was);
  EXPECT_EQ(f.montage.FirstUndoableOperation()->GetTemplate().GetUserText(),
            QStringLiteral("Change auto-fade mode"));
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_EQ(clip->HasFlag(TClip::kAutoFadeOut), was);
}
