/*
 * Exercises a sorted list of typed markers: the order at equal positions, the ranges formed by
 * start and end markers, adding and repairing, position edits, searches, selection, copying and
 * the stored form. Most tests build a list from position and type pairs, apply one operation, and
 * compare the resulting pairs and ranges with literals. A fake document supplies the length and
 * the saved list, and records change notices. Markers are addressed by index, so each index in a
 * check depends on the order the list has at that moment.
 */
#include "model/audio/TMarkerSequence.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TSpec = std::pair<frame_t, qint32>; // position, type

// The caller gets sole ownership and passes it on to the list. The pointers that At() returns
// later belong to the list and are good only as long as the marker stays in it.
std::unique_ptr<TMarker> Make(frame_t position, qint32 type, const char* name = "")
{
  return std::make_unique<TMarker>(QString::fromLatin1(name), QString(), position, type);
}

// RebuildRanges runs once after the last insertion, so that Loops(), Regions() and the other range
// lists match the markers. InsertSorted neither merges nor drops anything, which lets the tests
// build lists that Validate has to repair.
TMarkerSequence Build(const std::vector<TSpec>& specs)
{
  TMarkerSequence list;
  for (const TSpec& s : specs)
    list.InsertSorted(Make(s.first, s.second));
  list.RebuildRanges();
  return list;
}

// Takes position and type only; names, flags and ids need checks of their own. In the expected
// lists the types appear as numbers: 0 generic, 2 CD track start, 3 CD track end, 4 splice, 6 loop
// start, 7 loop end, 11 region start, 12 region end.
std::vector<TSpec> Specs(const TMarkerSequence& list)
{
  std::vector<TSpec> out;
  for (int i = 0; i < list.Count(); ++i)
    out.emplace_back(list.At(i)->GetPosition(), list.At(i)->GetType());
  return out;
}

// Stands in for the document that owns the markers. Its length is the same whatever the two
// arguments are, and tests change the fields directly to set up a case.
class TFakeDocument : public IMarkerDocument
{
public:
  frame_t length = 10000;
  // One entry for each notice, in order of arrival, so back() is the type reported last.
  std::vector<qint32> changedTypes;
  // Not owned: the list it points to must outlive its use here. Null means that nothing has been
  // saved.
  const TMarkerSequence* saved = nullptr;
  frame_t GetMarkerLength(int, int) const override { return length; }
  const TMarkerSequence* GetSavedMarkerSequence() const override { return saved; }
  void MarkersChanged(qint32 type) override { changedTypes.push_back(type); }
};

} // namespace

TEST(MarkerSequence, ClosingMarkersStandBeforeOpeningOnesAtOnePosition)
{
  // Two adjacent loops and regions, inserted in the worst order.
  TMarkerSequence list = Build({{2000, kMarkerLoopStart},
                                {1000, kMarkerLoopStart},
                                {3000, kMarkerLoopEnd},
                                {2000, kMarkerLoopEnd},
                                {2000, kMarkerRegionEnd},
                                {2000, kMarkerGeneric}});
  // At 2000 the region end stands ahead of the loop end although it was inserted after it. The
  // loop start and the generic marker follow the closing ones.
  EXPECT_EQ(Specs(list),
            (std::vector<TSpec>{{1000, 6}, {2000, 12}, {2000, 7}, {2000, 6}, {2000, 0}, {3000, 7}}));

  // The Loop End marker sits on the frame after the loop: loops are
  // [1000, 1999] and [2000, 2999].
  ASSERT_EQ(list.GetLoopCount(), 2);
  EXPECT_EQ(list.Loops()[0], TFrameRange(1000, 1999));
  EXPECT_EQ(list.Loops()[1], TFrameRange(2000, 2999));

  // A marker moved directly is put back in order by ResortMarker.
  TMarker* generic = list.At(4);
  // SetPosition changes the marker alone, so the list is out of order until ResortMarker has run.
  // Here the marker goes from index 4 to index 0.
  generic->SetPosition(500);
  list.ResortMarker(generic);
  EXPECT_EQ(list.At(0), generic);

  // Append keeps the order given; Sort is stable.
  TMarkerSequence appended;
  appended.Append(Make(5, kMarkerGeneric, "first"));
  appended.Append(Make(1, kMarkerGeneric));
  appended.Append(Make(5, kMarkerGeneric, "second"));
  appended.Sort();
  EXPECT_EQ(appended.At(1)->GetName(), "first");
  EXPECT_EQ(appended.At(2)->GetName(), "second");
}

