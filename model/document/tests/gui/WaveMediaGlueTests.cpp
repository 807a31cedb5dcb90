/*
 * Checks what reaches a document's view through the notify functions, using a view that records
 * the code and range of each update. It then checks that the raw selection setter emits no signal
 * and that the document's media object answers for the document itself.
 */
#include "model/document/TWave.h"
#include "model/document/WaveViewNotices.h"
#include "model/document/tests/gui/TestWaveView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Records what the document tells its views.
class TRecordingView : public TWaveView
{
public:
  using TWaveView::TWaveView;
  void OnUpdate(int code, qint64 first, qint64 last, bool flag) override
  {
    codes.push_back(code);
    ranges.push_back({first, last});
    // The base class still handles the update, so the recording view behaves like an ordinary one.
    TWaveView::OnUpdate(code, first, last, flag);
  }
  std::vector<int> codes;
  std::vector<TFrameRange> ranges;
};

} // namespace

TEST(WaveMediaGlue, TheViewsAreToldWhatChanged)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  for (TVirtualWave& channel : wave.GetChannels())
    channel.AppendSilence(1000);
  auto* view = new TRecordingView(&wave);
  NotifyWaveViewsAll(wave, false);
  NotifyWaveViewsAll(wave, true);
  NotifyWaveViewsRange(wave, -1, 40);
  NotifyWaveViewsRange(wave, 10, 40);
  NotifyWaveViewsValue(wave, 77);
  // Codes in call order: the flag of the first two calls picks 1003 or 1004, a range starting at
  // -1 gives 1006 where one starting at 10 gives 1005, and a single value gives 1009.
  EXPECT_EQ(view->codes, (std::vector<int>{1003, 1004, 1006, 1005, 1009}));
  EXPECT_EQ(view->ranges[3], TFrameRange(10, 40));
  // A single value travels in the place of the range's first frame.
  EXPECT_EQ(view->ranges[4].first, 77);

  QSignalSpy selection(&wave, &TAudioObject::SignalUpdatedSelectedRange);
  wave.SetSelectionRaw(5, 9);
  EXPECT_EQ(wave.GetSelection(), TFrameRange(5, 9));
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(wave.Media().GetMediaObject(), &wave);
  EXPECT_EQ(wave.Media().GetUniqueId(), wave.GetIdBytes());
  EXPECT_TRUE(wave.Media().IsUntitled());
  delete view;
}
