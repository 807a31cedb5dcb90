/*
 * Runs the montage's live edits on a small two-track montage and checks both the state each one
 * leaves and the changes it posts. The first test is a table whose rows pair an edit with the kind
 * of change it must tell once and a check of the result. The last test is the opposite: edits that
 * leave things as they are return false and record nothing. A recorder collects the changes, so
 * whatever is set up before it is built stays out of the counts.
 */
#include "model/audio/TEnvelope.h"
#include "model/audio/TMarker.h"
#include "model/audio/TPluginState.h"
#include "model/montage/ClipFades.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/tests/ChangeRecorder.h"
#include "model/montage/tests/TTwoTrackMontage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Finds the clip's pan envelope, adding one on first use, so an edit and its later check can both
// call this and reach the same envelope. The reference points into the clip's own list, so writing
// through it changes the clip.
TEnvelope& PanEnvelope(TClip& clip)
{
  if (!ClipFades::HasEnvelope(clip, kEnvelopePan))
    ClipFades::AddEnvelope(clip, kEnvelopePan);
  for (TEnvelope& envelope : clip.Envelopes())
    if (envelope.GetFunction() == kEnvelopePan)
      return envelope;
  // Reached when the list holds no pan envelope even after the add; a reference has to be
  // returned, so there is no null to give back.
  throw std::logic_error("no pan envelope");
}

// One flag per point in point order, the form SelectEnvelopePoints takes.
std::vector<bool> PointSelection(const TEnvelope& envelope)
{
  std::vector<bool> selected;
  for (const TEnvelopePoint& point : envelope.Points())
    selected.push_back(point.IsSelected());
  return selected;
}

// Looks a marker up by its place in the sequence. The result is dereferenced unchecked, so a row
// using it must create its markers in prepare.
TMarker& Marker(TTwoTrackMontage& t, int index)
{
  return *t.montage.GetMarkerSequence()->At(index);
}

} // namespace