TEST(MarkerSequence, RangeListsAndLookups)
{
  TMarkerSequence list = Build({{100, kMarkerExclusionStart},
                                {200, kMarkerExclusionEnd},
                                {300, kMarkerLoopStart},
                                {400, kMarkerLoopEnd},
                                {500, kMarkerLoopStart},
                                {600, kMarkerLoopEnd},
                                {700, kMarkerRegionStart},
                                {800, kMarkerRegionEnd},
                                {900, kMarkerErrorStart}});
  // An exclusion includes the frame of its end marker, so 100 and 200 give [100, 200]. A region
  // stops one frame before its end marker, so 700 and 800 give [700, 799].
  EXPECT_EQ(list.Exclusions(), (std::vector<TFrameRange>{{100, 200}}));
  EXPECT_EQ(list.Regions(), (std::vector<TFrameRange>{{700, 799}}));
  EXPECT_TRUE(list.Errors().empty()); // no end

  struct Case
  {
    frame_t position;
    // Mode 0 wants a loop that contains the position, and 400 is already past [300, 399]. Mode 1
    // also accepts the loop before it. Mode 2 takes the earlier loop even when the position is
    // inside one: 550 lies in [500, 599] but gives [300, 399].
    int mode;
    bool found;
    frame_t start, end;
  };
  for (const Case& c :
       {Case{350, 0, true, 300, 399}, Case{400, 0, false, -1, -1}, Case{400, 1, true, 300, 399},
        Case{550, 1, true, 500, 599}, Case{550, 2, true, 300, 399}, Case{0, 0, false, -1, -1}}) {
    // Seeded with 7 so that the -1 expected on failure must have been written by the call.
    frame_t s = 7, e = 7;
    EXPECT_EQ(list.GetLoopAt(c.position, &s, &e, c.mode), c.found) << c.position << " " << c.mode;
    EXPECT_EQ(s, c.start);
    EXPECT_EQ(e, c.end);
  }
  frame_t s, e;
  EXPECT_FALSE(TMarkerSequence().GetLoopAt(0, &s, &e, 2));
  EXPECT_EQ(s, -1);

  EXPECT_EQ(list.FindRangeEnd(list.At(0)), list.At(1));
  // An end marker opens no range, so there is nothing to find for it. FindCounterpart, by
  // contrast, also works from an end back to its start.
  EXPECT_EQ(list.FindRangeEnd(list.At(1)), nullptr);
  EXPECT_EQ(list.FindCounterpart(list.At(3)), list.At(2));
  // The lone error start is enough to set the error bits, although Errors() is empty for want of
  // an end.
  EXPECT_EQ(list.GetRegionTypeMask(),
            kExclusionMarkersMask | kLoopMarkersMask | kRegionMarkersMask | kErrorMarkersMask);

  // Regions: inclusive ends, a start without an end runs to the end.
  const auto regions = list.GetAudioRegions(kRegionMarkersMask | kErrorMarkersMask, 3, 1000);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0].start, 700);
  EXPECT_EQ(regions[0].end, 799);
  EXPECT_EQ(regions[0].channels, 3);
  EXPECT_EQ(regions[1].type, kMarkerErrorStart);
  // The length passed in is 1000, so the open range ends on the last frame, 999.
  EXPECT_EQ(regions[1].end, 999);
  // A type mask of -1 admits every type. The last argument picks a single region by index: the
  // exclusion at 100 is number 0, so number 1 is the loop at 300.
  const auto second = list.GetAudioRegions(-1, -1, 1000, 1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].start, 300);
}

