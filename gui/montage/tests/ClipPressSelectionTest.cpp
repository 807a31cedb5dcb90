/*
 * Checks how a press on a clip becomes a change of selection, first as a table of key combinations
 * and then through the track area with a view shown. The press is also announced on the montage's
 * view bus, which TGestureWatch records. The remaining tests cover clip colour overrides, the
 * repainting of video clips and the buffer of column states.
 */
#include "gui/montage/ColumnStates.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "model/montage/ClipColorOverrides.h"
#include "model/montage/TClip.h"

#include <gtest/gtest.h>

namespace {

// Keeps the number of signals and the values of the last one. Track and start begin at -1, because
// 0 is a valid value for both and would hide a signal that never came.
struct TGestureWatch
{
  explicit TGestureWatch(TMontage& montage)
  {
    // The lambda writes through this, so the connection is tied to context: Qt drops it when
    // context is destroyed along with the watch.
    QObject::connect(&MontageViewBusOf(montage), &TMontageViewBus::SignalClipGestureInProgress, &context,
                     [this](int gestureTrack, frame_t position) {
                       ++count;
                       track = gestureTrack;
                       start = position;
                     });
  }
  QObject context;
  int count = 0;
  int track = -1;
  frame_t start = -1;
};

struct TThreeClips : TMontageFixture
{
  // Destroyed before the base fixture, so the view goes before the montage it shows.
  std::unique_ptr<TMontageView> view;
  TClip* a = nullptr;
  TClip* b = nullptr;
  TClip* c = nullptr;
  TThreeClips()
  {
    AddTracks(2);
    TWave& wave = AddWave(44100);
    // The clips cover frames 0 to 999, 2000 to 2999 and 4000 to 4999 of track 0, with gaps of 1000
    // frames.
    a = AddClip(wave, 0, 1000, 0);
    b = AddClip(wave, 2000, 1000, 0);
    c = AddClip(wave, 4000, 1000, 0);
    view = ShowView(montage);
    Area().SetZoom(0, 0, 10.0);
    Area().SetNeedsLayout();
    Area().RebuildClipViews();
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  std::vector<bool> Selected() const { return {a->IsSelected(), b->IsSelected(), c->IsSelected()}; }
};

} // namespace

TEST(ClipPressSelection, CtrlAloneTogglesShiftAloneExtendsNothingElseDoes)
{
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
  struct TCase
  {
    // Ctrl and Shift cancel each other, and Alt cancels either. The keypad bit does not count, so
    // Ctrl with it still toggles.
    Qt::KeyboardModifiers keys;
    // Either of the first two flags turns both results off, whatever the keys.
    bool ignoreModifiers, noGroup, toggle, extend;
  } const cases[] = {
      {Qt::NoModifier, false, false, false, false},
      {ctrl, false, false, true, false},
      {shift, false, false, false, true},
      {ctrl | shift, false, false, false, false},
      {ctrl | alt, false, false, false, false},
      {shift | alt, false, false, false, false},
      {alt, false, false, false, false},
      {ctrl, true, false, false, false},
      {shift, true, false, false, false},
      {ctrl, false, true, false, false},
      {shift, false, true, false, false},
      {ctrl | Qt::KeypadModifier, false, false, true, false},
  };
  for (const TCase& each : cases) {
    const TClipPressSelection how = ClipPressSelection(each.keys, each.ignoreModifiers, each.noGroup);
    EXPECT_EQ(how.toggle, each.toggle) << int(each.keys) << each.ignoreModifiers << each.noGroup;
    EXPECT_EQ(how.extend, each.extend) << int(each.keys) << each.ignoreModifiers << each.noGroup;
  }
}

TEST(ClipPressSelection, APressSelectsTogglesOrExtendsAndTellsWhereTheClipLies)
{
  TThreeClips f;
  TGestureWatch watch(f.montage);
  f.Area().SelectClipOnPress(*f.a, Qt::NoModifier, false, false);
  EXPECT_EQ(f.Selected(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(watch.count, 1);
  EXPECT_EQ(watch.track, 0);
  EXPECT_EQ(watch.start, 0);
  f.Area().SelectClipOnPress(*f.c, Qt::ShiftModifier, false, false);
  EXPECT_EQ(f.Selected(), (std::vector<bool>{true, true, true})) << "Shift extends over the clips between";
  f.Area().SelectClipOnPress(*f.b, Qt::ControlModifier, false, false);
  EXPECT_EQ(f.Selected(), (std::vector<bool>{true, false, true})) << "Ctrl toggles one clip";
  // The signal is sent even when the press takes the clip out of the selection; 2000 is the start
  // of b.
  EXPECT_EQ(watch.start, 2000);
  f.Area().SelectClipOnPress(*f.b, Qt::ControlModifier | Qt::ShiftModifier, false, false);
  EXPECT_EQ(f.Selected(), (std::vector<bool>{false, true, false})) << "both keys select the clip alone";
  // If Ctrl counted, a would join b and give true, true, false. With the modifiers ignored a is
  // selected alone.
  f.Area().SelectClipOnPress(*f.a, Qt::ControlModifier, true, false);
  EXPECT_EQ(f.Selected(), (std::vector<bool>{true, false, false})) << "keys ignored: a plain click";
}

TEST(ClipColorOverrides, ATrackOrAColourLosesItsOwnColoursTheOthersShowTheirs)
{
  struct TCase
  {
    // A clip is reset when either value matches. Track -1 matches no track and colour 0 no clip,
    // so the first row changes nothing; {1, 7} resets c by its track and b by its colour.
    int track, colour;
    std::vector<int> colours; // of a, b (track 0) and c (track 1), each starting at 5, 7, 5
  } const cases[] = {
      {-1, 0, {5, 7, 5}}, {0, 0, {0, 0, 5}},  {1, 0, {5, 7, 0}},
      {-1, 5, {0, 7, 0}}, {-1, 3, {5, 7, 5}}, {1, 7, {5, 0, 0}},
  };
  for (const TCase& each : cases) {
    // A fresh montage for each case, since the reset changes the clips.
    TMontageFixture f;
    f.AddTracks(2);
    TWave& wave = f.AddWave(44100);
    TClip* clips[] = {f.AddClip(wave, 0, 1000, 0), f.AddClip(wave, 2000, 1000, 0),
                      f.AddClip(wave, 0, 1000, 1)};
    const int own[] = {5, 7, 5};
    for (int i = 0; i < 3; ++i) {
      clips[i]->SetColor(own[i]);
      clips[i]->SetFlags(clips[i]->GetFlags() | TClip::kColorByHand);
      // A value no row expects, so the check of the shown colour passes only if the reset also
      // refreshes the clips that keep their own.
      clips[i]->SetDisplayColor(1);
    }
    ResetClipColorOverrides(f.montage, each.track, each.colour);
    for (int i = 0; i < 3; ++i) {
      const int expected = each.colours[size_t(i)];
      EXPECT_EQ(clips[i]->GetColor(), expected) << each.track << " " << each.colour << " clip " << i;
      EXPECT_EQ(clips[i]->GetDisplayColor(), expected) << "what the clip shows";
      // Losing the colour also clears the mark of a colour set by hand; a clip that keeps its
      // colour keeps the mark.
      EXPECT_EQ(clips[i]->HasFlag(TClip::kColorByHand), expected != 0);
    }
  }
}

TEST(ClipColorOverrides, OnlyVideoClipsShowingTheFrameAreRepainted)
{
  TThreeClips f;
  // Only the media type of b changes. Frames 2500 and 2000 lie in b, 500 in the audio clip a, and
  // 3500 in the gap before c.
  f.b->MediaReference().Init(EMediaType::kVideo);
  EXPECT_EQ(f.Area().RepaintVideoClipsAt(2500), 1);
  EXPECT_EQ(f.Area().RepaintVideoClipsAt(2000), 1) << "its first frame";
  EXPECT_EQ(f.Area().RepaintVideoClipsAt(500), 0) << "an audio clip";
  EXPECT_EQ(f.Area().RepaintVideoClipsAt(3500), 0) << "between clips";
}

TEST(ColumnStatesBuffer, OneBufferGrowsInStepsAndEndsItsColumnsWithAZero)
{
  TColumnStates states;
  states.Reset(10, 5);
  EXPECT_EQ(states.Capacity(), TColumnStates::kInitialCapacity);
  // The row starts at column 10 and has 5 columns, so the last is 10 + 5 - 1 = 14.
  EXPECT_EQ(states.Last(), 14);
  // Starts two columns before the row and includes column 12. The next body starts at 12, so that
  // column belongs to both and becomes a crossfade.
  states.LayBody(8, 12, 3, true);
  states.LayBody(12, 20, 4, false);
  EXPECT_EQ(states.At(10), ColumnState::kBodyBase + 3 + ColumnState::kSelectedBit);
  EXPECT_EQ(states.At(12), ColumnState::kCrossfade);
  EXPECT_EQ(states.At(14), ColumnState::kBodyBase + 4) << "clipped to the row";
  states.Reset(0, 1000);
  EXPECT_EQ(states.Capacity(), TColumnStates::kInitialCapacity + 2 * TColumnStates::kCapacityStep)
      << "1001 bytes with the end";
  // After the reset the 1000 columns are all alike and form one run; the bodies laid before would
  // have split it.
  EXPECT_EQ(states.Runs(0, 999).size(), 1u);
}
