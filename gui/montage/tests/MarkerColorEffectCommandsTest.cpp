/*
 * Runs the commands for markers, clip and track colours, effect chains and marker filters against
 * a montage of three clips, and tests the automatic colour styles directly. A test sets focus,
 * selection or active clip first, since these decide what a command acts on, then runs the command
 * and checks the model, the undo list and the command's own state. Marker names and colour schemes
 * are shared beyond a single test, so tests that change them keep a copy and put it back.
 */
#include "foundation/core/TOperation.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/ClipStyles.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMarkerListModel.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/NewMarkerNames.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageMarkerSequence.h"

#include <QDialog>
#include <QScopeGuard>

namespace {

// Clips a and b lie on the first track, at zero and two seconds, and c on the second track; they
// last one second each. All three play the same wave, so a style test on the file's rate fits them
// alike.
class MarkerColorEffectCommands : public MontageCommands
{
protected:
  void SetUp() override
  {
    MontageCommands::SetUp();
    TWave& wave = f.AddWave(kRate * 4);
    a = f.AddClip(wave, 0, kRate, 0);
    b = f.AddClip(wave, 2 * kRate, kRate, 0);
    c = f.AddClip(wave, 0, kRate, 1);
  }
  TMarker* AddMarker(frame_t position)
  {
    // A marker that cannot be made comes back as null, so callers that use the result have to
    // check it.
    return f.montage.CreateMarker(kMarkerGeneric, QStringLiteral("M"), position).ValueOr(nullptr);
  }
  QString LastUndoText() const
  {
    const TOperation* step = f.montage.FirstUndoableOperation();
    // With nothing to undo the text is empty, so a comparison fails instead of dereferencing null.
    return step ? step->GetTemplate().GetUserText() : QString();
  }
  static constexpr frame_t kRate = TMontageFixture::kRate;
  TClip* a = nullptr;
  TClip* b = nullptr;
  TClip* c = nullptr;
};

} // namespace

TEST_F(MarkerColorEffectCommands, MarkersBindToTheSelectedOrActiveClipOrExplainWhyNot)
{
  f.montage.SetActiveClip(nullptr, false);
  TMarker* marker = AddMarker(kRate / 2);
  ASSERT_NE(marker, nullptr);
  // Clears the selection explicitly, so the disabled state does not depend on whether a new marker
  // starts out selected.
  f.montage.GetMarkerSequence()->ClearSelection();
  EXPECT_FALSE(State("ActAttachMarkerToClipStart").enabled) << "no marker selected";
  f.montage.GetMarkerSequence()->SelectMarker(marker, true);
  EXPECT_TRUE(State("ActAttachMarkerToClipStart").enabled);
  // The pair is enabled, then checked: the lock can be used, and the marker is not locked yet.
  EXPECT_EQ(State("ActLockMarker"), (TCommandState{true, false}));

  const int steps = f.montage.GetNumUndoableOperations();
  // No message is expected by script here; the box is read from the record of those shown. It
  // stays the single one, although more commands follow.
  TScopedScriptedMessages messages;
  Run("ActAttachMarkerToClipEnd");
  EXPECT_EQ(f.montage.GetNumUndoableOperations(), steps) << "no clip: nothing submitted";
  ASSERT_EQ(messages->Shown().size(), 1);
  EXPECT_TRUE(messages->Shown().first().contains(QStringLiteral("there is no selected clip")));

  b->SetSelected(true);
  Run("ActAttachMarkerToClipStart");
  EXPECT_EQ(LastUndoText(), QStringLiteral("Change Marker clip reference"));
  EXPECT_EQ(marker->GetClipId(), b->GetId());
  Run("ActDetachMarker");
  // A clip id of 0 means that the marker belongs to no clip.
  EXPECT_EQ(marker->GetClipId(), 0);

  Run("ActLockMarker");
  EXPECT_TRUE(marker->IsLocked());
  EXPECT_EQ(LastUndoText(), QStringLiteral("Toggle Marker Lock"));
  // The second marker makes "select all" give two selected markers, which is what disables the
  // lock command.
  AddMarker(kRate);
  Run("ActSelectedAllMarkers");
  EXPECT_FALSE(State("ActLockMarker").enabled) << "only with exactly one selected";
  Run("ActDeleteSelectedMarkers");
  // Both markers go, including the one locked above: the lock does not keep a marker from being
  // deleted.
  EXPECT_EQ(f.montage.GetMarkerSequence()->Count(), 0);
}

