/*
 * Checks the magnet array that pulls a dragged edge or marker to nearby positions in the wave
 * view. The fixture puts a fake scene under the array and sets the preferences; its tests let
 * Refresh rebuild the five fixed magnets, put in their own with Add, and then look at the list or
 * ask for the nearest magnet to a column. Refresh has to follow a change of the scene, because the
 * magnets hold positions and rectangles worked out from it. A preference change needs no Refresh.
 */
#include "gui/waveview/TWaveMagnetArray.h"
#include "gui/waveview/tests/FakeMagnetScene.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveHookAnswers.h"

#include <gtest/gtest.h>

namespace {

class MagnetTest : public testing::Test
{
protected:
  // Lookups depend on the switch and the mask, so both get known values before each body. A test
  // that needs others calls Prefs again, and the next lookup uses them.
  void SetUp() override { Prefs(true, 2334); }
  void Prefs(bool on, int mask)
  {
    preferences.values.useWaveUserMagnets = on;
    preferences.values.magnetMask = mask;
  }
  // The magnet preferences as the user set them.
  TTestWaveEditorPreferences preferences;
  // QRect takes its corners inclusively, so Line(60) covers columns 60 and 61 and rows 20 to 220.
  QRect Line(int x) const { return QRect(QPoint(x, 20), QPoint(x + 1, 220)); }
  // Null means that nothing attracts. The result is new for each call, so a hit from an earlier
  // lookup can't be mistaken for this one.
  const TWaveMagnet* Nearest(int dragged, int column, const void* excluded = nullptr, int channel = -1)
  {
    TWaveMagnetArray::TResult result;
    magnets.FindNearest(0, result, dragged, column, excluded, channel, -1);
    return result.magnet;
  }

  TFakeMagnetScene scene; // 10 samples a column, [v0, v0 + 999] shown
  // Must stay below the scene: members are built in the order of declaration, and the array takes
  // the scene in its constructor.
  TWaveMagnetArray magnets{scene};
};

} // namespace

TEST_F(MagnetTest, RefreshPlacesTheFixedMagnetsAndDropsAddedOnes)
{
  magnets.Add(TAbstractMagnetArray::kMarker, 700, Line(70), this, -1);
  magnets.Add(TAbstractMagnetArray::kTimeTick, 800, Line(80), nullptr, -1);
  // Not zero, so that the check for 0 below proves the reset.
  magnets.m_filledKinds = 3;
  magnets.Refresh(-1, false, nullptr);
  // Has to be a reference to the array's own list, because the checks after the later Refresh
  // calls read the new values through it.
  const auto& m = magnets.Magnets();
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].kind, 256);
  EXPECT_EQ(m[0].position, 0);
  EXPECT_EQ(m[0].rect, QRect(QPoint(0, 0), QPoint(1, 220)));
  EXPECT_EQ(m[1].position, 100);
  EXPECT_EQ(m[1].rect.left(), 10);
  EXPECT_EQ(m[2].position, 200);
  EXPECT_EQ(m[3].position, 400); // after the last selected sample
  EXPECT_EQ(m[3].rect.left(), 40);
  EXPECT_EQ(m[4].position, -1); // the end is not visible
  EXPECT_EQ(magnets.m_filledKinds, 0);

  // Scrolled: no start-of-file magnet, the selection edges out of view,
  // the end visible.
  scene.v0 = 4100;
  // The view now starts at sample 4100, so the end at 5000 falls in column (5000 - 4100) / 10 =
  // 90, while the edges at 200 and 400 lie left of the view and get position -1.
  magnets.Refresh(-1, false, nullptr);
  EXPECT_EQ(m[0].position, -1);
  EXPECT_EQ(m[2].position, -1);
  EXPECT_EQ(m[3].position, -1);
  EXPECT_EQ(m[4].position, 5000);
  EXPECT_EQ(m[4].rect.left(), 90);
  scene.selEnd = scene.selStart - 1; // no selection
  // With the view back at sample 0, a left edge at 200 would be in sight, so scrolling no longer
  // explains its -1.
  scene.v0 = 0;
  magnets.Refresh(TAbstractMagnetArray::kLeftSelectionEdge, false, nullptr);
  EXPECT_EQ(m[2].position, -1);
  EXPECT_EQ(m[3].position, -1);
}

TEST_F(MagnetTest, RefreshOfOneOwnerKeepsTheOthersInOrder)
{
  // Only the addresses matter, as two distinct owners; the values are not read.
  int a, b;
  magnets.Add(TAbstractMagnetArray::kMarker, 1, Line(1), &a, -1);
  magnets.Add(TAbstractMagnetArray::kMarker, 2, Line(2), &b, -1);
  magnets.Add(TAbstractMagnetArray::kTimeTick, 3, Line(3), &a, -1);
  // Kind and owner must both match for a magnet to go: the marker of a is dropped, while the
  // marker of b and the tick of a stay, at 5 and 6 behind the fixed ones.
  magnets.Refresh(TAbstractMagnetArray::kMarker, true, &a);
  ASSERT_EQ(magnets.Magnets().size(), 7u);
  EXPECT_EQ(magnets.Magnets()[5].owner, &b);
  EXPECT_EQ(magnets.Magnets()[6].kind, TAbstractMagnetArray::kTimeTick);
}

