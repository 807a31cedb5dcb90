/*
 * Checks the level scale in two layers: the free functions that format and lay out labels, fed
 * with a hand-made lane and no widget, and the ruler inside a harness view, driven by synthetic
 * mouse events. Gesture results are read back from the view's zoom wheel, scroll bar and undo
 * count. Tests that need a certain style write it into the shared style list before they open a
 * view, and put back a saved copy at the end.
 */
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/tests/WaveViewFixtures.h"

#include "foundation/core/TextConstants.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TCommonFontSet.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A lane of 400 rows at zoom 1: +1 at row 0, -1 at row 400.
TLevelLane Lane(int unit, double zoom = 1.0, int rows = 400)
{
  TLevelLane lane;
  lane.unit = unit;
  lane.verticalZoom = zoom;
  lane.top = 0;
  lane.bottom = rows;
  lane.textHeight = 12;
  const double half = rows / 2.0;
  // The two mappings are inverses: at zoom 2 row 0 is level 200 / 400 = 0.5, and 0.5 maps back to
  // row 200 - 200 = 0. They capture by value because they outlive this function.
  lane.rowToLevel = [=](int row) { return (half - row) / (half * zoom); };
  lane.levelToRow = [=](double level) { return int(std::lround(half - level * half * zoom)); };
  return lane;
}

