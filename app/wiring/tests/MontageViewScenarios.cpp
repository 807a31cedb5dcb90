// The montage view as a user meets it: a new montage from the New page
// filled with clips of two opened files on four tracks, shown in its view
// with waveforms, fades and a crossfade; zoomed with the zoom wheel and
// the Control wheel over the track area, scrolled with the time scroll bar,
// and shown with more and fewer tracks through the track zoom buttons; its
// ruler menu switches the ruler's unit and origin.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QAbstractButton>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using namespace TRunningProgram;

namespace {

// How many pixels of the row differ from its first pixel: a row with clips
// shows them.
int PaintedColumns(const QImage& image, int y)
{
  int painted = 0;
  for (int x = 1; x < image.width(); ++x)
    painted += image.pixel(x, y) != image.pixel(0, y);
  return painted;
}

} // namespace

TEST(MontageView, AMontageOfFourTracksIsShownZoomedScrolledAndWithMoreOrFewerTracks)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-view");
  ASSERT_TRUE(MakeToneFile(folder + "/a.wav", 2, "-b 16 -e signed-integer", 20.0));
  ASSERT_TRUE(MakeToneFile(folder + "/b.wav", 1, "-b 32 -e floating-point", 20.0));
  TWave* stereo = OpenFiles({folder + "/a.wav"});
  TWave* mono = OpenFiles({folder + "/b.wav"});
  ASSERT_TRUE(stereo && mono);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  while (montage->GetTrackCount() < 4)
    montage->CreateTrack(montage->GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                         true);
  const frame_t second = montage->GetSampleRate();
  const auto add = [&](TWave& wave, frame_t start, frame_t length, int track) {
    TChannelSet channels;
    channels.SetChannelCount(wave.GetChannelCount());
    return montage->CreateClip(start, TMediaReference(&wave.Media(), nullptr), QStringLiteral("Take"),
                               channels, TFrameRange(0, length - 1), track, true, true);
  };
  ASSERT_TRUE(add(*stereo, 0, 12 * second, 0));
  ASSERT_TRUE(add(*stereo, 10 * second, 8 * second, 0)); // a crossfade over 10 to 12 s
  ASSERT_TRUE(add(*mono, 4 * second, 15 * second, 1));
  ASSERT_TRUE(add(*stereo, 20 * second, 10 * second, 2));
  ASSERT_TRUE(add(*mono, 2 * second, 6 * second, 3));
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  area.ShowWhole(true);
  SettleEvents();
  ASSERT_EQ(view->GetTrackLayout().rows.size(), 4u);
  QImage shown = area.grab().toImage();
  for (const TTrackRow& row : view->GetTrackLayout().rows)
    EXPECT_GT(PaintedColumns(shown, row.rect.top() + 3), 20) << "track " << row.track << " shows its clips";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-view.png"));

  // The zoom wheel turned three doublings in.
  auto* zoom = view->findChild<QtThumbWheel*>(QStringLiteral("m_horzZoom"));
  ASSERT_TRUE(zoom);
  const double wholeZoom = area.GetZoom().m_samplesPerPixel;
  zoom->setValue(zoom->value() + 90);
  SettleEvents();
  EXPECT_LT(area.GetZoom().m_samplesPerPixel, wholeZoom / 4);
  // The time scroll bar scrolls, and the view's own undo takes it back.
  auto* scroll = view->findChild<QScrollBar*>(QStringLiteral("m_horzScrollBar"));
  ASSERT_TRUE(scroll && scroll->maximum() > 0);
  scroll->setValue(scroll->maximum());
  SettleEvents();
  EXPECT_GT(area.FirstVisibleFrame(), 0);
  ASSERT_TRUE(view->UndoOperation());
  EXPECT_EQ(area.GetZoom().m_samplesPerPixel, wholeZoom);
  // Control and the wheel over the track area zoom in about the pointer: a
  // page of the zoom wheel for each of the two notches.
  const QPointF pointer(area.width() / 2, area.height() / 2);
  const frame_t under = area.XToFrame(int(pointer.x()));
  QWheelEvent wheel(pointer, QPointF(area.mapToGlobal(pointer.toPoint())), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&area, &wheel);
  SettleEvents();
  const double wheeled = area.GetZoom().m_samplesPerPixel;
  EXPECT_LT(wheeled, wholeZoom * std::exp2(-0.3));
  EXPECT_GT(wheeled, wholeZoom * std::exp2(-0.5));
  EXPECT_EQ(wheeled, std::round(wheeled)); // whole samples a pixel
  EXPECT_NEAR(double(area.XToFrame(int(pointer.x()))), double(under), wholeZoom);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-view-zoomed.png"));
  // Fewer and more tracks.
  auto* fewer = view->findChild<QToolButton*>(QStringLiteral("m_zoomTrackIn"));
  auto* more = view->findChild<QToolButton*>(QStringLiteral("m_zoomTrackOut"));
  ASSERT_TRUE(fewer && more);
  fewer->click();
  SettleEvents();
  EXPECT_EQ(view->GetTrackLayout().rows.size(), 3u);
  more->click();
  SettleEvents();
  EXPECT_EQ(view->GetTrackLayout().rows.size(), 4u);
  // The montage is not kept: closing answers its question with Don't Save.
  // It goes before the files its clips play.
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}

TEST(MontageView, TheRulerMenuSwitchesTheUnitAndMovesTheOriginToTheCursor)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  const frame_t second = montage->GetSampleRate();
  montage->SetCursor(2 * second, false, true);
  SettleEvents();

  // A right press on the ruler opens its menu; the user picks an entry.
  const auto pickFromRulerMenu = [&](const QString& text, const QString& shot) {
    QStringList seen;
    TWhenShown answer("the ruler's menu", TWhenShown::OpenPopupMenu, [&](QWidget& shown) {
      auto* menu = static_cast<QMenu*>(&shown);
      if (!shot.isEmpty())
        EXPECT_TRUE(menu->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + shot));
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        seen << action->text();
        if (action->text() == text)
          chosen = action;
      }
      menu->close();
      if (chosen)
        chosen->trigger();
    });
    const QPoint onRuler(area.width() / 2, area.MarkerBandHeight() + area.RulerHeight() / 2);
    QTest::mousePress(&area, Qt::RightButton, Qt::NoModifier, onRuler);
    QTest::mouseRelease(&area, Qt::RightButton, Qt::NoModifier, onRuler);
    EXPECT_TRUE(answer.Wait());
    SettleEvents();
    EXPECT_TRUE(seen.contains(text)) << seen.join(", ").toStdString();
  };

  pickFromRulerMenu(QStringLiteral("Samples"), QStringLiteral("wiring-montage-ruler-menu.png"));
  EXPECT_EQ(montage->GetRulerFormat().unit, k_unitSamples);
  EXPECT_EQ(montage->GetRulerFormat().FormatPosition(montage->GetCursor(), true),
            montage->GetRulerFormat().FormatPosition(2 * second, false));

  pickFromRulerMenu(QStringLiteral("Set Ruler's Origin at Cursor"), QString());
  EXPECT_EQ(montage->GetRulerFormat().offset, -2 * second);
  Commands().UpdateAction("ActTimeRulerSamples");
  EXPECT_TRUE(Command("ActTimeRulerSamples")->isChecked());
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-ruler-origin.png"));
}