TEST(MarkerSequence, CdTrackPairing)
{
  // A splice ends one track and starts the next, so the marker at 100 is the end for the one at 0
  // and the start for the one at 200.
  TMarkerSequence list =
      Build({{0, kMarkerCdTrackStart}, {100, kMarkerCdTrackSplice}, {200, kMarkerCdTrackEnd}});
  EXPECT_EQ(list.FindRangeEnd(list.At(0)), list.At(1));
  EXPECT_EQ(list.FindRangeEnd(list.At(1)), list.At(2));
  EXPECT_EQ(list.FindCounterpart(list.At(2)), list.At(1));
  // From a splice the counterpart could lie on either side; -1 asks for the one before it.
  EXPECT_EQ(list.FindCounterpart(list.At(1), -1), list.At(0));
  int s = -1, e = -1;
  EXPECT_TRUE(list.IsSingleCdTrack(100, 100, &s, &e));
  // The results are marker indexes, not positions: 1 is the splice and 2 the track end.
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 2);
  EXPECT_FALSE(list.IsSingleCdTrack(0, 200));

  // Both ends of this range sit on CD markers and it still passes; only a marker strictly inside,
  // or a range lying within a track, is refused. The range 120 to 180 holds no marker at all, yet
  // gets the same message because it lies in the track from 100 to 200.
  EXPECT_TRUE(list.CheckRangeForCdTrackMarkers(TFrameRange(0, 100)).IsOk());
  EXPECT_TRUE(list.CheckRangeForCdTrackMarkers(TFrameRange(300, 400)).IsOk());
  for (const TFrameRange refused :
       {TFrameRange(50, 150) /* splice inside */, TFrameRange(120, 180) /* in a track */}) {
    const TStatus status = list.CheckRangeForCdTrackMarkers(refused);
    ASSERT_FALSE(status.IsOk()) << refused.first;
    EXPECT_EQ(status.Error().text,
              "The audio range contains a start or end CD track marker. This is not allowed.");
  }
}

TEST(MarkerSequence, AddMarkerMergesCdMarkersAndFreesDuplicates)
{
  TFakeDocument document;
  TMarkerSequence list = Build({{0, kMarkerCdTrackStart}, {1000, kMarkerCdTrackEnd}});

  // A new track starting where the last one ends: the end becomes a splice.
  int flags = list.AddMarker(&document, Make(1000, kMarkerCdTrackStart));
  // No insertion does not mean no change: the marker already at 1000 turned from type 3 into type
  // 4, and the list counts as modified.
  EXPECT_FALSE(flags & TMarkerSequence::kMarkerInserted);
  EXPECT_EQ(Specs(list), (std::vector<TSpec>{{0, 2}, {1000, 4}}));
  EXPECT_TRUE(list.IsModified());
  // The notice carries the type of the marker handed in, not that of the splice it produced.
  EXPECT_EQ(document.changedTypes.back(), kMarkerCdTrackStart);

  // A duplicate is freed; a new kind of marker goes in.
  flags = list.AddMarker(&document, Make(0, kMarkerCdTrackStart));
  EXPECT_FALSE(flags & TMarkerSequence::kMarkerInserted);
  flags = list.AddMarker(&document, Make(1000, kMarkerGeneric));
  EXPECT_TRUE(flags & TMarkerSequence::kMarkerInserted);
  EXPECT_EQ(list.Count(), 3);

  // Index markers may not share a CD marker's position.
  flags = list.AddMarker(&document, Make(0, kMarkerCdTrackIndex));
  EXPECT_FALSE(flags & TMarkerSequence::kMarkerInserted);

  // A late marker is clamped to the length.
  flags = list.AddMarker(&document, Make(20000, kMarkerGeneric));
  EXPECT_TRUE(flags & TMarkerSequence::kMarkerInserted);
  EXPECT_TRUE(flags & TMarkerSequence::kClampedLateMarkers);
  // The limit is the length itself, one past the last frame, so that an end marker can close a
  // range that runs to the very end.
  EXPECT_EQ(list.GetLastPosition(), 10000);
}

