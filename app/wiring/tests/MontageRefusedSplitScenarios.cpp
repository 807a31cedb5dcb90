// A split of a clip that its undo history refuses, as the user meets it:
// with the montage scrolled on past the edit cursor, a double click on a
// clip at the view's left edge asks to split it at the cursor, which lies at
// the clip's first frame; the stop box says why nothing happened, the clip
// stays whole and no undo step is recorded.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QTest>

using namespace TRunningProgram;

TEST(MontageRefusedSplits, ADoubleClickAtACursorOnTheClipsFirstFrameIsRefusedWithItsReason)
{
  const TToneClipMontage made =
      NewMontageWithToneClip("montage-refused-split", "take.wav", 2.0, QSize(1400, 900));
  ASSERT_TRUE(made.clip);
  TMontage* montage = made.montage;
  TClip* clip = made.clip;
  // A double click near the cursor cuts the clip there, in every lane, as a
  // montage file keeps the choice.
  montage->Options().zoneOptions |= 0x7;
  montage->SetCursor(0, false, false);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  ASSERT_TRUE(RunUntil([&] { return area.isVisible() && !view->GetTrackLayout().rows.empty(); }));

  // A remote controller zooms in until a page is a small part of the clip,
  // then scrolls a page on: the clip's start and the cursor lie left of the
  // view, the cursor's line stands at its left edge.
  for (int turn = 0; turn < 12 && area.GetZoom().PixelToSample(area.width()) > clip->GetLength() / 4;
       ++turn) {
    const double before = area.GetZoom().m_samplesPerPixel;
    MainWindow().ControllerMove("ZoomTimeLine", 2, 2);
    ASSERT_TRUE(RunUntil([&] { return area.GetZoom().m_samplesPerPixel < before; })) << "the zoom turns";
  }
  MainWindow().ControllerMove("ScrollTime", 2, 1);
  ASSERT_TRUE(RunUntil([&] { return area.FirstVisibleFrame() > 0; })) << "the view scrolls";
  ASSERT_LT(area.FirstVisibleFrame(), clip->GetClipEnd()) << "the clip still shows";

  int y = -1;
  for (const auto& row : view->GetTrackLayout().rows)
    if (row.track == clip->GetTrackIndex())
      y = row.rect.top() + row.rect.height() * 3 / 4;
  ASSERT_GE(y, 0) << "the clip's track is shown";

  QStringList shown;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box) << "a message, not " << dialog.metaObject()->className();
    if (shown.isEmpty()) {
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      EXPECT_TRUE(box->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-refused-split.png"));
    }
    shown << box->text();
  };

  const int steps = montage->GetNumUndoableOperations();
  const int clips = montage->Clips().Count();
  const QString name = clip->GetDisplayName(0);
  QTest::mouseDClick(&area, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
  QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
  ASSERT_TRUE(RunUntil([&] { return !shown.isEmpty(); })) << "the refusal is shown";
  EXPECT_EQ(
      shown,
      QStringList{
          QStringLiteral("The clip \"%1\" cannot be split at its first frame or outside it.").arg(name)});
  EXPECT_EQ(montage->Clips().Count(), clips) << "the clip stays whole";
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps) << "a refused split records no step";

  // With the cursor inside the clip, the same double click at its line
  // splits it as one step and says nothing.
  const frame_t inside = area.FirstVisibleFrame() + area.GetZoom().PixelToSample(area.width() / 2);
  montage->SetCursor(inside, false, false);
  const int x = int(area.FrameToX(inside));
  QTest::mouseDClick(&area, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y));
  QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y));
  ASSERT_TRUE(RunUntil([&] { return montage->Clips().Count() == clips + 1; })) << "the clip is split";
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  EXPECT_EQ(shown.size(), 1) << "a done split shows nothing";
  CloseMontageWithoutSaving();
}
