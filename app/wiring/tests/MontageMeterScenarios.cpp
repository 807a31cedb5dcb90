// A montage played as a user plays it, with its track headers' meters
// showing what each track plays and falling back after the stop; and a
// clip dragged while "Auto Replay While Editing" is on, which the transport
// bar follows as an edit of the clip. A screenshot shows the meters lit.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackHeaders.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

using namespace TRunningProgram;

namespace {

// A two-track montage with an 8-second tone on the first track, from 0.
TMontage* ToneOnTheFirstOfTwoTracks(const char* folderName)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder(folderName);
  // Failures are reported by returning null, since gtest's ASSERT macros need a function that
  // returns void; the scenarios assert on the result.
  if (!MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 8.0))
    return nullptr;
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  TMontage* montage = wave ? NewMontage() : nullptr;
  if (!montage)
    return nullptr;
  // Each new track goes in at the index equal to the present count, so at the end. From one track
  // the loop runs once, with index 1.
  while (montage->GetTrackCount() < 2)
    montage->CreateTrack(montage->GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                         true);
  TChannelSet channels;
  channels.SetChannelCount(2);
  const frame_t second = montage->GetSampleRate();
  // Ranges include their last frame, hence the minus one: at 48000 frames a second the clip plays
  // 0 to 383999, which is 384000 frames.
  if (!montage->CreateClip(0, TMediaReference(&wave->Media(), nullptr), QStringLiteral("Tone"), channels,
                           TFrameRange(0, 8 * second - 1), 0, true, true))
    return nullptr;
  return montage;
}

} // namespace

TEST(MontageMeters, TheHeaderMetersShowWhatEachTrackPlaysAndFallBackAfterTheStop)
{
  TMontage* montage = ToneOnTheFirstOfTwoTracks("montage-meters");
  ASSERT_TRUE(montage);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  view->GetTrackArea()->SetVisibleRange(TFrameRange(0, 10 * montage->GetSampleRate() - 1));
  // Both tracks must have a row, because the header rectangles of both are used for the pixel
  // checks.
  view->GetTrackLayout().SetVisibleTracks(0, 2, -1);
  SettleEvents();
  TTrackHeaders& headers = *view->GetTrackHeaders();
  EXPECT_EQ(headers.MeterLevel(0), 0.0) << "silent before playback";

  montage->SetCursorPosition(0, true);
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return montage->IsPlaying(); }, 10)) << "the montage plays";
  // The tone peaks at -6 dB: the meter climbs near a half.
  EXPECT_TRUE(RunUntil([&] { return headers.MeterLevel(0) > 0.3; }, 10)) << headers.MeterLevel(0);
  // Read while the first meter is up, so it also shows that the levels are kept per track.
  EXPECT_EQ(headers.MeterLevel(1), 0.0) << "the empty track plays nothing";
  SettleEvents();
  // Painted at once, so that the grab shows the headers with the levels of this moment.
  headers.repaint();
  const QImage shown = headers.grab().toImage();
  const QRect first = headers.HeaderRect(0);
  const QRect second = headers.HeaderRect(1);
  // QRect's right() is the last column inside: a header 200 pixels wide from 0 gives 199, so
  // column 195. The pixels are taken one above the header's bottom row, where the meter is lit
  // even at a low level.
  const int meterX = first.right() - 4;
  EXPECT_EQ(shown.pixelColor(meterX, first.bottom() - 1), QColor(60, 200, 80)) << "the first meter is lit";
  EXPECT_NE(shown.pixelColor(meterX, second.bottom() - 1), QColor(60, 200, 80)) << "the second is not";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-header-meters.png"));

  ASSERT_TRUE(Commands().TriggerAction("ActStop"));
  ASSERT_TRUE(RunUntil([&] { return !montage->IsPlaying(); }, 10));
  // A wait of its own, because the meter takes time to fall after playback has ended. It must come
  // down to exactly zero.
  EXPECT_TRUE(RunUntil([&] { return headers.MeterLevel(0) == 0.0; }, 10))
      << "the meter falls back by itself: " << headers.MeterLevel(0);
  CloseMontageWithoutSaving();
}

TEST(MontageMeters, AClipDraggedWithAutoReplayOnIsAnEditTheTransportFollows)
{
  TMontage* montage = ToneOnTheFirstOfTwoTracks("montage-replay");
  ASSERT_TRUE(montage);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  const frame_t second = montage->GetSampleRate();
  // The 8-second clip leaves 4 seconds free on its right, room for the drag.
  area.SetVisibleRange(TFrameRange(0, 12 * second - 1));
  view->GetTrackLayout().SetVisibleTracks(0, 2, -1);
  // The rows and columns read below must belong to the new range, so the layout is redone before
  // the press point is worked out.
  area.SetNeedsLayout();
  SettleEvents();
  auto* bar = qobject_cast<TTransportBar*>(MainWindow().TransportBar());
  ASSERT_TRUE(bar);
  // The option from the bar's menu entry, as the user turns it on.
  QAction* autoReplay = nullptr;
  for (QAction* action : bar->findChildren<QAction*>())
    if (action->text() == QStringLiteral("Auto Replay While Editing"))
      autoReplay = action;
  ASSERT_TRUE(autoReplay);
  // The entry is a switch: triggering it while the option is on would turn it off.
  if (!bar->CurrentOptions()->m_autoReplay)
    autoReplay->trigger();
  ASSERT_TRUE(bar->CurrentOptions()->m_autoReplay);
  TTransportState& transport = TTransportState::Of(*bar);

  const QRect& row = view->GetTrackLayout().rows.front().rect;
  // Two seconds into a clip that runs from 0 to 8, well away from both edges, so the press takes
  // hold of the clip to move it. A row 120 pixels high puts the point 32 below its top.
  const QPoint from(int(area.FrameToX(2 * second)), row.top() + row.height() / 4 + 2);
  QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, from);
  ASSERT_TRUE(transport.scope) << "the press begins an edit of the clip";
  EXPECT_EQ(transport.scope->rangeKinds, TReplayRanges(EReplayRange::kClip));
  EXPECT_EQ(transport.scope->anchorKinds, EReplayAnchor::kClipStart | EReplayAnchor::kClipEnd);
  EXPECT_EQ(transport.replayState, TTransportState::kReplayArmed) << "armed for a replay";
  // Ten moves of 10 pixels each, from 10 to 100 right of the press, as a hand would drag rather
  // than in one jump.
  for (int x = from.x() + 10; x <= from.x() + 100; x += 10) {
    // Qt gives a move no button of its own and reports the held one separately, so NoButton comes
    // first and LeftButton second; without the latter it would not be a drag.
    QMouseEvent move(QEvent::MouseMove, QPoint(x, from.y()), area.mapToGlobal(QPoint(x, from.y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&area, &move);
  }
  QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(from.x() + 100, from.y()));
  SettleEvents();
  EXPECT_FALSE(transport.scope) << "the release ends it";
  EXPECT_EQ(transport.replayState, TTransportState::kReplayIdle);
  // The clip began at frame 0 and was dragged to the right, so a start above 0 is enough; the
  // exact frame depends on the width of the view.
  EXPECT_GT(montage->Clips().At(0)->GetClipStart(), 0) << "the clip moved";
  EXPECT_EQ(montage->FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Move clips"));
  // The option is on since the check above, so this trigger switches it off before the montage is
  // closed.
  autoReplay->trigger();
  CloseMontageWithoutSaving();
}