TEST(MarkerSequence, ValidateRepairs)
{
  TFakeDocument document;
  document.length = 500;
  // After sorting, the track end at 300 stands before the track start there. The two merge into a
  // splice, and since no track comes before it, the splice turns into a start. The region end at
  // 900 is pulled back to the length, 500.
  TMarkerSequence list = Build({{100, kMarkerLoopEnd},
                                {200, kMarkerGeneric},
                                {200, kMarkerGeneric},
                                {300, kMarkerRegionStart},
                                {300, kMarkerCdTrackEnd},
                                {300, kMarkerCdTrackStart},
                                {400, kMarkerCdTrackEnd},
                                {900, kMarkerRegionEnd},
                                {450, kMarkerLoopStart}});
  const int flags = list.Validate(&document, true);
  EXPECT_TRUE(flags & TMarkerSequence::kClampedLateMarkers);
  EXPECT_TRUE(flags & TMarkerSequence::kDroppedDuplicates);
  EXPECT_TRUE(flags & TMarkerSequence::kMergedCdMarkers);
  EXPECT_TRUE(flags & TMarkerSequence::kRepairedStrayMarkers);
  // The stray loop end is gone, the first CD marker (a splice) became a
  // start, a loop start waiting for its end stays.
  EXPECT_EQ(Specs(list), (std::vector<TSpec>{{200, 0}, {300, 11}, {300, 2}, {400, 3}, {450, 6}, {500, 12}}));
  // The clamped end marker at 500 closes the region at frame 499, so the ranges have been rebuilt
  // after the repair.
  EXPECT_EQ(list.Regions(), (std::vector<TFrameRange>{{300, 499}}));

  // A track end with no start: completed with a start at 0, or removed.
  TMarkerSequence complete = Build({{400, kMarkerCdTrackEnd}});
  // The second argument makes the choice: true completes the track, false removes the stray end.
  complete.Validate(&document, true);
  EXPECT_EQ(Specs(complete), (std::vector<TSpec>{{0, 2}, {400, 3}}));
  TMarkerSequence strict = Build({{400, kMarkerCdTrackEnd}});
  strict.Validate(&document, false);
  EXPECT_TRUE(strict.IsEmpty());
}

