// The montage view's looks as a new user meets them: View All shows the
// montage's clip with a little room after it, the status bar gives the
// length a rendering of the whole montage writes, and the rendered file is
// that long; after Ctrl+Z of a clip's move the hint line no longer tells the
// start the move gave it.

#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <algorithm>

using namespace TRunningProgram;

namespace {

void Screenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

// A new montage with a stereo tone of the seconds, made at the montage's
// rate (a file at another rate would be offered for resampling), dropped on
// its first track at its start.
TMontage* MontageWithToneDropped(const QString& file, double seconds)
{
  TMontage* montage = NewMontage();
  if (!montage || !RunUntil([] { return !ActiveMontageView()->GetTrackLayout().rows.empty(); }) ||
      !MakeToneFile(file, 2, "-b 16 -e signed-integer", seconds, montage->GetSampleRate()))
    return nullptr;
  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  DropOnTrackArea(area, data,
                  QPoint(0, ActiveMontageView()->GetTrackLayout().rows.front().rect.center().y()));
  return montage->Clips().IsEmpty() ? nullptr : montage;
}

// The hint line's text as the user reads it; empty when it is hidden.
QString ShownHint(TMontageView& view)
{
  for (QLabel* label : view.findChild<QStatusBar*>()->findChildren<QLabel*>())
    if (label->isVisible() && label->textFormat() == Qt::RichText)
      return label->text();
  return QString();
}

// The free columns between the labels of the track area's time ruler, as
// on screen: the runs without ink wider than a space inside a label.
std::vector<int> RulerLabelGaps(TTrackArea& area)
{
  const QImage shown = area.grab().toImage();
  const int top = area.MarkerBandHeight(), bottom = top + area.RulerHeight() * 2 / 3;
  QHash<QRgb, int> counts;
  for (int x = 0; x < shown.width(); ++x)
    ++counts[shown.pixel(x, top + 1)];
  const QRgb background = std::max_element(counts.begin(), counts.end()).key();
  std::vector<int> gaps;
  int run = 0;
  bool inked = false;
  for (int x = 0; x < shown.width(); ++x) {
    bool ink = false;
    for (int y = top + 1; y < bottom && !ink; ++y)
      ink = shown.pixel(x, y) != background;
    if (!ink) {
      ++run;
      continue;
    }
    if (inked && run > 6)
      gaps.push_back(run);
    inked = true;
    run = 0;
  }
  return gaps;
}

} // namespace

// The ruler of a new montage labels its seconds with room between them,
// whatever the zoom.
TEST(MontageViewLooks, TheRulersLabelsStandApart)
{
  ShowMainWindowAt({1600, 1000});
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  ASSERT_TRUE(RunUntil([&] { return !ActiveMontageView()->GetTrackLayout().rows.empty(); }));
  auto* zoom = ActiveMontageView()->findChild<QtThumbWheel*>(QStringLiteral("m_horzZoom"));
  ASSERT_TRUE(zoom);
  for (int step = 0; step < 6; ++step) {
    const std::vector<int> gaps = RulerLabelGaps(area);
    ASSERT_FALSE(gaps.empty()) << "no two labels at zoom step " << step;
    EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), 16)
        << "labels crowd at " << area.GetZoom().m_samplesPerPixel << " samples a pixel";
    if (step == 0)
      Screenshot(MainWindow(), "wiring-montage-ruler.png");
    const double before = area.GetZoom().m_samplesPerPixel;
    zoom->setValue(zoom->value() + 7); // a little further in
    ASSERT_TRUE(RunUntil([&] { return area.GetZoom().m_samplesPerPixel < before; }));
  }
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
}

