// The montage view's scroll bars with their range handles, its status bar
// and the look of its strips, in a view shown offscreen.
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "foundation/core/NumberTexts.h"
#include "framework/appkit/ModernStyleData.h"
#include "framework/shell/TCommonTexts.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/tests/ScrollBarGeometry.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "model/montage/TClip.h"

#include <QApplication>
#include <QBoxLayout>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QRect PartRect(const QScrollBar& bar, QStyle::SubControl part)
{
  return ScrollBarPartRect(bar, part);
}

// Drags from one point of the bar to another with the left button, half
// way first.
void Drag(QWidget* bar, QPoint from, QPoint to)
{
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
  for (const QPoint& at : {(from + to) / 2, to}) {
    QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
  }
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
}

// The part of the whole that a slider dragged by delta pixels at one end
// stands for: its new length over the groove's.
double DraggedFraction(const QScrollBar& bar, int delta)
{
  const bool horizontal = bar.orientation() == Qt::Horizontal;
  const QRect slider = PartRect(bar, QStyle::SC_ScrollBarSlider);
  const QRect groove = PartRect(bar, QStyle::SC_ScrollBarGroove);
  const int length = (horizontal ? slider.width() : slider.height()) + delta;
  const int grooveLength = horizontal ? groove.width() : groove.height();
  return std::clamp(double(length) / grooveLength, 1.0 / grooveLength, 1.0);
}

// A montage of two minutes on eight tracks in a view 1000 pixels wide.
struct TStrips : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TStrips()
  {
    AddTracks(8);
    AddClip(AddWave(kRate * 120), 0, kRate * 120, 0);
    view = ShowView(montage, QSize(1000, 700));
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  TScrollBar& Time() { return *view->HorizontalScrollBar(); }
  TScrollBar& Tracks() { return *view->VerticalScrollBar(); }
  double Zoom() { return Area().GetZoom().m_samplesPerPixel; }
};

} // namespace

TEST(MontageScrollBars, TheTimeBarCountsPixelsOfTheZoomAndMovesTheView)
{
  TStrips s;
  s.Area().SetZoom(0, 0, 441);
  s.Area().ScrollTo(TStrips::kRate * 10);
  const qint64 width = s.Area().width();
  const TScrollBar::TMetrics& metrics = s.Time().GetMetrics();
  EXPECT_EQ(metrics.position, TStrips::kRate * 10 / 441);
  EXPECT_EQ(metrics.total, s.montage.GetScrollExtent() / 441);
  EXPECT_EQ(metrics.page, width);
  EXPECT_EQ(metrics.singleStep, width / 20);
  // A page further on is a page of pixels further in time.
  const int steps = s.view->GetNumUndoableOperations();
  s.Time().triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(s.Area().FirstVisibleFrame(), (TStrips::kRate * 10 / 441 + width) * 441);
  EXPECT_EQ(s.view->GetNumUndoableOperations(), steps + 1);
  // The track bar counts tracks: the first shown, all, the shown ones.
  const TScrollBar::TMetrics& tracks = s.Tracks().GetMetrics();
  EXPECT_EQ(tracks.position, s.view->GetTrackLayout().first);
  EXPECT_EQ(tracks.total, 8);
  EXPECT_EQ(tracks.page, s.view->GetTrackLayout().count);
  s.Tracks().SetMetrics(0, 8, 4, 1);
  s.view->_GuiOnVertScrolling(3);
  EXPECT_EQ(s.view->GetTrackLayout().first, 3);
  EXPECT_EQ(s.view->GetTrackLayout().count, 4);
  EXPECT_EQ(s.Tracks().Position(), 3);
}