TEST(MarkerSequence, PositionEdits)
{
  const std::vector<TSpec> base{
      {100, kMarkerLoopStart}, {200, kMarkerLoopEnd}, {300, kMarkerGeneric}, {400, kMarkerRegionEnd}};
  {
    // RemoveRange [200, 400): the loop end at the start stays, the region end
    // at the end goes, later markers move back.
    TMarkerSequence list = Build(base);
    // Append puts the marker at the end without looking at its position, so Sort has to follow
    // before the list is edited.
    list.Append(Make(500, kMarkerGeneric));
    list.Sort();
    // The cut is 200 frames long, so the marker at 500 lands on 300, while the one that stood at
    // 300 goes with the cut.
    list.RemoveRange(200, 400);
    EXPECT_EQ(Specs(list), (std::vector<TSpec>{{100, 6}, {200, 7}, {300, 0}}));
  }
  {
    TMarkerSequence list = Build(base);
    // Only positions beyond 200 move, so the loop end at 200 stays and 300 becomes 350. The marker
    // passed last is left out, which keeps the region end at 400.
    list.ShiftAfter(200, 50, list.At(3));
    EXPECT_EQ(Specs(list), (std::vector<TSpec>{{100, 6}, {200, 7}, {350, 0}, {400, 12}}));
  }
  {
    // Moving [100, 200] to 300: the rest closes the gap, then makes room.
    TMarkerSequence list = Build(base);
    // The target counts after the gap has closed. Taking out 100 frames moves the markers at 300
    // and 400 to 200 and 300; making room at 300 then pushes the second one back to 400. The loop
    // lands on 300 and 400.
    list.MoveRange(100, 200, 300);
    EXPECT_EQ(Specs(list), (std::vector<TSpec>{{200, 0}, {300, 6}, {400, 12}, {400, 7}}));
  }
  {
    // Moving [300, 400] to 100: the markers from 100 on make room for it.
    TMarkerSequence list = Build(base);
    // Both ends of the range move along: 300 goes to 100 and 400 to 200. The loop makes room by
    // 100 frames, from 100 and 200 to 200 and 300. At 200 the region end again stands before the
    // loop start.
    list.MoveRange(300, 400, 100);
    EXPECT_EQ(Specs(list), (std::vector<TSpec>{{100, 0}, {200, 12}, {200, 6}, {300, 7}}));
  }
  {
    // Stretching [100, 300) to 100 frames: starts round up, others to nearest.
    TMarkerSequence list = Build(
        {{100, kMarkerLoopStart}, {101, kMarkerLoopStart}, {103, kMarkerGeneric}, {300, kMarkerGeneric}});
    // The ratio is 100 / 200. The start at 101 comes to 100.5 and goes up to 101, the generic
    // marker at 103 comes to 101.5 and goes to 102, and the marker at 300 follows the new end to
    // 200.
    list.StretchPositions(100, 300, 100);
    EXPECT_EQ(Specs(list), (std::vector<TSpec>{{100, 6}, {101, 6}, {102, 0}, {200, 0}}));
    TMarkerSequence byFactor = Build({{100, kMarkerGeneric}, {200, kMarkerGeneric}, {300, kMarkerGeneric}});
    // With a new length of 0 the factor counts instead: 200 is 100 past the start and goes to 300,
    // while 300 goes to 500.
    byFactor.StretchPositions(100, 300, 0, 2.0);
    EXPECT_EQ(Specs(byFactor), (std::vector<TSpec>{{100, 0}, {300, 0}, {500, 0}}));
  }
  {
    TMarkerSequence list = Build(base);
    list.ScalePositions(0.5);
    EXPECT_EQ(list.At(0)->GetPosition(), 50);
  }
  {
    // Both ends of both ranges are included.
    TMarkerSequence target = Build({{99, kMarkerGeneric},
                                    {100, kMarkerGeneric},
                                    {150, kMarkerGeneric},
                                    {200, kMarkerGeneric},
                                    {201, kMarkerGeneric}});
    const TMarkerSequence source =
        Build({{0, kMarkerRegionStart}, {100, kMarkerRegionEnd}, {101, kMarkerGeneric}});
    // The target loses 100, 150 and 200 but keeps 99 and 201 on either side. The source markers at
    // 0 and 100 arrive at 100 and 200, and the one at 101 stays behind.
    target.ReplaceRangeFrom(source, 0, 100, 100);
    EXPECT_EQ(Specs(target), (std::vector<TSpec>{{99, 0}, {100, 11}, {200, 12}, {201, 0}}));
    EXPECT_EQ(target.Regions(), (std::vector<TFrameRange>{{100, 199}}));
  }
  {
    const TMarkerSequence source = Build(base);
    // The marker at 200 lands on 0 and the others keep their distance from it. No repair takes
    // place: the loop end is copied without its start.
    const TMarkerSequence part(source, 200, 300, 0);
    EXPECT_EQ(Specs(part), (std::vector<TSpec>{{0, 7}, {100, 0}}));
  }
}