TEST_F(MarkerColorEffectCommands, ClipColoursAreTheUsersAndColourZeroGivesTheClipBack)
{
  FocusAt(kRate / 2, 0);
  // The clip starts as if a style had coloured it, to show that a colour chosen by the user takes
  // the clip away from the style.
  a->SetFlags(a->GetFlags() | TClip::kColorFromStyle);
  Run("ActClipColor5");
  EXPECT_EQ(a->GetColor(), 5);
  EXPECT_TRUE(a->HasFlag(TClip::kColorByHand));
  EXPECT_FALSE(a->HasFlag(TClip::kColorFromStyle));
  EXPECT_GT(f.montage.GetChangedOutsideUndo(), 0) << "the montage counts as changed";
  Run("ActClipColor0");
  // Colour 0 stands for no colour of the clip's own, so the mark of a choice by hand goes with it.
  EXPECT_EQ(a->GetColor(), 0);
  EXPECT_FALSE(a->HasFlag(TClip::kColorByHand));
}

TEST_F(MarkerColorEffectCommands, ATrackColourReachesItsClipsAndAClipColouredAfterKeepsItsOwn)
{
  FocusAt(kRate / 2, 0);
  // Clip a gets a colour of its own and b is selected, so both effects of the track command,
  // resetting colours and deselecting, have something to change.
  a->SetColor(3);
  b->SetSelected(true);
  Run("ActTrackColor7");
  EXPECT_EQ(f.montage.GetTrack(0)->GetColor(), 7);
  EXPECT_EQ(a->GetColor(), 0) << "the clips of the track take the track's colour";
  EXPECT_EQ(c->GetColor(), 0);
  EXPECT_FALSE(b->IsSelected()) << "all clips are deselected";
  EXPECT_EQ(State("ActTrackColor7"), (TCommandState{true, true}));
  EXPECT_FALSE(State("ActTrackColor6").checked);
  EXPECT_EQ(registry.Find("ActTrackColor7")->text(), MontageColorSet().schemes[7].name)
      << "the command shows the scheme's name";
  EXPECT_FALSE(registry.Find("ActTrackColor7")->icon().isNull());
  // The focus is set again before the clip command, so that it acts on clip a after the track
  // command has changed the selection.
  FocusAt(kRate / 2, 0);
  Run("ActClipColor9");
  EXPECT_EQ(a->GetColor(), 9);
  EXPECT_EQ(f.montage.GetTrack(0)->GetColor(), 7);
}

// Mid/side style comes first: a clip shown in it, or on a track of a
// mid/side pair, keeps its colours, and such a track offers none.
TEST_F(MarkerColorEffectCommands, MidSideStyleKeepsItsColoursAgainstTheColourCommands)
{
  const struct
  {
    const char* what;
    bool clipShown, trackOfPair;
  } cases[] = {{"the clip shown in mid/side", true, false}, {"a track of a mid/side pair", false, true}};
  // Inside this loop c is the case and hides the fixture's clip c. Both cases use the same clip
  // and track, so colours, display mode and pair link are set anew in each round.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    a->SetColor(0);
    a->SetMidSideDisplay(c.clipShown);
    f.montage.GetTrack(0)->SetPairLink(c.trackOfPair ? TAudioTrack::kMidOfPair : 0);
    f.montage.GetTrack(0)->SetColor(0);
    FocusAt(kRate / 2, 0);
    Run("ActClipColor5");
    EXPECT_EQ(a->GetColor(), 0) << "the colour is not applied";
    EXPECT_FALSE(a->HasFlag(TClip::kColorByHand));
    // Only the pair blocks the track command. With just the clip in mid/side the command stays
    // enabled and the track takes colour 7, while the clip still refuses its own colour.
    EXPECT_EQ(State("ActTrackColor7").enabled, !c.trackOfPair);
    Run("ActTrackColor7");
    EXPECT_EQ(f.montage.GetTrack(0)->GetColor(), c.trackOfPair ? 0 : 7);
  }
}

TEST_F(MarkerColorEffectCommands, ChainCommandsFollowTheChainTheEffectsWindowShows)
{
  TDspUnitModel& model = DspUnitModelOf(f.montage);
  // The output track's chain is empty, so adding is possible, while bypassing, removing and
  // copying have nothing to act on.
  model.ShowChain(&f.montage.OutputTrack());
  EXPECT_TRUE(State("ActMonFxAdd").enabled);
  EXPECT_FALSE(State("ActMonFxBypassAll").enabled) << "no plug-in in the chain";
  EXPECT_FALSE(State("ActMonFxRemove").enabled) << "no slot selected";
  EXPECT_FALSE(State("ActMonFxCopyAll").enabled);
}

