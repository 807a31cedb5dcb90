/*
 * Checks how a montage tells others about its changes. The first test runs a table of changes,
 * each on a two-track montage of its own with a TChangeRecorder attached, and looks at the last
 * recorded change of the expected kind. The second counts the Qt signals of the document for
 * selection, active clip, cursor and range. The third lets a medium announce that it goes while a
 * clip still uses it, and checks that clip and montage let go of it once.
 */
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/tests/ChangeRecorder.h"
#include "model/montage/tests/TTwoTrackMontage.h"

#include <gtest/gtest.h>

#include <functional>

using TTwoTracks = TTwoTrackMontage;

namespace {

// An open audio file as far as a clip's reference needs one.
class TOpenMedium : public TAbstractMedia
{
public:
  TOpenMedium() : TAbstractMedia(nullptr) {}
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = TSamplePattern(0x40111, 2, true, 44100);
    return true;
  }
  frame_t GetMediaLength() const override { return 500; }
};

} // namespace

TEST(MontageChanges, EachChangeGoesOutOnItsTypedSignalWithWhatItConcerns)
{
  // One row of the table: change acts on the montage, expected names the kind of change to look
  // for, and check inspects the last recorded one of that kind. The fields of a change that carry
  // meaning depend on its kind, so each check reads just those that matter to it.
  struct TCase
  {
    const char* what;
    std::function<void(TTwoTracks&)> change;
    // What the last change told must hold.
    std::function<void(TTwoTracks&, const TPostedChange&)> check;
    EMontageChange expected;
  };
  const TCase cases[] = {
      {"a clip placed to be shown",
       [](TTwoTracks& t) { t.montage.PlaceClip(t.Detached(), nullptr, 5000, 1, true, true); },
       [](TTwoTracks& t, const TPostedChange& c) {
         // Guards the reads below: a failed assertion leaves this lambda before the null clip is
         // used.
         ASSERT_NE(c.clip, nullptr);
         EXPECT_EQ(c.clip->GetClipStart(), 5000);
         EXPECT_EQ(c.clip->GetMontage(), &t.montage);
         EXPECT_TRUE(c.flag) << "reveal";
       },
       EMontageChange::kClipPlaced},
      {"another focused track", [](TTwoTracks& t) { t.montage.SetFocusedTrack(1); },
       [](TTwoTracks&, const TPostedChange& c) {
         EXPECT_EQ(c.index, 1);
         EXPECT_TRUE(c.flag) << "changed";
       },
       EMontageChange::kFocusedTrack},
      {"the same focused track, clamped", [](TTwoTracks& t) { t.montage.SetFocusedTrack(-5); },
       [](TTwoTracks&, const TPostedChange& c) {
         // The request for -5 ends at track 0. The change goes out even though the focus stays
         // where it was, and the flag tells the two cases apart.
         EXPECT_EQ(c.index, 0);
         EXPECT_FALSE(c.flag) << "track 0 was focused already";
       },
       EMontageChange::kFocusedTrack},
      {"a track muted", [](TTwoTracks& t) { (void)t.montage.GetTrack(1)->SetMute(true, true); },
       [](TTwoTracks&, const TPostedChange& c) { EXPECT_EQ(c.index, 1); }, EMontageChange::kTrackMute},
      {"a track moved", [](TTwoTracks& t) { (void)t.montage.MoveTrack(0, 1, true); },
       [](TTwoTracks&, const TPostedChange& c) {
         // A move needs both ends: from holds the old index and index the new one.
         EXPECT_EQ(c.from, 0);
         EXPECT_EQ(c.index, 1);
       },
       EMontageChange::kTrackMoved},
      {"the active clip", [](TTwoTracks& t) { t.montage.SetActiveClip(t.second, false); },
       [](TTwoTracks& t, const TPostedChange& c) {
         EXPECT_EQ(c.clip, t.second);
         EXPECT_TRUE(c.flag);
       },
       EMontageChange::kActiveClip},
      {"no active clip",
       [](TTwoTracks& t) {
         // A clip is made active first, so that the second call has something to take away.
         t.montage.SetActiveClip(t.second, false);
         t.montage.SetActiveClip(nullptr, false);
       },
       [](TTwoTracks&, const TPostedChange& c) { EXPECT_EQ(c.clip, nullptr); },
       EMontageChange::kNoActiveClip},
      {"a clip locked", [](TTwoTracks& t) { ToggleClipLock(t.montage, *t.first); },
       [](TTwoTracks& t, const TPostedChange& c) { EXPECT_EQ(c.clip, t.first); }, EMontageChange::kClipLock},
      {"a clip's gain",
       [](TTwoTracks& t) {
         // An assertion inside a lambda leaves only the lambda. The checks in the loop still run
         // after a failure here.
         ASSERT_TRUE(WasDone(
             TOp_ChangeClipValue::Submit(t.montage, *t.second, TOp_ChangeClipValue::EValue::kGain, 0.5)));
       },
       [](TTwoTracks& t, const TPostedChange& c) { EXPECT_EQ(c.clip, t.second); }, EMontageChange::kClipGain},
      {"a time selection cleared",
       [](TTwoTracks& t) {
         t.montage.SetSelection(100, 900, false);
         t.montage.ClearSelection();
       },
       [](TTwoTracks&, const TPostedChange& c) { EXPECT_EQ(c.range, TFrameRange(100, 900)); },
       EMontageChange::kTimeSelection},
      {"the cursor moved by the user", [](TTwoTracks& t) { (void)t.montage.SetCursor(700, false, true); },
       [](TTwoTracks&, const TPostedChange& c) { EXPECT_TRUE(c.flag); }, EMontageChange::kCursorMoved},
      {"a marker added",
       [](TTwoTracks& t) { ASSERT_TRUE(t.montage.CreateMarker(0, QStringLiteral("m"), 300)); },
       [](TTwoTracks& t, const TPostedChange& c) {
         const TMarker* marker = t.montage.GetMarkerSequence()->At(0);
         ASSERT_NE(marker, nullptr);
         // For markers, index carries the unique id and not a place in the sequence.
         EXPECT_EQ(c.index, marker->GetUniqueId());
       },
       EMontageChange::kMarkersAdded},
      {"a clip's chain reloaded", [](TTwoTracks& t) { t.first->ReloadEffects(false); },
       [](TTwoTracks& t, const TPostedChange& c) {
         // The clip is its own effect chain; the cast compares the pointers as the base class that
         // the change carries.
         EXPECT_EQ(c.chain, static_cast<TDspUnit*>(t.first));
         EXPECT_EQ(c.index, -1);
       },
       EMontageChange::kChainReloaded},
      {"a clip taken out", [](TTwoTracks& t) { EXPECT_TRUE(t.montage.DetachClip(t.second, false, true)); },
       [](TTwoTracks&, const TPostedChange& c) { EXPECT_EQ(c.clip, nullptr); },
       EMontageChange::kClipsRemoved},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new montage for each row keeps the rows independent. The recorder is attached after the
    // montage is built, so it holds what the row's change did and nothing from the setup.
    TTwoTracks t;
    TChangeRecorder recorder(t.montage);
    c.change(t);
    // At least one, not exactly one, because a row may cause several changes of its kind, as
    // setting and clearing a selection can. The assertion also makes sure there is a last change
    // to dereference in the next step.
    ASSERT_GE(recorder.Count(c.expected), 1);
    c.check(t, *recorder.Last(c.expected));
    if (c.expected == EMontageChange::kClipsRemoved)
      delete t.second; // detached, no longer the montage's
  }
}