TEST(MarkerSequence, Searches)
{
  TMarkerSequence list = Build({{100, kMarkerGeneric},
                                {200, kMarkerLoopStart},
                                {200, kMarkerRegionEnd},
                                {300, kMarkerGeneric},
                                {400, kMarkerLoopEnd}});
  // Hiding types leaves the markers in the list and their indexes unchanged. A search skips hidden
  // ones only when its last argument is true. At 200 the region end has index 1 and the hidden
  // loop start index 2.
  list.SetVisibleTypes(kAllMarkerTypesMask & ~kLoopMarkersMask);
  int index = 99;
  EXPECT_EQ(list.FindAt(200, -1, &index), list.At(1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list.FindAt(200, MarkerTypeBit(kMarkerLoopStart), &index, true), nullptr);
  // A failed search resets the index to -1, so a value from an earlier hit does not linger.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(list.FindNext(200), list.At(3));
  EXPECT_EQ(list.FindPrevious(200), list.At(0));
  // Of the two markers at 200 the last one wins, and it counts although its type is hidden.
  EXPECT_EQ(list.FindAtOrBefore(250, &index), list.At(2));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(list.FindAtOrAfter(301, nullptr, true), nullptr); // only a hidden loop end
  EXPECT_EQ(list.FindAtOrAfter(301), list.At(4));
  EXPECT_EQ(list.FindNext(400), nullptr);
  EXPECT_EQ(list.FindPrevious(100), nullptr);

  EXPECT_EQ(list.FindNearest(150), list.At(1)); // equal distance: the one after
  EXPECT_EQ(list.FindNearest(149), list.At(0));
  // 300 and 400 are equally far away, and the later would win, but the loop end at 400 is hidden.
  EXPECT_EQ(list.FindNearest(350, true), list.At(3));
  EXPECT_EQ(list.NthShownMarker(1), list.At(1));
  // The hidden loop start at index 2 is not counted, so the third shown marker is the one at index
  // 3.
  EXPECT_EQ(list.NthShownMarker(2), list.At(3));
  EXPECT_EQ(list.NthShownRegionStart(0), nullptr);

  list.At(0)->SetFlag(kMarkerSelected, true);
  list.At(3)->SetFlag(kMarkerSelected, true);
  // Ties go the other way than in FindNearest: 100 and 300 are both 100 frames off, and the
  // earlier is taken.
  EXPECT_EQ(list.FindNearestSelected(200), list.At(0)); // equal distance: the earlier
  EXPECT_EQ(list.FindNearestSelected(300), list.At(3));
  EXPECT_EQ(list.FindNearestSelected(300, MarkerTypeBit(kMarkerLoopEnd)), nullptr);
}

TEST(MarkerSequence, Selection)
{
  TMarkerSequence list = Build({{100, kMarkerGeneric}, {200, kMarkerGeneric}, {300, kMarkerGeneric}});
  EXPECT_TRUE(list.SelectMarker(list.At(0), false));
  // The result says whether the selection changed, so selecting the same marker again gives false.
  EXPECT_FALSE(list.SelectMarker(list.At(0), false));
  // True as the second argument drops the rest of the selection, which is why this marker is the
  // only one selected afterwards.
  EXPECT_TRUE(list.SelectMarker(list.At(1), true));
  EXPECT_EQ(list.GetSingleSelected(), list.At(1));
  EXPECT_TRUE(list.SelectMarker(list.At(1), false, true)); // toggled off
  EXPECT_FALSE(list.HasSelection());
  // The extra 50 lets the marker at 300 in, past the end at 250. The one at 100 stays out,
  // although it is just as far from the start.
  EXPECT_TRUE(list.SelectInRange(TFrameRange(150, 250), 50));
  EXPECT_EQ(list.SelectedList(), (std::vector<TMarker*>{list.At(1), list.At(2)}));
  // Two are selected, so there is no single one to return, while GetFirstSelected still gives the
  // earlier.
  EXPECT_EQ(list.GetSingleSelected(), nullptr);
  EXPECT_EQ(list.GetFirstSelected(), list.At(1));
  list.InvertSelection();
  EXPECT_EQ(list.GetSingleSelected(), list.At(0));
  EXPECT_TRUE(list.ClearSelection());
  EXPECT_FALSE(list.ClearSelection());
  // The two positions may come in either order, and markers on both of them are included.
  EXPECT_TRUE(list.SelectBetween(300, 200));
  EXPECT_EQ(list.SelectedList().size(), 2u);
}

TEST(MarkerSequence, InsertionAndRemoval)
{
  TFakeDocument document;
  TMarkerSequence list = Build({{100, kMarkerGeneric}, {200, kMarkerGeneric}});

  // Region markers after the last region marker.
  EXPECT_FALSE(list.InsertRegionMarker(Make(50, kMarkerRegionEnd)));
  EXPECT_TRUE(list.InsertRegionMarker(Make(300, kMarkerRegionStart, "a")));
  EXPECT_TRUE(list.InsertRegionMarker(Make(350, kMarkerRegionStart, "b"), QStringLiteral("renamed")));
  // The second start takes the place of the one still open at 300, so the count stays at 3 and the
  // region closed below begins at 350.
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(2)->GetName(), "renamed");
  EXPECT_TRUE(list.InsertRegionMarker(Make(400, kMarkerRegionEnd)));
  EXPECT_EQ(list.Regions(), (std::vector<TFrameRange>{{350, 399}}));

  // Moving a locked marker is refused with its reason; nothing moves.
  list.At(0)->SetFlag(kMarkerLocked, true);
  const frame_t lockedAt = list.At(0)->GetPosition();
  const TStatus locked = list.MoveMarker(&document, list.At(0), 500);
  ASSERT_FALSE(locked.IsOk());
  EXPECT_EQ(locked.Error().text, "To move this marker, you must first unlock it.");
  EXPECT_EQ(list.At(0)->GetPosition(), lockedAt);
  // Held as a pointer because the move changes indexes: the marker goes from index 1 to index 0.
  // The target -5 is clamped to 0.
  TMarker* second = list.At(1);
  EXPECT_TRUE(list.MoveMarker(&document, second, -5).IsOk());
  EXPECT_EQ(list.At(0), second);
  EXPECT_EQ(second->GetPosition(), 0);
  EXPECT_TRUE(list.IsChanged());

  // A copy is a new marker.
  EXPECT_TRUE(list.CopyMarker(&document, second, 1000));
  EXPECT_NE(list.At(list.Count() - 1)->GetUniqueId(), second->GetUniqueId());
  EXPECT_EQ(list.IndexOfId(second->GetUniqueId()), 0);

  // The second argument spares locked markers. The two deleted are those at 0 and 1000, so the
  // variable second must not be used from here on.
  EXPECT_EQ(list.DeleteMarkers(MarkerTypeBit(kMarkerGeneric), true), 2); // the locked one stays
  TFrameRange range(0, 360);
  // Now locked markers go too: the range up to 360 takes the one at 100 and the region start at
  // 350, and leaves the region end at 400 alone.
  EXPECT_EQ(list.DeleteMarkers(-1, false, &range), 2);
  EXPECT_TRUE(list.Regions().empty());

  EXPECT_TRUE(list.RemoveMarker(&document, list.At(0)));
  EXPECT_FALSE(list.RemoveMarker(&document, nullptr));

  TMarkerSequence other = Build({{5, kMarkerGeneric}, {1, kMarkerGeneric}});
  list.AbsorbMarkers(other);
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_EQ(list.At(0)->GetPosition(), 1);
}

