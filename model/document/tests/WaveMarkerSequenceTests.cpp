/*
 * Drives AddCdTrackMarkers on a silent document and compares the whole marker list as text. A
 * frame range includes its last frame, while the end marker stands on the frame after it. The
 * tests cover an empty list, a track that begins where another ends, a refused range and a range
 * whose markers already exist.
 */
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

namespace {

struct TCdFixture : ::testing::Test
{
  TCdFixture()
  {
    // The member wave is built before this body runs, although it is declared at the end of the
    // struct. The 10000 frames leave room for the ranges used below.
    for (TVirtualWave& channel : wave.GetChannels())
      channel.AppendSilence(10000);
  }
  // The cast is not checked at run time; it relies on the document's sequence being a
  // TWaveMarkerSequence.
  TWaveMarkerSequence& Markers() { return static_cast<TWaveMarkerSequence&>(*wave.GetMarkerSequence()); }
  void Add(frame_t position, qint32 type, qint32 flags = 0)
  {
    Markers().InsertSorted(std::make_unique<TMarker>("", "", position, type, flags));
  }
  // "type@position/flags" of every marker, in order.
  std::vector<std::string> List()
  {
    std::vector<std::string> list;
    for (int i = 0; i < Markers().Count(); ++i) {
      const TMarker* m = Markers().At(i);
      list.push_back(std::to_string(m->GetType()) + "@" + std::to_string(m->GetPosition()) + "/" +
                     std::to_string(m->GetFlags()));
    }
    return list;
  }
  TWave wave{TSamplePattern(0, 2, false, 44100), false, "Take"};
};

using TList = std::vector<std::string>;

} // namespace

TEST_F(TCdFixture, ATrackOnAnEmptyListGetsAStartAndAMarkedEnd)
{
  TFrameRange range(1000, 1999);
  // The value matches the list index of the marker at the range's first frame: 0 here, 1 in the
  // splice test, where another track start comes first.
  EXPECT_EQ(Markers().AddCdTrackMarkers(&wave, range, "Track", "End", true).Value(), 0);
  EXPECT_EQ(List(), (TList{"2@1000/0", "3@2000/4"}));
  EXPECT_EQ(range, TFrameRange(1000, 1999));
  EXPECT_TRUE(Markers().IsModified());
  EXPECT_EQ(wave.GetSelection(), TFrameRange(1000, 1999));
  // Channels are bits, so 3 selects both channels of the stereo document.
  EXPECT_EQ(wave.GetSelectedChannels(), 3u);
  EXPECT_EQ(Markers().At(0)->GetName(), "Track");
  EXPECT_EQ(Markers().At(1)->GetName(), "End");
}

TEST_F(TCdFixture, AnEndAtTheStartBecomesASplice)
{
  Add(0, kMarkerCdTrackStart);
  Add(1000, kMarkerCdTrackEnd, 0);
  // Frame 1000 already holds an end marker. One splice replaces it rather than an end and a start
  // on the same frame.
  TFrameRange range(1000, 1999);
  EXPECT_EQ(Markers().AddCdTrackMarkers(&wave, range, "", "", false).Value(), 1);
  EXPECT_EQ(List(), (TList{"2@0/0", "4@1000/4", "3@2000/4"}));
}

TEST_F(TCdFixture, ARefusedRangeChangesNothingAndExistingMarkersAreReadBack)
{
  Add(1000, kMarkerCdTrackStart);
  Add(1500, kMarkerCdTrackEnd);
  // The end marker at 1500 lies inside 1200 to 2999.
  TFrameRange inside(1200, 2999);
  const TResult<qint32> refused = Markers().AddCdTrackMarkers(&wave, inside, "", "", false);
  ASSERT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.Error().text,
            "The audio range contains a start or end CD track marker. This is not allowed.");
  EXPECT_EQ(List(), (TList{"2@1000/0", "3@1500/0"}));
  EXPECT_EQ(inside, TFrameRange(1200, 2999));

  // Cleared here so that the check below sees the effect of the next call alone.
  Markers().SetModified(false);
  // The last frame 1499 puts the end at 1500, just where the existing marker stands.
  TFrameRange same(1000, 1499);
  EXPECT_EQ(Markers().AddCdTrackMarkers(&wave, same, "", "", false).Value(), 0);
  EXPECT_EQ(List(), (TList{"2@1000/0", "3@1500/0"}));
  EXPECT_FALSE(Markers().IsModified()) << "nothing changed, nothing repaired";
  EXPECT_EQ(same, TFrameRange(1000, 1499));
}