TEST_F(MarkerColorEffectCommands, EditClipPluginsShowsTheTargetClipsChainAndOffersAPlugIn)
{
  FocusAt(kRate / 2, 0);
  // The focus lies inside clip a, but focus alone does not make it the target; selecting it does.
  EXPECT_FALSE(State("ActEditClipPlugins").enabled) << "no target clip";
  a->SetSelected(true);
  EXPECT_TRUE(State("ActEditClipPlugins").enabled);
  TScriptedModalRunner runner;
  // Set before the command runs, because the dialog is modal and has to be closed from within;
  // rejecting it lets Run return.
  runner.onDialog = [](QDialog& dialog) { dialog.reject(); };
  Run("ActEditClipPlugins");
  EXPECT_EQ(runner.dialogs, 1) << "a chain without a plug-in offers one";
  // The chain of clip a is shown although the offered dialog was turned down.
  EXPECT_EQ(DspUnitModelOf(f.montage).ShownChain(), a);
}

TEST_F(MarkerColorEffectCommands, MarkersAreInsertedAtTheCursorNamedAsTheRibbonProposes)
{
  struct Case
  {
    const char* command;
    qint32 type;
  };
  const Case cases[] = {{"ActInsertGenericMarker", kMarkerGeneric},
                        {"ActInsertLoopStartMarker", kMarkerLoopStart},
                        {"ActInsertLoopEndMarker", kMarkerLoopEnd},
                        {"ActInsertRegionStartMarker", kMarkerRegionStart},
                        {"ActInsertRegionEndMarker", kMarkerRegionEnd}};
  // NewMarkerNames hands out a reference to shared names, so a copy is kept here and written back
  // after the loop.
  const TNewMarkerNames names = NewMarkerNames();
  NewMarkerNames() = {QStringLiteral("Take"), QStringLiteral("Take end"), true};
  TMarkerSequence& markers = *f.montage.GetMarkerSequence();
  // The cursor moves on a quarter of a second each round, so the five markers land at 0.25 to 1.25
  // s and a wrong position cannot match an earlier marker.
  frame_t at = kRate / 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    f.montage.SetCursor(at, false, true);
    const int steps = f.montage.GetNumUndoableOperations();
    const int count = markers.Count();
    Run(c.command);
    ASSERT_EQ(markers.Count(), count + 1);
    // Null unless exactly one marker is selected, so the next check covers both that the new
    // marker is selected and that the former one no longer is.
    const TMarker* added = markers.SelectedList().size() == 1 ? markers.SelectedList().front() : nullptr;
    ASSERT_TRUE(added) << "the new marker alone is selected";
    EXPECT_EQ(added->GetType(), c.type);
    EXPECT_EQ(added->GetPosition(), at);
    // The two end types take the second name, and the other three take the first.
    EXPECT_EQ(added->GetName(), c.type == kMarkerLoopEnd || c.type == kMarkerRegionEnd ? "Take end" : "Take");
    EXPECT_EQ(f.montage.GetNumUndoableOperations(), steps + 1);
    at += kRate / 4;
  }
  NewMarkerNames() = names;

  // A loop around the selected range, only while there is one.
  f.montage.SetSelection(-1, -2, false);
  // The range from -1 to -2 ends before it starts, which stands for no selection.
  EXPECT_FALSE(State("ActCreateLoopFromSelection").enabled);
  // The end is the last selected frame, hence the minus one: the range is exactly one second long.
  f.montage.SetSelection(kRate, 2 * kRate - 1, false);
  EXPECT_TRUE(State("ActCreateLoopFromSelection").enabled);
  const int count = markers.Count();
  Run("ActCreateLoopFromSelection");
  // A loop is a pair of markers, so the count grows by two.
  EXPECT_EQ(markers.Count(), count + 2);
}