TEST(MarkerSequence, CopiesAreDeepAndSelfAssignmentIsSafe)
{
  TMarkerSequence list = Build({{100, kMarkerLoopStart}, {200, kMarkerLoopEnd}});
  list.SetModified(true);
  TMarkerSequence copy(list);
  // A copy keeps the ids and ranges but starts unmodified. CopyMarker differs here, as it gives
  // the new marker an id of its own.
  EXPECT_FALSE(copy.IsModified());
  EXPECT_NE(copy.At(0), list.At(0));
  EXPECT_EQ(copy.At(0)->GetUniqueId(), list.At(0)->GetUniqueId());
  EXPECT_EQ(copy.GetLoopCount(), 1);
  TMarkerSequence& self = list;
  // An assignment that emptied the target before copying would lose both markers here.
  list = self;
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.IsSameAs(copy));

  TFakeDocument document;
  copy.UpdateModifiedFlag(&document);
  EXPECT_TRUE(copy.IsModified()); // nothing saved
  document.saved = &list;
  copy.UpdateModifiedFlag(&document);
  EXPECT_FALSE(copy.IsModified());
  copy.At(0)->SetName(QStringLiteral("x"));
  // The second argument decides whether a changed name counts as a difference.
  EXPECT_FALSE(copy.IsSameAs(list, true));
  EXPECT_TRUE(copy.IsSameAs(list, false));

  EXPECT_FALSE(list.ShowMarkerType(kMarkerLoopEnd));
  list.SetVisibleTypes(0);
  EXPECT_TRUE(list.ShowMarkerType(kMarkerLoopEnd));
  // Showing one type of a pair shows the whole group: asking for the loop end brings in the loop
  // start as well.
  EXPECT_EQ(list.GetVisibleTypes(), kLoopMarkersMask);
}

