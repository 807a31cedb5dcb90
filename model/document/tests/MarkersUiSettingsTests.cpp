/*
 * Checks that marker settings read from a tagged stream are written back with the same values,
 * starting from the defaults that the fixture sets up by reading an empty stream.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/EMarkerType.h"
#include "model/document/tests/MarkerTestSupport.h"

#include <gtest/gtest.h>

using namespace MarkerTestSupport;

TEST_F(MarkersUiTest, AFirstStartHasItsDefaultsAndUnusedValuesAreWrittenBack)
{
  EXPECT_EQ(DefaultMarkerName(kMarkerLoopStart), "Marker");
  EXPECT_EQ(DefaultMarkerName(kMarkerCorrectionEnd), "Marker");
  EXPECT_FALSE(MarkersUiSettings().autoMarkerName);
  EXPECT_TRUE(MarkersUiSettings().toggleStartEnd);
  EXPECT_EQ(MarkersUiSettings().lastMarkerType, 0);

  TTaggedOutputStream stored(TTaggedStream::kBinaryMode, "General");
  stored.SetValue(3, "textFormatForMarkerExport");
  stored.SetValue(false, "exportMarkerComment");
  stored.SetValue(7, "regionStart");
  stored.SetValue(QString("Take %t%"), "DefMarkerName", kMarkerRegionStart);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, stored.GetAsByteArray());
  ReadMarkersUiSettings(in);
  EXPECT_EQ(DefaultMarkerName(kMarkerRegionStart), "Take %t%") << "variables stay as typed";

  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "General");
  WriteMarkersUiSettings(out);
  // The written settings are read through a plain stream and not through the settings object, so
  // the stored keys themselves are tested.
  TTaggedInputStream back(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // The fallback given to each call differs from the expected value, so a key that was not written
  // would fail: 0 instead of 3, true instead of false.
  EXPECT_EQ(back.GetValue(0, "textFormatForMarkerExport"), 3);
  EXPECT_FALSE(back.GetValue(true, "exportMarkerComment"));
  EXPECT_EQ(back.GetValue(0, "regionStart"), 7);
  EXPECT_EQ(back.GetValue(QString(), "DefMarkerName", kMarkerRegionStart), "Take %t%");
  EXPECT_EQ(back.GetValue(QString(), "DefMarkerName", kMarkerGeneric), "Marker");
}