// A clip of two seconds: View All shows about its two seconds, the status
// bar says what a rendering writes, and the rendered file has that length.
TEST(MontageViewLooks, ViewAllTheStatusBarAndTheRenderingAgreeOnTheMontagesLength)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder("montage-length");
  TMontage* montage = MontageWithToneDropped(folder + "/two.wav", 2.0);
  ASSERT_TRUE(montage);
  const TClip& clip = *montage->Clips().At(0);
  const frame_t end = clip.GetClipEnd() + 1;
  ASSERT_LE(end, 3 * montage->GetSampleRate()) << "the drop put the clip far from the start";
  // A click on the empty track: no clip is focused, the status bar tells
  // the montage's own length.
  {
    TTrackArea& area = *ActiveMontageView()->GetTrackArea();
    const QRect row = ActiveMontageView()->GetTrackLayout().rows.front().rect;
    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, QPoint(area.width() - 20, row.center().y()));
  }
  ASSERT_TRUE(RunUntil([&] { return montage->GetFocusedClip(false) == nullptr; }, 5))
      << "a clip stays focused";

  ShowRibbonTab(QStringLiteral("View"));
  QAbstractButton* viewAll = RibbonButton("ActZoomForOverview");
  ASSERT_TRUE(viewAll);
  viewAll->click();
  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  ASSERT_TRUE(RunUntil([&] { return area.FirstVisibleFrame() == 0; }));
  EXPECT_GE(area.LastVisibleFrame(), end - 1) << "View All hides the clip's end";
  EXPECT_LE(area.LastVisibleFrame(), end + end / 10) << "View All shows far more than the clip";
  const QString length = montage->GetRulerFormat().FormatLength(end);
  EXPECT_TRUE(RunUntil([&] { return ActiveMontageView()->RangeButton()->text() == length; }, 5))
      << "the status bar says " << ActiveMontageView()->RangeButton()->text().toStdString() << ", not "
      << length.toStdString();
  Screenshot(MainWindow(), "wiring-montage-view-all.png");

  ShowRibbonTab(QStringLiteral("Render"));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  // The whole montage, whatever an earlier rendering chose.
  auto* source = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  ASSERT_TRUE(source);
  source->setCurrentIndex(source->findText(QStringLiteral("Whole Montage")));
  ASSERT_EQ(source->currentText(), QStringLiteral("Whole Montage"));
  const QString output = NewFolder("montage-length-rendered");
  tab.NameFile(QStringLiteral("whole"), output, QStringLiteral("Wave 32 bit float"));
  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering did not end";
  ASSERT_TRUE(QFileInfo::exists(output + "/whole.wav")) << told.join('\n').toStdString();
  EXPECT_EQ(SoxSamples(output + "/whole.wav").size(), size_t(end) * 2) << "the rendering is not that long";
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}

// A clip dragged to the right, then Ctrl+Z: the clip is back, and the hint
// line no longer gives the start the drag had given it.
TEST(MontageViewLooks, AfterUndoingAMoveTheHintLineNoLongerShowsTheMovedStart)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder("montage-hint");
  TMontage* montage = MontageWithToneDropped(folder + "/take.wav", 3.0);
  ASSERT_TRUE(montage);
  TMontageView& view = *ActiveMontageView();
  TTrackArea& area = *view.GetTrackArea();
  TClip& clip = *montage->Clips().At(0);
  const frame_t start = clip.GetClipStart();
  const QRect row = view.GetTrackLayout().rows.front().rect;
  const QPoint from(area.TimeToX(start + montage->GetSampleRate()), row.top() + row.height() / 3);
  QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= 10; ++step) {
    const QPoint at = from + QPoint(20 * step, 0);
    QMouseEvent move(QEvent::MouseMove, at, area.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&area, &move);
  }
  QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, from + QPoint(200, 0));
  ASSERT_TRUE(RunUntil([&] { return clip.GetClipStart() > start; })) << "the drag did not move the clip";
  const QString moved = montage->GetRulerFormat().FormatPosition(clip.GetClipStart(), true);
  ASSERT_TRUE(ShownHint(view).contains(moved))
      << "the move shows no start: " << ShownHint(view).toStdString();

  PressMontageKeys(QKeySequence("Ctrl+Z"));
  ASSERT_TRUE(RunUntil([&] { return clip.GetClipStart() == start; })) << "Ctrl+Z did not take the move back";
  EXPECT_TRUE(RunUntil([&] { return !ShownHint(view).contains(moved); }, 5))
      << "the hint line still shows the moved start: " << ShownHint(view).toStdString();
  Screenshot(MainWindow(), "wiring-montage-hint-after-undo.png");
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}