namespace {
// A CD track record as the CD code would store it.
void WriteCdSection(TTaggedOutputStream& out)
{
  TTaggedSectionScope cd(out, "cdt");
  out.SetValue(QStringLiteral("ISRC123"), "isrc");
  out.SetValue(7, "num");
}
} // namespace

TEST(MarkerSequence, StoredFormRoundTripKeepsUnreadCdData)
{
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    // A stream as the CD code writes it: a marker with a CD section.
    TTaggedOutputStream original(mode, "Markers");
    {
      // The sections nest as the list, entry 0 and its CD section. The enclosing block destroys
      // the scope objects before the bytes are taken from the stream.
      TTaggedSectionScope list(original, "mk");
      original.SetValue(1, "Siz");
      original.SetValue(0x1F, "vi");
      TTaggedSectionScope e(original, "E", 0);
      original.SetValue(qlonglong(44100), "pos");
      original.SetValue(QStringLiteral("Track 1"), "nam");
      original.SetValue(int(kMarkerCdTrackStart), "typ");
      original.SetValue(int(kMarkerLocked), "fla");
      WriteCdSection(original);
    }
    TTaggedInputStream in(mode, original.GetAsByteArray());
    TMarkerSequence read;
    ASSERT_TRUE(read.Read(in, "mk"));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetVisibleTypes(), 0x1F);
    ASSERT_NE(read.At(0)->GetCdTrackInfo(), nullptr);
    // The bracket marks a track start and is added for display; the stored name is just "Track 1".
    EXPECT_EQ(read.At(0)->DisplayName(), "[Track 1");

    // Add markers that are not saved, then write and read back.
    read.Append(Make(10, kMarkerTemporary));
    read.Append(std::make_unique<TMarker>(QStringLiteral("n"), QStringLiteral("c"), 20, kMarkerGeneric,
                                          kMarkerAddedLast | kMarkerSelected, 5));
    read.Append(std::make_unique<TMarker>(QString(), QString(), 30, kMarkerGeneric, kMarkerNeverSaved));
    read.Sort();
    TTaggedOutputStream out(mode, "Markers");
    read.Write(out, "mk");
    TTaggedInputStream again(mode, out.GetAsByteArray());
    TMarkerSequence back;
    ASSERT_TRUE(back.Read(again, "mk"));
    ASSERT_EQ(back.Count(), 2);
    // Compared as a whole, so this also proves that kMarkerAddedLast was dropped on the way.
    EXPECT_EQ(back.At(0)->GetFlags(), kMarkerSelected);
    EXPECT_EQ(back.At(0)->GetExtra(), 5);
    EXPECT_EQ(back.At(0)->GetComment(), "c");
    EXPECT_EQ(back.At(1)->GetPosition(), 44100);
    EXPECT_TRUE(back.At(1)->IsLocked());

    // The CD section went out exactly as it came in.
    TTaggedInputStream check(mode, out.GetAsByteArray());
    ASSERT_TRUE(check.MoveDown("mk"));
    // Entries are numbered by what was written, not by list index: the CD marker was at index 3 in
    // the list but is entry 1 in the stream.
    ASSERT_TRUE(check.MoveDown("E", 1));
    ASSERT_TRUE(check.MoveDown("cdt"));
    EXPECT_EQ(check.GetValue(QString(), "isrc"), "ISRC123");
    EXPECT_EQ(check.GetValue(0, "num"), 7);

    TMarkerSequence untouched = Build({{1, kMarkerGeneric}});
    // A missing section makes Read fail before it touches the list, so the marker already there
    // survives.
    EXPECT_FALSE(untouched.Read(again, "missing"));
    EXPECT_EQ(untouched.Count(), 1);
  }
}