// sendEvent delivers before it returns, so callers can check the effect on the next line.
void Press(QWidget* widget, QPoint point, QEvent::Type type = QEvent::MouseButtonPress)
{
  QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void Move(QWidget* widget, QPoint point)
{
  // A move has no button of its own; the held left button is what makes it a drag.
  QMouseEvent event(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void Release(QWidget* widget, QPoint point)
{
  // The released button is named as the cause but is no longer among the held ones.
  QMouseEvent event(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(LevelRulerLabels, FullScaleSampleValuesStopBelowTheLimit)
{
  // Full scale would be 32768, one more than 16 bits hold, so the label stops at 32767; -1.0 does
  // reach -32768.
  EXPECT_EQ(FormatLevelLabel(kLevel16Bit, 2, 0, 1.0), "32767");
  EXPECT_EQ(FormatLevelLabel(kLevel24Bit, 2, 0, 1.0), "8388607");
  EXPECT_EQ(FormatLevelLabel(kLevel16Bit, 2, 0, -1.0), "-32768");
  EXPECT_EQ(FormatLevelLabel(kLevel16Bit, 2, 0, 0.5), "16384");
  EXPECT_EQ(FormatLevelLabel(kLevelPercent, 3, 0, 0.5), "50");
  EXPECT_EQ(FormatLevelLabel(kLevelNormalised, 3, 2, 0.5), "0.50");
  EXPECT_EQ(FormatLevelLabel(kLevelDecibels, 3, 0, 0.5), "-6.021");
  // 1e-20 counts as zero itself, while 1e-11, at -220 dB, is still a level and reads as minus
  // infinity.
  EXPECT_EQ(FormatLevelLabel(kLevelDecibels, 3, 0, 1e-20), g_zero);
  EXPECT_EQ(FormatLevelLabel(kLevelDecibels, 3, 0, 1e-11), g_minusInfinite);
  int decimals = -1;
  FormatLevelLabel(kLevelNormalised, 3, 0, 0.125, &decimals);
  // 0.125 needs three decimals to be exact, and the count comes back through the pointer.
  EXPECT_EQ(decimals, 3);
  EXPECT_TRUE(FormatLevelLabel(9, 3, 0, 0.5).isEmpty());
}

TEST(LevelRulerLabels, NormalisedLabelsAreMultiplesOfTheStepWithEqualDecimals)
{
  const std::vector<TLevelLabel> labels = LayOutLevelLabels(Lane(kLevelNormalised));
  ASSERT_GE(labels.size(), 3u);
  // 400 rows of 24 pixels a label pair: 16 intervals of 0.125, rounded up
  // to 0.5 and halved.
  const double step = labels[0].value - labels[1].value;
  EXPECT_NEAR(step, 0.25, 1e-9);
  std::set<int> decimals;
  for (const TLevelLabel& label : labels) {
    // remainder measures to the nearest multiple, so a value a hair below one passes as well as a
    // hair above.
    EXPECT_NEAR(std::remainder(label.value, step), 0.0, 1e-9) << label.value;
    if (std::fabs(label.value) > 1e-12) // zero is written "0"
      decimals.insert(label.decimals);
  }
  EXPECT_EQ(decimals.size(), 1u);
  // From a fifth of the range above the top to a fifth below the bottom.
  EXPECT_GT(labels.front().value, 1.0);
  EXPECT_LT(labels.back().value, -1.0);
  EXPECT_GT(labels.front().value, labels.back().value);
}

TEST(LevelRulerLabels, DecibelLabelsOfALaneStraddlingZeroFallOnWholeDecibels)
{
  const std::vector<TLevelLabel> labels = LayOutLevelLabels(Lane(kLevelDecibels));
  ASSERT_FALSE(labels.empty());
  for (const TLevelLabel& label : labels) {
    // Zero has no decibel value: its logarithm is minus infinity, and the comparison below would
    // fail.
    if (std::fabs(label.value) < 1e-12)
      continue;
    const double dB = 20 * std::log10(std::fabs(label.value));
    EXPECT_NEAR(dB, std::round(dB), 1e-6) << label.value;
  }
}

TEST(LevelRulerLabels, ALaneWithoutRoomForTwoLabelsHasNoScale)
{
  EXPECT_TRUE(LayOutLevelLabels(Lane(kLevelNormalised, 1.0, 30)).empty());
  TLevelLane broken = Lane(kLevelNormalised);
  // Calling an empty function object would throw, so the layout has to notice the missing mapping
  // first.
  broken.rowToLevel = nullptr;
  EXPECT_TRUE(LayOutLevelLabels(broken).empty());
}

TEST(TLevelRuler, WidthAndVisibilityFollowTheStyle)
{
  std::vector<TWaveStyle>& styles = WaveStyleList();
  const std::vector<TWaveStyle> saved = styles;
  struct TCase
  {
    int font, style, width;
    bool visible;
  };
  // Widths are lower bounds for each font; style 0 hides the ruler, yet it keeps its width.
  const TCase cases[] = {{0, 1, 30, true}, {1, 1, 40, true}, {2, 2, 35, true}, {0, 0, 30, false}};
  for (const TCase& c : cases) {
    styles[0].schemes[0].levelRuler.font = c.font;
    styles[0].schemes[0].levelRuler.style = c.style;
    // Opened anew for each case, after the style is written, so that the ruler starts out with it.
    TViewHarness h(1);
    TLevelRuler* ruler = h.Main().GetLevelRuler();
    EXPECT_GE(ruler->width(), c.width) << c.font;
    EXPECT_EQ(ruler->isVisible(), c.visible) << c.style;
  }
  styles = saved;
}

// A view whose document meets a style's condition takes that style and its
// ruler's width as it opens, and a condition that changes later restyles
// the views it concerns: neither sends the program-wide style notice, which
// would lay out and repaint every open view.
TEST(TLevelRuler, ConditionalStylesRestyleOnlyTheirOwnView)
{
  std::vector<TWaveStyle>& styles = WaveStyleList();
  const std::vector<TWaveStyle> saved = styles;
  styles[0].schemes[0].levelRuler.font = 0;
  styles[0].schemes[0].levelRuler.style = 1;
  styles.resize(2, styles[0]);
  styles[1].schemes[0].levelRuler.font = 1;
  // Taken after the resize, which may move the elements; the list must keep its size while this
  // reference is used.
  TWaveStyleCondition& condition = styles[1].schemes[0].condition;
  condition.testChannels = true;
  condition.channels = 1;
  // Listens before any view opens, so a notice sent during opening is counted too.
  QSignalSpy notices(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedWaveStyle);
  {
    TViewHarness stereo(2);
    const int plainWidth = stereo.Main().GetLevelRuler()->width();
    TViewHarness mono(1);
    EXPECT_EQ(mono.Main().GetStyleIndex(), 1);
    EXPECT_EQ(stereo.Main().GetStyleIndex(), 0);
    EXPECT_GE(mono.Main().GetLevelRuler()->width(), 40);
    EXPECT_LT(plainWidth, 40);
    // Swaps the roles: the stereo view now meets the condition and the mono view no longer does.
    // The signal below announces the edit to the open views.
    condition.channels = 2;
    emit TAppSignals::Instance().SignalUpdatedWaveStyleCondition();
    Settle();
    EXPECT_EQ(stereo.Main().GetStyleIndex(), 1);
    EXPECT_EQ(mono.Main().GetStyleIndex(), 0);
    EXPECT_GE(stereo.Main().GetLevelRuler()->width(), 40);
    EXPECT_EQ(mono.Main().GetLevelRuler()->width(), plainWidth);
  }
  EXPECT_EQ(notices.count(), 0);
  styles = saved;
}

TEST(TLevelRuler, EveryLabelFitsInEveryFontAndUnit)
{
  std::vector<TWaveStyle>& styles = WaveStyleList();
  const std::vector<TWaveStyle> saved = styles;
  for (int font : {0, 1, 2}) {
    styles[0].schemes[0].levelRuler.font = font;
    TViewHarness h(2);
    TLevelRuler* ruler = h.Main().GetLevelRuler();
    const QFontMetrics metrics(TCommonFontSet::Font(font));
    for (int unit = 0; unit <= 4; ++unit) {
      ruler->SetUnit(unit);
      // The width left for text, against which both the declared widest labels and those really
      // laid out are measured.
      const int room = ruler->width() - TLevelRuler::kLabelMargins;
      for (const QString& text : TLevelRuler::WidestLabels(unit))
        EXPECT_LE(metrics.horizontalAdvance(text), room) << font << " " << text.toStdString();
      for (int lane : {0, 1}) {
        const std::vector<TLevelLabel> labels = ruler->LaneLabels(lane);
        ASSERT_GE(labels.size(), 2u);
        // The last label is not measured.
        for (size_t k = 0; k + 1 < labels.size(); ++k) {
          const QString shown = ruler->ShownText(labels[k]);
          EXPECT_LE(metrics.horizontalAdvance(shown), room) << font << " " << shown.toStdString();
        }
      }
    }
  }
  styles = saved;
}

TEST(TLevelRuler, DraggingSidewaysZoomsByHalfThePixels)
{
  TViewHarness h(1);
  TLevelRuler* ruler = h.Main().GetLevelRuler();
  const int start = h.Main().GetVertZoomWheel()->value();
  Press(ruler, QPoint(10, 100));
  Move(ruler, QPoint(11, 100));
  // One pixel is half a step, which rounds to none.
  EXPECT_EQ(h.Main().GetVertZoomWheel()->value(), start);
  Move(ruler, QPoint(20, 100));
  // Counted from the press, not from the last move: (20 - 10) / 2 = 5, where 9 pixels would give
  // only 4.
  EXPECT_EQ(h.Main().GetVertZoomWheel()->value(), start + 5);
  EXPECT_GT(h.Scene().GetVerticalZoom(), 1.0);
  Release(ruler, QPoint(20, 100));
  // The whole gesture is one navigation step.
  EXPECT_EQ(h.Main().GetNumUndoableOperations(), 1);
}

TEST(TLevelRuler, DoubleClickOptimisesOrResets)
{
  TViewHarness h(1);
  TLevelRuler* ruler = h.Main().GetLevelRuler();
  // Qt reports a double click as press, release, double click, release, so the ruler also sees a
  // plain click first.
  Press(ruler, QPoint(10, 100));
  Release(ruler, QPoint(10, 100));
  Press(ruler, QPoint(10, 100), QEvent::MouseButtonDblClick);
  Release(ruler, QPoint(10, 100));
  // A zoom of 1.96 brings a level of 0.5 to 0.98 of the half lane.
  EXPECT_NEAR(h.Scene().GetVerticalZoom(), 0.98 / 0.5, 0.02); // optimised from 1.0
  // The same gesture, now starting from a zoom other than 1, goes back to 1 and centres the scroll
  // bar.
  Press(ruler, QPoint(10, 100));
  Release(ruler, QPoint(10, 100));
  Press(ruler, QPoint(10, 100), QEvent::MouseButtonDblClick);
  Release(ruler, QPoint(10, 100));
  EXPECT_EQ(h.Scene().GetVerticalZoom(), 1.0); // reset
  EXPECT_EQ(h.Main().GetVertScrollBar()->Position(), h.Main().GetVertScrollBar()->MaximumPosition() / 2);
}

TEST(TLevelRuler, PaintsItsScaleInEveryUnit)
{
  TViewHarness h(2);
  TLevelRuler* ruler = h.Main().GetLevelRuler();
  for (int unit = 0; unit <= 4; ++unit) {
    ruler->SetUnit(unit);
    EXPECT_EQ(ruler->GetUnit(), unit);
    // grab renders the widget into a pixmap, which runs the paint code; the pixels themselves are
    // not compared.
    EXPECT_FALSE(ruler->grab().isNull());
    EXPECT_GE(ruler->LaneLabels(0).size(), 2u) << unit;
    EXPECT_GE(ruler->LaneLabels(1).size(), 2u) << unit;
  }
}