TEST_F(MagnetTest, ReachMaskOwnerAndSwitch)
{
  magnets.Refresh(-1, false, nullptr);
  int marker;
  magnets.Add(TAbstractMagnetArray::kMarker, 600, Line(60), &marker, -1);
  magnets.Add(TAbstractMagnetArray::kTimeTick, 700, Line(70), nullptr, -1);
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kMarker, 64)->position, 600); // 4 px attracts
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kMarker, 65), nullptr);       // 5 px does not
  // The marker sits exactly on column 60, so only the excluded owner rules it out.
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kMarker, 60, &marker), nullptr);
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kMarker, 70), nullptr); // ticks are not in 2334
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kCursor, 10), nullptr); // the cursor's own magnet
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kCursor, 20)->kind, TAbstractMagnetArray::kLeftSelectionEdge);
  EXPECT_EQ(Nearest(12345, 20), nullptr); // an unknown dragged kind
  Prefs(true, -1);
  // A mask of -1 has all bits set, so the tick that gave null under 2334 now attracts.
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kMarker, 70)->kind, TAbstractMagnetArray::kTimeTick);
  Prefs(false, -1);
  // The switch overrides even a full mask.
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kMarker, 60), nullptr);
}

TEST_F(MagnetTest, DistanceFirstThenTheHigherKind)
{
  scene.length = 30; // the end of file sits in column 3
  scene.cursor = 10;
  scene.selStart = 20;
  // The selection end is inclusive, so the right edge's magnet goes one sample further, to 30, and
  // shares column 3 with the end of file and the marker.
  scene.selEnd = 29;
  magnets.Refresh(-1, false, nullptr);
  magnets.Add(TAbstractMagnetArray::kMarker, 30, Line(3), nullptr, -1);
  // Start (col 0), cursor (1), left edge (2), right edge and end (3),
  // marker (3): from column 3 the end of file wins over the right edge.
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kDrop, 3)->kind, TAbstractMagnetArray::kFileEnd);
  // Distances 1 and 3: the nearer wins whatever the kinds.
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kDrop, -1)->kind, TAbstractMagnetArray::kFileStart);
  // The cursor is hit at distance 0; the start and the left edge are each one column away.
  EXPECT_EQ(Nearest(TAbstractMagnetArray::kDrop, 1)->kind, TAbstractMagnetArray::kCursor);
}

// A magnet of the asked channel beats a nearer one of another. Channel 0 at column 60 gives 610,
// one column away, and not 600 at distance 0. Channel 5 has no magnet, so the nearest one comes
// back with exact false, and -1 names no channel and is not exact either.
TEST_F(MagnetTest, ChannelFilterDecidesExactness)
{
  magnets.Refresh(-1, false, nullptr);
  magnets.Add(TAbstractMagnetArray::kMarker, 600, Line(60), nullptr, 1);
  magnets.Add(TAbstractMagnetArray::kMarker, 610, Line(61), nullptr, 0);
  TWaveMagnetArray::TResult result;
  magnets.FindNearest(0, result, TAbstractMagnetArray::kMarker, 60, nullptr, 0, -1);
  EXPECT_TRUE(result.exact);
  EXPECT_EQ(result.magnet->position, 610);
  EXPECT_EQ(result.distance, 1);
  magnets.FindNearest(0, result, TAbstractMagnetArray::kMarker, 60, nullptr, 5, -1);
  EXPECT_FALSE(result.exact);
  EXPECT_EQ(result.magnet->position, 600);
  magnets.FindNearest(0, result, TAbstractMagnetArray::kMarker, 60, nullptr, -1, -1);
  EXPECT_FALSE(result.exact);
}

// The edge with the smaller distance decides, and second tells which one it was: 62 and 81 are 2
// and 1 columns from the markers at 60 and 80, so the second edge wins with 800.
TEST_F(MagnetTest, BetterOfTwoEdges)
{
  magnets.Refresh(-1, false, nullptr);
  magnets.Add(TAbstractMagnetArray::kMarker, 600, Line(60), nullptr, -1);
  magnets.Add(TAbstractMagnetArray::kMarker, 800, Line(80), nullptr, -1);
  int second = -1;
  const int edge = TAbstractMagnetArray::kLeftSelectionEdge;
  const int right = TAbstractMagnetArray::kRightSelectionEdge;
  EXPECT_EQ(magnets.FindMagnet(edge, 62, right, 81, nullptr, -1, -1, &second)->position, 800);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(magnets.FindMagnet(edge, 61, right, 82, nullptr, -1, -1, &second)->position, 600);
  EXPECT_EQ(second, 0);
  // A first kind of 0 takes that edge out: 61 is 1 column from its marker, yet the other edge wins
  // from 2 columns away.
  EXPECT_EQ(magnets.FindMagnet(0, 61, right, 82, nullptr, -1, -1, &second)->position, 800);
  EXPECT_EQ(magnets.FindMagnet(edge, 300, right, 300, nullptr, -1, -1, &second), nullptr);
}

TEST(TWaveMagnetArrayLabels, KindsHaveTheirTexts)
{
  EXPECT_EQ(TWaveMagnetArray::KindLabel(2048), QStringLiteral("End of file"));
  EXPECT_EQ(TWaveMagnetArray::KindLabel(1), QStringLiteral("Time"));
  // A kind without a text gives an empty string.
  EXPECT_TRUE(TWaveMagnetArray::KindLabel(4096).isEmpty());
}
