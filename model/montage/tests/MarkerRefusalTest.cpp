// A new marker of a montage may not stand where one of its own type stands:
// the montage refuses it with the reason its marker dialog shows, records
// no step and keeps the selection. Any other type shares the position, its
// partner too: adjacent regions share an edge.
#include "model/audio/EMarkerType.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

namespace {

struct TMarkerCase
{
  const char* name;
  qint32 standing;
  qint32 added;
  bool refused;
};

} // namespace

TEST(MarkerRefusal, ASecondMarkerOfItsTypeAtOnePositionIsRefusedWithTheReason)
{
  const TMarkerCase cases[] = {
      {"the same type", kMarkerGeneric, kMarkerGeneric, true},
      {"a second CD track start", kMarkerCdTrackStart, kMarkerCdTrackStart, true},
      {"a region start on the end of the region before", kMarkerRegionEnd, kMarkerRegionStart, false},
      {"a region start beside a loop start", kMarkerLoopStart, kMarkerRegionStart, false},
      {"a generic marker beside a CD track start", kMarkerCdTrackStart, kMarkerGeneric, false},
  };
  for (const TMarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Markers"));
    TAudioObject& document = montage;
    const TResult<TMarker*> standing = document.CreateMarker(c.standing, QStringLiteral("first"), 4410);
    ASSERT_TRUE(standing);
    const int steps = montage.GetNumUndoableOperations();
    const TResult<TMarker*> added = document.CreateMarker(c.added, QStringLiteral("second"), 4410);
    if (!c.refused) {
      ASSERT_TRUE(added);
      EXPECT_EQ(montage.GetMarkerSequence()->Count(), 2);
      continue;
    }
    ASSERT_FALSE(added);
    const QString reason = added.Error().text;
    EXPECT_TRUE(reason.contains(MarkerTypeName(c.added)) && reason.contains(MarkerTypeName(c.standing)))
        << qPrintable(reason);
    EXPECT_EQ(montage.GetMarkerSequence()->Count(), 1);
    EXPECT_EQ(montage.GetNumUndoableOperations(), steps) << "no step for a refused marker";
    EXPECT_TRUE(standing.Value()->IsSelected()) << "the selection stays as it was";
  }
}
