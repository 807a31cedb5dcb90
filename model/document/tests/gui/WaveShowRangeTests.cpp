// Showing a range of a document selects it and asks the current view to
// zoom or scroll, as the caller wants.
#include "framework/appkit/TFilePlacement.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/tests/gui/TestWaveView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(WaveShowRange, ShowingARangeSelectsAndAsksTheViewToZoom)
{
  TWave wave{TSamplePattern(0, 2, false, 44100), false, "Take"};
  for (TVirtualWave& channel : wave.GetChannels())
    channel.AppendSilence(1000);
  auto* view = new TWaveView(&wave);
  QSignalSpy zoomed(&wave.ViewRequests(), &TWaveViewRequests::SignalZoomToRangeRequested);
  QSignalSpy factors(&wave.ViewRequests(), &TWaveViewRequests::SignalZoomFactorRequested);
  QSignalSpy shown(&wave.ViewRequests(), &TWaveViewRequests::SignalPositionVisibleRequested);

  // No range on the whole file: the cursor goes to 0, nothing is selected.
  wave.SetCursorPosition(300, false);
  TWaveProcessRules::ShowRangeInView(wave, nullptr, -1, false, TFilePlacement(), 0);
  EXPECT_EQ(wave.GetCursor(), 0);
  EXPECT_FALSE(wave.HasSelection());
  EXPECT_EQ(zoomed.count(), 0);

  // A range is selected and zoomed to with a tenth of its length around it.
  const TFrameRange range(100, 199);
  TWaveProcessRules::ShowRangeInView(wave, &range, -1, false, TFilePlacement(), 0);
  EXPECT_EQ(wave.GetSelection(), range);
  ASSERT_EQ(zoomed.count(), 1);
  EXPECT_EQ(zoomed.at(0).at(0).value<frame_t>(), 90);
  EXPECT_EQ(zoomed.at(0).at(1).value<frame_t>(), 209);
  EXPECT_EQ(zoomed.at(0).at(2).toInt(), 100);

  // With a cursor position and no zoom factor: no zoom, no scroll.
  wave.ClearSelection(false, false);
  TWaveProcessRules::ShowRangeInView(wave, &range, 150, false, TFilePlacement(), 0);
  EXPECT_EQ(wave.GetSelection(), range);
  EXPECT_EQ(zoomed.count(), 1);
  EXPECT_EQ(wave.GetCursor(), 150);
  EXPECT_EQ(shown.count(), 0);

  // A zoom factor is taken, then the cursor position is brought into view.
  TWaveProcessRules::ShowRangeInView(wave, &range, 160, false, TFilePlacement(), 2.5);
  ASSERT_EQ(factors.count(), 1);
  EXPECT_EQ(factors.at(0).at(0).toDouble(), 2.5);
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.at(0).at(0).value<frame_t>(), 160);
  EXPECT_TRUE(shown.at(0).at(1).toBool());
  delete view;
}