TEST(MontageScrollBars, DraggingAnEndOfTheTimeSliderShowsMoreOrLessOfTheExtentAndKeepsTheOtherEnd)
{
  qRegisterMetaType<TScrollBar::EAbsolutePosition>();
  TStrips s;
  const frame_t extent = s.montage.GetScrollExtent();
  const int width = s.Area().width();
  // A fifth of the extent shown from a minute on.
  s.Area().ScrollToPosition(TFrameRange(TStrips::kRate * 60, TStrips::kRate * 60 + extent / 5), 0, false);
  const struct
  {
    bool rightEnd;
    int delta;
  } cases[] = {{true, 40}, {true, -30}, {false, -50}, {false, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.rightEnd ? "right end " : "left end ") << c.delta);
    const TFrameRange before = s.Area().VisibleFrameRange();
    const QRect slider = PartRect(s.Time(), QStyle::SC_ScrollBarSlider);
    const QPoint grip(c.rightEnd ? slider.right() - 1 : slider.left() + 1, slider.center().y());
    // The dragged end moves by delta: the slider grows by it at the right
    // end, by its opposite at the left.
    const double fraction = DraggedFraction(s.Time(), c.rightEnd ? c.delta : -c.delta);
    const frame_t frames = std::llround(double(extent) * fraction);
    const int steps = s.view->GetNumUndoableOperations();
    QSignalSpy resized(&s.Time(), &TScrollBar::SignalResizedRange);
    Drag(&s.Time(), grip, grip + QPoint(c.delta, 0));
    ASSERT_FALSE(resized.isEmpty());
    EXPECT_EQ(resized.last().at(0).value<TScrollBar::EAbsolutePosition>(),
              c.rightEnd ? TScrollBar::kFixedStart : TScrollBar::kFixedEnd);
    EXPECT_DOUBLE_EQ(resized.last().at(1).toDouble(), fraction);
    // The range shown as a command shows it: whole samples a pixel.
    EXPECT_EQ(s.Zoom(), std::ceil(double(frames) / width));
    if (c.rightEnd)
      EXPECT_EQ(s.Area().FirstVisibleFrame(), before.first);
    else
      EXPECT_EQ(s.Area().FirstVisibleFrame(), std::max<frame_t>(0, before.last - frames + 1));
    EXPECT_EQ(c.delta * (c.rightEnd ? 1 : -1) > 0, s.Area().VisibleFrameRange().Length() > before.Length());
    EXPECT_LE(s.view->GetNumUndoableOperations(), steps + 1) << "one step at most for the whole drag";
  }
}

TEST(MontageScrollBars, DraggingAnEndOfTheTrackSliderShowsMoreOrFewerTracksAndKeepsTheOtherEnd)
{
  TStrips s;
  s.view->GetTrackLayout().SetVisibleTracks(2, 4, -1);
  s.Area().SetNeedsLayout();
  s.view->_GuiOnVertScrolling(2);
  ASSERT_EQ(s.Tracks().GetMetrics(), (TScrollBar::TMetrics{2, 8, 4, 1}));
  const TTrackLayout& layout = s.view->GetTrackLayout();
  // The lower end keeps the first track, the upper end the last one shown.
  for (const bool lowerEnd : {true, false, true}) {
    for (const int delta : {60, -60}) {
      SCOPED_TRACE(testing::Message() << (lowerEnd ? "lower end " : "upper end ") << delta);
      const int first = layout.first;
      const int last = layout.first + layout.count - 1;
      const QRect slider = PartRect(s.Tracks(), QStyle::SC_ScrollBarSlider);
      const QPoint grip(slider.center().x(), lowerEnd ? slider.bottom() - 1 : slider.top() + 1);
      const double fraction = DraggedFraction(s.Tracks(), lowerEnd ? delta : -delta);
      const int count = std::max(1, int(std::lround(8 * fraction)));
      Drag(&s.Tracks(), grip, grip + QPoint(0, delta));
      EXPECT_EQ(layout.count, count);
      if (lowerEnd)
        EXPECT_EQ(layout.first, first);
      else
        EXPECT_EQ(layout.first, std::max(0, last - count + 1));
      EXPECT_EQ(s.Tracks().GetMetrics(), (TScrollBar::TMetrics{layout.first, 8, layout.count, 1}));
    }
  }
}