// Each edit the windows make live changes the montage and tells its change
// once, with what it concerns; the windows post nothing themselves.
TEST(MontageLiveEdits, EachEditChangesTheMontageAndTellsItOnce)
{
  // One row of the table. The loop runs prepare, then builds the recorder, then runs edit and
  // check, so a change posted in prepare is not counted while one posted in edit is.
  struct TCase
  {
    const char* what;
    std::function<void(TTwoTrackMontage&)> edit;
    // The kind that must be recorded exactly once; other kinds posted by the same edit are not
    // counted.
    EMontageChange expected;
    // The state after the edit and what the change carried.
    std::function<void(TTwoTrackMontage&, const TPostedChange&)> check;
    // What the montage holds before, untold.
    std::function<void(TTwoTrackMontage&)> prepare = [](TTwoTrackMontage&) {};
  };
  const TCase cases[] = {
      {"clips selected by a rubber band",
       [](TTwoTrackMontage& t) {
         EXPECT_TRUE(t.montage.LiveEdits().SetClipsSelected({{t.first, true}, {t.second, false}}));
       },
       EMontageChange::kClipSelection,
       [](TTwoTrackMontage& t, const TPostedChange&) {
         EXPECT_TRUE(t.first->IsSelected());
         EXPECT_FALSE(t.second->IsSelected());
       }},
      {"a clip's source slid",
       [](TTwoTrackMontage& t) {
         // Ranges include both ends, so 100 to 599 is 500 frames. The fade reference range has to
         // follow the source range, as the check on both shows.
         EXPECT_TRUE(t.montage.LiveEdits().SlideClipSource(*t.second, TFrameRange(100, 599)));
       },
       EMontageChange::kClipSourceSlid,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.second);
         EXPECT_EQ(t.second->GetSourceRange(), TFrameRange(100, 599));
         EXPECT_EQ(t.second->GetFadeReferenceRange(), TFrameRange(100, 599));
       }},
      {"a clip's gain from the CD list",
       [](TTwoTrackMontage& t) { t.montage.LiveEdits().SetClipGain(*t.first, 0.25f); },
       EMontageChange::kClipGain,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.first);
         EXPECT_FLOAT_EQ(t.first->GetGain(), 0.25f);
       }},
      {"a clip's colour", [](TTwoTrackMontage& t) { t.montage.LiveEdits().SetClipColor(*t.first, 3); },
       EMontageChange::kViewState,
       [](TTwoTrackMontage& t, const TPostedChange&) {
         EXPECT_EQ(t.first->GetColor(), 3);
         EXPECT_TRUE(t.first->HasFlag(TClip::kColorByHand));
         EXPECT_FALSE(t.first->HasFlag(TClip::kColorFromStyle));
       }},
      {"a track's colour",
       [](TTwoTrackMontage& t) {
         // Gives the edit a selected clip to clear; without it the last check would prove nothing.
         // This runs with the recorder listening, which is fine because the row counts
         // kViewStateAlso alone.
         t.montage.Selection().SelectClip(t.second, false, false, false);
         t.montage.LiveEdits().SetTrackColor(1, 5);
       },
       EMontageChange::kViewStateAlso,
       [](TTwoTrackMontage& t, const TPostedChange&) {
         EXPECT_EQ(t.montage.GetTrack(1)->GetColor(), 5);
         EXPECT_FALSE(t.second->IsSelected()) << "no clip stays selected";
       }},
      {"the end-cue offset",
       [](TTwoTrackMontage& t) { t.montage.LiveEdits().SetClipEndExtension(*t.first, 750); },
       EMontageChange::kViewLayout,
       [](TTwoTrackMontage& t, const TPostedChange&) { EXPECT_EQ(t.first->GetEndExtension(), 750); }},
      {"clips moved by a gesture",
       [](TTwoTrackMontage& t) {
         // Moves the clip directly, as a gesture does while dragging, so the montage's stored end
         // is brought up to date by FollowMovedClips and not by the move.
         t.second->SetPosition(TFrameRange(3000, 3499));
         t.montage.LiveEdits().FollowMovedClips(EMontageChange::kClipsMovedOrResized, true);
       },
       EMontageChange::kClipsMovedOrResized,
       [](TTwoTrackMontage& t, const TPostedChange&) {
         // The end reaches past the clip by its end-cue extension.
         EXPECT_EQ(t.montage.GetLastClipEnd(), 3499 + t.second->GetEndExtension() * 44100 / 1000);
       }},
      {"an envelope dragged",
       [](TTwoTrackMontage& t) {
         TEnvelope& pan = PanEnvelope(*t.first);
         // The new value is built in a copy, so the clip's envelope is still untouched when
         // WriteEnvelope gets it and the change seen by the check comes from that call.
         TEnvelope value = pan;
         value.Points()[0].value = 0.5f;
         t.montage.LiveEdits().WriteEnvelope(*t.first, pan, value);
       },
       EMontageChange::kClipEnvelope,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.first);
         EXPECT_FLOAT_EQ(PanEnvelope(*t.first).Points()[0].value, 0.5f);
       }},
      {"an envelope's fade lock",
       [](TTwoTrackMontage& t) {
         TEnvelope& pan = PanEnvelope(*t.first);
         // The lock is or-ed into the present flags because the call takes the whole set; passing
         // the lock alone would drop the others.
         t.montage.LiveEdits().SetEnvelopeFlags(*t.first, pan, pan.GetFlags() | kEnvelopeFadeOutLocked);
       },
       EMontageChange::kClipEnvelope,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.first);
         EXPECT_TRUE(PanEnvelope(*t.first).GetFlags() & kEnvelopeFadeOutLocked);
         EXPECT_TRUE(t.montage.GetOptions().fadeOutLocked) << "remembered for new envelopes";
         // The option for the other fade must not be carried along with the one that was locked.
         EXPECT_FALSE(t.montage.GetOptions().fadeInLocked);
       }},
      {"envelope points selected",
       [](TTwoTrackMontage& t) {
         TEnvelope& pan = PanEnvelope(*t.second);
         // The flags must match the points in number and order. With the last alone set, the check
         // can tell the two ends apart, which needs an envelope of at least two points.
         std::vector<bool> selected(pan.Points().size(), false);
         selected.back() = true;
         EXPECT_TRUE(t.montage.LiveEdits().SelectEnvelopePoints(*t.second, {{&pan, selected}}));
       },
       EMontageChange::kSelectedEnvelopePoint,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.second);
         const std::vector<bool> selected = PointSelection(PanEnvelope(*t.second));
         EXPECT_TRUE(selected.back());
         EXPECT_FALSE(selected.front());
       }},
      {"an envelope added for a multi-clip edit",
       [](TTwoTrackMontage& t) { EXPECT_TRUE(t.montage.LiveEdits().AddEnvelope(*t.second, kEnvelopePan)); },
       EMontageChange::kClipEnvelope,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.second);
         EXPECT_TRUE(ClipFades::HasEnvelope(*t.second, kEnvelopePan));
       }},
      {"the shown envelope chosen",
       [](TTwoTrackMontage& t) {
         (void)PanEnvelope(*t.first);
         // The pan envelope is made sure of first, so there is one to show.
         t.montage.LiveEdits().ShowOnlyEnvelope(*t.first, kEnvelopePan);
       },
       EMontageChange::kShownEnvelope,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.first);
         EXPECT_TRUE(ClipFades::IsEnvelopeSelected(*t.first, kEnvelopePan, -1));
       }},
      {"markers selected in the markers window",
       [](TTwoTrackMontage& t) {
         // Both states are read before the call and then flipped: with b selected beforehand, a
         // becomes selected and b does not. Two markers change, yet one kMarkerSelection is
         // expected for the pair.
         const bool first = Marker(t, 0).IsSelected(), second = Marker(t, 1).IsSelected();
         EXPECT_TRUE(
             t.montage.LiveEdits().SetMarkersSelected({{&Marker(t, 0), !first}, {&Marker(t, 1), !second}}));
       },
       EMontageChange::kMarkerSelection,
       [](TTwoTrackMontage& t, const TPostedChange&) {
         EXPECT_NE(Marker(t, 0).IsSelected(), Marker(t, 1).IsSelected());
       },
       [](TTwoTrackMontage& t) {
         // The markers must exist before the edit, since Marker looks them up by index. Made here,
         // they are in place before the recorder listens.
         t.montage.CreateMarker(0, QStringLiteral("a"), 100);
         t.montage.CreateMarker(0, QStringLiteral("b"), 200);
         (void)t.montage.GetMarkerSequence()->SelectMarker(&Marker(t, 1), true);
       }},
      {"a marker pressed with Ctrl",
       [](TTwoTrackMontage& t) { t.montage.LiveEdits().SelectMarker(Marker(t, 0), false, true); },
       EMontageChange::kMarkerSelection,
       [](TTwoTrackMontage& t, const TPostedChange&) {
         // The marker was selected in prepare, so pressing it with the last argument true takes
         // the selection away.
         EXPECT_FALSE(Marker(t, 0).IsSelected()) << "toggled";
       },
       [](TTwoTrackMontage& t) {
         t.montage.CreateMarker(0, QStringLiteral("a"), 100);
         (void)t.montage.GetMarkerSequence()->SelectMarker(&Marker(t, 0), true);
       }},
      {"a slot's state kept in passing",
       [](TTwoTrackMontage& t) {
         // KeepSlotState addresses a slot by index, so the chain must hold one at 0 before the
         // call.
         t.first->Slots().Append(std::make_unique<TPluginSlot>());
         TPluginState state;
         state.valid = true;
         state.data = QByteArray("settings");
         t.montage.LiveEdits().KeepSlotState(*t.first, 0, state);
       },
       EMontageChange::kSlotChanged,
       [](TTwoTrackMontage& t, const TPostedChange& c) {
         // The change names the chain by its TDspUnit base, so the clip pointer is converted to
         // that base before the two are compared.
         EXPECT_EQ(c.chain, static_cast<TDspUnit*>(t.first));
         EXPECT_EQ(c.index, 0);
         EXPECT_EQ(t.first->Slots().At(0)->GetPresetState().data, QByteArray("settings"));
         // The state is kept without an undo step, so this separate count is what shows that the
         // montage differs from its saved form.
         EXPECT_NE(t.montage.GetChangedOutsideUndo(), 0) << "a save is asked for";
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh montage for each row keeps selections, markers and envelopes of one row from
    // reaching the next.
    TTwoTrackMontage t;
    c.prepare(t);
    // Built after prepare and before edit; earlier, it would also count the setup's changes, such
    // as the marker selections.
    TChangeRecorder recorder(t.montage);
    c.edit(t);
    // Must be an ASSERT, because the next line dereferences the last change of this kind. A
    // failure here ends the whole test, so the later rows do not run.
    ASSERT_EQ(recorder.Count(c.expected), 1);
    c.check(t, *recorder.Last(c.expected));
  }
}

