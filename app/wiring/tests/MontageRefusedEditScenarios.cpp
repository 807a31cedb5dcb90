// An edit of the montage that its undo history refuses, as the user meets
// it: a click takes a locked clip, the Delete key asks to delete it, and
// the stop box says why nothing went; the clip stays and no undo step is
// recorded.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QTest>

using namespace TRunningProgram;

namespace {

// The point in the lower part of the clip's body, where a press takes the
// clip rather than its envelope or fades.
QPoint BodyOf(TMontageView& view, const TClip& clip)
{
  TTrackArea& area = *view.GetTrackArea();
  const frame_t middle = (clip.GetClipStart() + clip.GetClipEnd()) / 2;
  for (const auto& row : view.GetTrackLayout().rows)
    if (row.track == clip.GetTrackIndex())
      return QPoint(int(area.FrameToX(middle)), row.rect.top() + row.rect.height() * 3 / 4);
  ADD_FAILURE() << "the clip's track is not shown";
  return {};
}

} // namespace

TEST(MontageRefusedEdits, DeletingALockedClipIsRefusedWithItsReasonAndRecordsNoStep)
{
  const TToneClipMontage made =
      NewMontageWithToneClip("montage-refused-edit", "take.wav", 2.0, QSize(1400, 900));
  ASSERT_TRUE(made.clip);
  TMontage* montage = made.montage;
  TClip* clip = made.clip;
  // Locked as a montage file keeps it.
  clip->SetFlags(clip->GetFlags() | TClip::kLocked);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  ASSERT_TRUE(RunUntil([&] { return area.isVisible() && !view->GetTrackLayout().rows.empty(); }));
  const QPoint body = BodyOf(*view, *clip);

  QStringList shown;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box) << "a message, not " << dialog.metaObject()->className();
    if (shown.isEmpty()) {
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      EXPECT_TRUE(box->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-refused-delete.png"));
    }
    shown << box->text();
  };

  QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, body);
  ASSERT_TRUE(RunUntil([&] { return clip->IsSelected(); })) << "a click selects the clip";

  const int steps = montage->GetNumUndoableOperations();
  const int clips = montage->Clips().Count();
  PressMontageKeys(QKeySequence(Qt::Key_Delete));
  ASSERT_TRUE(RunUntil([&] { return !shown.isEmpty(); })) << "the refusal is shown";
  EXPECT_EQ(shown, QStringList{"The clip is locked and cannot be deleted."});
  EXPECT_EQ(montage->Clips().Count(), clips) << "the locked clip stays";
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps) << "a refused edit records no step";

  // Unlocked, the same key deletes it as one step.
  clip->SetFlags(clip->GetFlags() & ~TClip::kLocked);
  PressMontageKeys(QKeySequence(Qt::Key_Delete));
  ASSERT_TRUE(RunUntil([&] { return montage->Clips().Count() == clips - 1; })) << "the clip is deleted";
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  EXPECT_EQ(shown.size(), 1) << "a done edit shows nothing";
  CloseMontageWithoutSaving();
}
