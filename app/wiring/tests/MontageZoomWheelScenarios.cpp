// The montage view's zoom wheels and small buttons as a user meets them: a
// montage of a stereo tone on four tracks, the first two a mid/side pair
// (their clips in the mid/side colours, the mid showing the tone, the side
// of equal channels silence); the horizontal wheel dragged and double
// clicked, the zoom commands stepping it, the vertical wheel turned and
// reset, a remote controller zooming and scrolling, the track buttons
// showing one track and more, and a clip fitted into the width.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace TRunningProgram;

namespace {

void Turn(QtThumbWheel& wheel, QPoint from, QPoint to)
{
  QTest::mousePress(&wheel, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, to, wheel.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&wheel, &move);
  QTest::mouseRelease(&wheel, Qt::LeftButton, Qt::NoModifier, to);
  SettleEvents();
}

// The most pixels of the colour in a column of the row, over twenty columns
// from x.
int Ink(const QImage& image, const QRect& row, int x, QRgb colour)
{
  int most = 0;
  for (int column = x; column < x + 20; ++column) {
    int ink = 0;
    for (int y = row.top() + 1; y < row.bottom(); ++y)
      ink += image.pixel(column, y) == colour;
    most = std::max(most, ink);
  }
  return most;
}

} // namespace

TEST(MontageZoomWheels, TheWheelsZoomTimeAndLevelAndAMidSidePairShowsItsMidAndSide)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-wheels");
  // A tone the same in both channels: its mid is the tone, its side silence.
  ASSERT_TRUE(MakeToneFile(folder + "/mono.wav", 1, "-b 16 -e signed-integer", 20.0));
  QProcess sox;
  sox.start("sox", {folder + "/mono.wav", folder + "/tone.wav", "channels", "2"});
  ASSERT_TRUE(sox.waitForFinished(30000) && sox.exitCode() == 0);
  TWave* tone = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(tone);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  while (montage->GetTrackCount() < 4)
    montage->CreateTrack(montage->GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                         true);
  // The pair a montage file brings: its left channel's clip on the mid
  // track, its right channel's on the side track.
  montage->GetTrack(0)->SetPairLink(TAudioTrack::kMidOfPair);
  montage->GetTrack(1)->SetPairLink(TAudioTrack::kSideOfPair);
  const frame_t second = montage->GetSampleRate();
  const auto add = [&](frame_t start, frame_t length, int track, TChannelSet channels) {
    return montage->CreateClip(start, TMediaReference(&tone->Media(), nullptr), QStringLiteral("Tone"),
                               channels, TFrameRange(0, length - 1), track, true, true);
  };
  TClip* mid = add(0, 12 * second, 0, TChannelSet(1, 1));
  ASSERT_TRUE(mid);
  mid->SetColor(5);
  ASSERT_TRUE(add(0, 12 * second, 1, TChannelSet(1, 2)));
  TClip* coloured = add(2 * second, 10 * second, 2, TChannelSet(2, 3));
  ASSERT_TRUE(coloured);
  coloured->SetColor(5);
  TClip* last = add(8 * second, 6 * second, 3, TChannelSet(2, 3));
  ASSERT_TRUE(last);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  area.ShowWhole(true);
  SettleEvents();
  ASSERT_EQ(view->GetTrackLayout().rows.size(), 4u);
  QImage shown = area.grab().toImage();
  const auto& rows = view->GetTrackLayout().rows;
  const int x = int(area.FrameToX(3 * second));
  // The pair's waveforms in the mid/side colours, which come before the
  // colour its clip was given: the mid shows the tone, the side of equal
  // channels is silent; the plain clip of that colour draws in its own.
  const QRgb midSide = MontageColorSet().schemes[TMontageViewOptions::kMidSideScheme].lanes[0].wave.nor.rgb();
  const int midInk = Ink(shown, rows[0].rect, x, midSide);
  EXPECT_GT(midInk, rows[0].rect.height() / 4);
  EXPECT_LT(Ink(shown, rows[1].rect, x, midSide), midInk / 4);
  EXPECT_EQ(Ink(shown, rows[2].rect, x, midSide), 0);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(view->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-wheels.png"));

  // The horizontal wheel: sixty pixels to the right are two doublings in.
  QtThumbWheel* horizontal = view->findChild<QtThumbWheel*>(QStringLiteral("m_horzZoom"));
  QtThumbWheel* vertical = view->findChild<QtThumbWheel*>(QStringLiteral("m_vertZoom"));
  ASSERT_TRUE(horizontal && vertical);
  ASSERT_TRUE(horizontal->isVisible() && vertical->isVisible());
  ASSERT_GE(horizontal->width(), 64);
  const double whole = area.GetZoom().m_samplesPerPixel;
  const int y = horizontal->height() / 2;
  Turn(*horizontal, QPoint(2, y), QPoint(62, y));
  EXPECT_NEAR(area.GetZoom().m_samplesPerPixel, whole / 4, whole / 16);
  const double turned = area.GetZoom().m_samplesPerPixel;
  // The zoom commands step the wheel a page, always to a new zoom.
  ASSERT_TRUE(Commands().TriggerAction("ActZoomInAudio"));
  SettleEvents();
  EXPECT_LT(area.GetZoom().m_samplesPerPixel, turned);
  EXPECT_GT(area.GetZoom().m_samplesPerPixel, turned / 2);
  // A double click shows the whole extent again.
  QTest::mouseDClick(horizontal, Qt::LeftButton, Qt::NoModifier, QPoint(30, y));
  SettleEvents();
  EXPECT_LE(horizontal->value(), 1); // the whole extent in whole samples a pixel
  EXPECT_GE(area.GetZoom().m_samplesPerPixel, turned * 4);

  // The vertical wheel: ten pixels up are two doublings of the level.
  const int vx = vertical->width() / 2;
  Turn(*vertical, QPoint(vx, 60), QPoint(vx, 50));
  EXPECT_FLOAT_EQ(view->GetVerticalZoom(), 4.0f);
  EXPECT_TRUE(view->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-wheels-level.png"));
  TAction* reset = Commands().Find("ActZoomResetVertical");
  ASSERT_TRUE(reset);
  EXPECT_TRUE(reset->isEnabled()) << "the level can be reset once the wheel turned";
  ASSERT_TRUE(Commands().TriggerAction("ActZoomResetVertical"));
  SettleEvents();
  EXPECT_FLOAT_EQ(view->GetVerticalZoom(), 1.0f);
  EXPECT_EQ(vertical->value(), 0);
  EXPECT_FALSE(reset->isEnabled()) << "nothing to reset";

  // A remote controller zooms in, then scrolls a page on.
  MainWindow().ControllerMove("ZoomTimeLine", 2, 2);
  SettleEvents();
  EXPECT_LT(area.GetZoom().m_samplesPerPixel, whole / 4);
  const frame_t before = area.FirstVisibleFrame();
  MainWindow().ControllerMove("ScrollTime", 2, 1);
  SettleEvents();
  EXPECT_NEAR(double(area.FirstVisibleFrame() - before), double(area.GetZoom().PixelToSample(area.width())),
              area.GetZoom().m_samplesPerPixel + 1);
  MainWindow().ControllerMove("ZoomLevel", 2, 1);
  SettleEvents();
  EXPECT_GT(view->GetVerticalZoom(), 1.0f);

  // The track buttons: the focused track alone, then one more.
  montage->SetFocusedTrack(2);
  SettleEvents();
  auto* only = view->findChild<QToolButton*>(QStringLiteral("m_viewTrackOnly"));
  auto* more = view->findChild<QToolButton*>(QStringLiteral("m_zoomTrackOut"));
  ASSERT_TRUE(only && more && only->isEnabled());
  only->click();
  SettleEvents();
  ASSERT_EQ(view->GetTrackLayout().rows.size(), 1u);
  EXPECT_EQ(view->GetTrackLayout().rows[0].track, 2);
  EXPECT_FALSE(only->isEnabled()) << "the focused track is already shown alone";
  more->click();
  SettleEvents();
  EXPECT_EQ(view->GetTrackLayout().rows.size(), 2u);
  // The selected clip fitted into the width, with 4 % on each side.
  montage->Selection().SelectClip(last, true, false, false);
  auto* fit = view->findChild<QToolButton*>(QStringLiteral("m_viewClipCentered0"));
  ASSERT_TRUE(fit);
  fit->click();
  SettleEvents();
  const TFrameRange visible = area.VisibleFrameRange();
  EXPECT_LE(visible.first, last->GetClipStart());
  EXPECT_GE(visible.last, last->GetClipEnd());
  EXPECT_LT(visible.last - visible.first, 2 * last->GetLength());
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}