// A window that takes up the active clip when it opens has it told again,
// as the same clip as before.
TEST(MontageLiveEdits, TheActiveClipIsToldAgainAsTheSameClip)
{
  TTwoTrackMontage t;
  // Made active before the recorder exists, so the single change counted below is the retelling.
  t.montage.SetActiveClip(t.second, false);
  TChangeRecorder recorder(t.montage);
  t.montage.LiveEdits().RetellActiveClip();
  // Counts changes of every kind, unlike the table above, and guards the indexing that follows.
  ASSERT_EQ(recorder.changes.size(), 1u);
  EXPECT_EQ(recorder.changes[0].change, EMontageChange::kActiveClip);
  EXPECT_EQ(recorder.changes[0].clip, t.second);
  EXPECT_FALSE(recorder.changes[0].flag) << "the same clip as before";
}

// An edit that changes nothing tells nothing: a view that follows every
// change would redraw for nothing on each move of the pointer.
TEST(MontageLiveEdits, AnEditThatChangesNothingTellsNothing)
{
  // Here the edit hands back the call's own result, which must be false when nothing changed.
  struct TCase
  {
    const char* what;
    std::function<bool(TTwoTrackMontage&)> edit;
  };
  const TCase cases[] = {
      {"clips keep their selection",
       [](TTwoTrackMontage& t) {
         // The first clip starts unselected, so asking for false asks for what it already has.
         return t.montage.LiveEdits().SetClipsSelected({{t.first, false}});
       }},
      {"no saved clip selection",
       [](TTwoTrackMontage& t) { return t.montage.LiveEdits().RestoreSavedClipSelection(); }},
      {"the source where it is",
       [](TTwoTrackMontage& t) {
         // Frames 0 to 499 are the first clip's source range from the start, so the slide has no
         // distance to cover.
         return t.montage.LiveEdits().SlideClipSource(*t.first, TFrameRange(0, 499));
       }},
      {"no envelope selected",
       [](TTwoTrackMontage& t) { return t.montage.LiveEdits().DeselectEnvelopes(*t.first); }},
      {"no marker selected",
       [](TTwoTrackMontage& t) { return t.montage.LiveEdits().ClearMarkerSelection(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTwoTrackMontage t;
    TChangeRecorder recorder(t.montage);
    EXPECT_FALSE(c.edit(t));
    EXPECT_TRUE(recorder.changes.empty());
  }
  TTwoTrackMontage t;
  // Taken before the recorder is built, since adding the envelope is setup and not part of what is
  // measured.
  TEnvelope& pan = PanEnvelope(*t.first);
  TChangeRecorder recorder(t.montage);
  // Hands the points the selection they already have. The next call also returns false, because
  // none of the new envelope's points is selected.
  EXPECT_FALSE(t.montage.LiveEdits().SelectEnvelopePoints(*t.first, {{&pan, PointSelection(pan)}}));
  EXPECT_FALSE(t.montage.LiveEdits().DeselectEnvelopePoints(*t.first, pan));
  EXPECT_TRUE(recorder.changes.empty()) << "points keep their selection";
}