TEST(MontageStatusBar, TheIndicatorsShowTheRangeAndThePropertiesAndTheBypassButtonTogglesTheMasterSection)
{
  TStrips s;
  TMontageView& view = *s.view;
  // The range: the selection, else the focused clip, else the montage.
  const TTimeFormat& format = s.montage.GetRulerFormat();
  s.montage.SetSelection(1000, 1999, true);
  EXPECT_EQ(view.RangeButton()->text(), format.FormatLength(1000));
  s.montage.ClearSelection();
  TClip* clip = s.AddClip(*s.waves.front(), TStrips::kRate * 130, TStrips::kRate * 10, 1);
  ASSERT_TRUE(clip);
  ASSERT_NE(clip->GetLength(), s.montage.GetLength());
  s.montage.SetActiveClip(clip, false);
  ASSERT_EQ(s.montage.GetFocusedClip(false), clip);
  view._UpdatedSelectionRange();
  EXPECT_EQ(view.RangeButton()->text(), format.FormatLength(clip->GetLength()));
  s.montage.SetActiveClip(nullptr, false);
  ASSERT_FALSE(s.montage.GetFocusedClip(false));
  view._UpdatedSelectionRange();
  // Without a focused clip, the length a rendering writes: to the last
  // clip's end.
  frame_t end = 0;
  for (const TClip* each : s.montage.Clips())
    end = std::max(end, each->GetClipEnd() + 1);
  EXPECT_EQ(view.RangeButton()->text(), format.FormatLength(end));

  // The properties: stereo and the rate, or the channels in multichannel
  // mode.
  const QString rate = QStringFromSampleRate(TStrips::kRate);
  EXPECT_EQ(view.PropertiesButton()->text(), CommonTexts().stereo + ' ' + rate);
  s.montage.Options().montageMode = 1;
  view._UpdatedAudioProperties();
  EXPECT_EQ(view.PropertiesButton()->text(), "2 ch " + rate);
  s.montage.Options().montageMode = 0;

  // The bypass button: 18 pixels square, right of the four indicators.
  QToolButton* bypass = view.MasterSectionButton();
  ASSERT_TRUE(bypass);
  EXPECT_EQ(bypass->size(), QSize(18, 18));
  const int bypassX = bypass->mapTo(view.GetStatusBar(), QPoint()).x();
  for (QWidget* indicator :
       std::initializer_list<QWidget*>{view.PositionLabel(), view.CursorButton(), view.RangeButton(),
                                       view.ZoomButton(), view.PropertiesButton()})
    EXPECT_LT(indicator->mapTo(view.GetStatusBar(), QPoint()).x(), bypassX);
  const bool wasOn = MasterSectionForPlayback();
  MasterSectionForPlayback() = true;
  view._UseMasterSection();
  EXPECT_TRUE(bypass->isEnabled());
  ASSERT_TRUE(s.montage.GetUseMasterSection());
  QTest::mouseClick(bypass, Qt::LeftButton);
  EXPECT_FALSE(s.montage.GetUseMasterSection()) << "the montage plays past the master section";
  EXPECT_TRUE(view.MasterSectionIndicatorBlinks());
  QTest::mouseClick(bypass, Qt::LeftButton);
  EXPECT_TRUE(s.montage.GetUseMasterSection());
  EXPECT_FALSE(view.MasterSectionIndicatorBlinks());
  // Without a master section there is nothing to bypass.
  MasterSectionForPlayback() = false;
  view._UseMasterSection();
  EXPECT_FALSE(bypass->isEnabled());
  MasterSectionForPlayback() = wasOn;
}

TEST(MontageViewLook, TheStripsAreDarkAndTheSmallButtonsTinted)
{
  TStrips s;
  TMontageView& view = *s.view;
  const QImage image = view.grab().toImage();
  const QColor dark = ModernStyleData::Palette().color(QPalette::Dark);
  // The horizontal strip's right margin and the vertical strip's bottom
  // margin hold no widget: the strips' own fill shows there.
  const QLayout* horizontal = view.findChild<QLayout*>(QStringLiteral("m_horizontalScrollLayout"));
  const QLayout* vertical = view.findChild<QLayout*>(QStringLiteral("m_verticalScrollLayout"));
  ASSERT_TRUE(horizontal && vertical);
  const QRect h = horizontal->geometry();
  const QRect v = vertical->geometry();
  EXPECT_EQ(image.pixelColor(h.right(), h.center().y()), dark);
  EXPECT_EQ(image.pixelColor(v.center().x(), v.bottom()), dark);
  // The corner above the track headers has the ruler's colour.
  QWidget* corner = view.findChild<QWidget*>(QStringLiteral("m_corner"));
  ASSERT_TRUE(corner);
  const QPoint inCorner = corner->mapTo(&view, corner->rect().center());
  EXPECT_EQ(image.pixelColor(inCorner), ModernStyleData::Color(ModernStyleData::kRulerBackground));
  ASSERT_EQ(view.SmallButtons().size(), 9);
  const QColor tint = ModernStyleData::Palette().color(QPalette::Window);
  for (QToolButton* button : view.SmallButtons()) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_EQ(button->property("_zid_GroupColor").toInt(), 1);
    if (button->icon().isNull()) {
      EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), tint);
      continue;
    }
    // Every drawn pixel of the plain image has the tint, of the active one
    // black.
    for (const auto& [mode, colour] :
         {std::pair{QIcon::Normal, tint}, std::pair{QIcon::Active, QColor(Qt::black)}}) {
      const QImage pixels = button->icon().pixmap(12, 12, mode, QIcon::Off).toImage();
      for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
          if (qAlpha(pixels.pixel(x, y)) == 255) {
            EXPECT_EQ(QColor(pixels.pixel(x, y)).rgb(), colour.rgb());
          }
    }
  }
}