TEST_F(MarkerColorEffectCommands, TheFiltersHideAndShowTheirMarkerTypesInTheMarkerList)
{
  ASSERT_TRUE(f.montage.CreateMarker(kMarkerGeneric, QStringLiteral("G"), kRate / 2));
  ASSERT_TRUE(f.montage.CreateMarker(kMarkerLoopStart, QStringLiteral("L"), kRate));
  ASSERT_TRUE(f.montage.CreateMarker(kMarkerLoopEnd, QStringLiteral("L"), 2 * kRate));
  ASSERT_TRUE(f.montage.CreateMarker(kMarkerRegionStart, QStringLiteral("R"), 3 * kRate));
  TMarkerListModel& list = MarkerListModelOf(f.montage);
  // The markers were made directly in the montage, so the list is rebuilt before its rows are
  // counted.
  list.Rebuild();
  ASSERT_EQ(list.rowCount(), 4);
  struct Case
  {
    const char* command;
    int rowsHidden;
  };
  // The filters add up, since none is switched back on within the loop: four rows become 2, then
  // 1, then 0.
  for (const Case& c : {Case{"ActFilterLoopMarkers", 2}, Case{"ActFilterGenericMarker", 1},
                        Case{"ActFilterRegionMarkers", 1}}) {
    SCOPED_TRACE(c.command);
    const int before = list.rowCount();
    EXPECT_EQ(State(c.command), (TCommandState{true, true})) << "shown: checked";
    Run(c.command);
    EXPECT_EQ(list.rowCount(), before - c.rowsHidden);
    EXPECT_EQ(State(c.command), (TCommandState{true, false}));
  }
  EXPECT_EQ(list.rowCount(), 0);
  // The same command toggles back. The generic and region filters stay on, so just the two loop
  // markers return.
  Run("ActFilterLoopMarkers");
  EXPECT_EQ(list.rowCount(), 2) << "the loop markers come back";
}

TEST_F(MarkerColorEffectCommands, TheFirstColourStyleAClipMeetsColoursItUnlessItsColourWasSetByHand)
{
  TMontageViewOptions& colours = MontageColorSet();
  const TMontageViewOptions kept = colours;
  // The guard puts the shared colour schemes back however the test ends, also when it returns
  // early.
  const auto restore = qScopeGuard([&] { colours = kept; });
  const auto condition = [&](int style) -> TWaveStyleCondition& {
    return colours.schemes[size_t(style)].condition;
  };
  // Empties the conditions of styles 1 to 20, so that nothing but the styles set up below can
  // match.
  for (int style = 1; style <= 20; ++style)
    condition(style) = TWaveStyleCondition();
  // Style 4: names with "voice"; style 6: the montage's rate; style 9: a
  // channel count no track has.
  condition(4).keyWordText = QStringLiteral("choir, voice");
  // The word lists are derived from the text, so they have to be updated after the text is set and
  // before a style is applied.
  condition(4).UpdateWordLists();
  condition(4).testKeyWords = true;
  condition(6).testRate = true;
  // The range reaches one below and one above the montage's rate, so the files of these clips lie
  // inside it.
  condition(6).lowestRate = int(kRate) - 1;
  condition(6).highestRate = int(kRate) + 1;
  condition(9).testChannels = true;
  condition(9).channels = 7;
  a->SetName(QStringLiteral("Lead Voice"));
  b->SetName(QStringLiteral("drums"));
  c->SetName(QStringLiteral("voice"));
  // By its name c meets style 4 and by its rate style 6, so the mark of a colour set by hand is
  // what keeps it at 12.
  c->SetFlags(c->GetFlags() | TClip::kColorByHand);
  c->SetColor(12);

  EXPECT_TRUE(ApplyClipStyle(*a, f.montage));
  // Clip a meets style 4 by name, whatever the case of the letters, and style 6 by rate; the lower
  // number wins.
  EXPECT_EQ(a->GetColor(), 4) << "the first style met";
  EXPECT_TRUE(a->HasFlag(TClip::kColorFromStyle));
  EXPECT_FALSE(ApplyClipStyle(*a, f.montage)) << "nothing changes a second time";
  EXPECT_TRUE(ApplyClipStyle(*b, f.montage));
  // The name "drums" misses the words of style 4, so the search goes on to style 6.
  EXPECT_EQ(b->GetColor(), 6) << "the file's rate";
  EXPECT_FALSE(ApplyClipStyle(*c, f.montage));
  EXPECT_EQ(c->GetColor(), 12) << "a colour set by hand stays";

  // A style whose tests fail in part is not met; none met gives the clip
  // its default colour back.
  condition(4).testChannels = true;
  // The name still fits style 4, but seven channels do not, and one failed test is enough to rule
  // the style out.
  condition(4).channels = 7;
  // A condition with no test switched on is met by no clip, so it does not act as a style for
  // everything.
  condition(6) = TWaveStyleCondition();
  EXPECT_TRUE(ApplyClipStyle(*a, f.montage));
  EXPECT_EQ(a->GetColor(), 0);
  EXPECT_FALSE(a->HasFlag(TClip::kColorFromStyle));
  b->SetColor(3);
  // With the flag gone, colour 3 no longer counts as given by a style. The flag is what tells a
  // colour to be taken back, as with clip a above, from one to be left alone.
  b->SetFlags(b->GetFlags() & ~TClip::kColorFromStyle);
  EXPECT_FALSE(ApplyClipStyle(*b, f.montage)) << "a colour no style gave is left alone";
  EXPECT_EQ(b->GetColor(), 3);
}