TEST(MontageChanges, TheDocumentsOwnSignalsFollowTheChanges)
{
  TTwoTracks t;
  int selection = 0, activeClip = 0, cursor = 0, range = 0;
  BUserAction byUser = false;
  QObject::connect(&t.montage, &TMontage::SignalClipSelection, [&] { ++selection; });
  QObject::connect(&t.montage, &TMontage::SignalActiveClip, [&] { ++activeClip; });
  QObject::connect(&t.montage, &TAudioObject::SignalNewCursorPosition,
                   [&](const TAudioObject*, BUserAction user) {
                     ++cursor;
                     byUser = user;
                   });
  QObject::connect(&t.montage, &TAudioObject::SignalUpdatedSelectedRange, [&] { ++range; });
  t.montage.Selection().SelectClip(t.first, false, false, false);
  EXPECT_EQ(selection, 1);
  t.montage.SetActiveClip(t.first, false);
  // The repeated call is deliberate: the clip is active already, so the counter has to stay at 1.
  t.montage.SetActiveClip(t.first, false);
  EXPECT_EQ(activeClip, 1) << "only a change of the active clip is signalled";
  t.montage.SetActiveClip(nullptr, false);
  EXPECT_EQ(activeClip, 2);
  (void)t.montage.SetCursor(400, false, true);
  EXPECT_EQ(cursor, 1);
  EXPECT_TRUE(byUser);
  t.montage.SetSelection(0, 10, false);
  // SetSelection may signal the range as well, so the count is taken after it and only the
  // clearing is measured.
  const int before = range;
  t.montage.ClearSelection();
  EXPECT_EQ(range, before + 1);
}

// An audio file that closes before the montage: its clips let go of it and
// read silence, the montage tells that a medium went, and hears the file no
// more.
TEST(MontageChanges, AMediumThatGoesIsLetGoAndToldAsNone)
{
  TTwoTracks t;
  // Declared after the montage and so destroyed before it, which is the order of events this test
  // is about.
  TOpenMedium medium;
  t.first->MediaReference().SetMedia(&medium);
  // Makes the montage list the clip's file among those it uses; the count of 1 below confirms this
  // before the medium goes.
  t.first->UseMedium(t.montage);
  ASSERT_EQ(t.montage.UsedFiles().Count(), 1);
  TChangeRecorder recorder(t.montage);
  // Plays the closing of the file. The medium object itself still exists, so its address can be
  // compared below.
  medium.Changes().PostGoing();
  // The clip is never left without a medium: the reference points to a replacement that is neither
  // null nor shared.
  ASSERT_NE(t.first->GetMediaReference().GetMedia(), nullptr);
  EXPECT_NE(t.first->GetMediaReference().GetMedia(), &medium);
  EXPECT_FALSE(t.first->GetMediaReference().HasSharedMedium()) << "silence in the file's place";
  ASSERT_EQ(recorder.Count(EMontageChange::kMediumChanged), 1);
  EXPECT_EQ(recorder.changes.back().medium, nullptr);
  // A second announcement from the same medium has to go unheard, so the count stays at 1.
  medium.Changes().PostGoing();
  EXPECT_EQ(recorder.Count(EMontageChange::kMediumChanged), 1) << "let go once";
}
