// Montage files as clips in the running program: a montage file dropped on
// a montage from the file manager plays there as a clip of its mixdown,
// written into the montage's data folder; that clip copied and pasted over
// its own end crossfades with it in the paste's one step; the steps are
// taken back with undo; and the montage's own file dropped on it is refused with a message
// that names the file. A screenshot shows the mixdown's clip.

#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/TClip.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>

using namespace TRunningProgram;

namespace {

void DropFile(TTrackArea& area, const QString& file, QPoint at)
{
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  DropOnTrackArea(area, data, at);
}

// A montage file of the tone at half a second, saved and not shown.
bool SaveMontageOfTone(const QString& tone, const QString& file)
{
  std::unique_ptr<TMontage> montage =
      NewMontageFromPattern(TSamplePattern(0x8105, 2, true, 44100), QStringLiteral("Inner"));
  montage->Options().autoCreateFadesOverride = 0;
  const TResult<bool> added =
      AddFilesAt(*montage, {TFileName(tone)}, 22050, 0, ERippleMode::kOff, false, false);
  if (!added || !added.Value())
    return false;
  TSaveMode saveAs(TSaveMode::kSaveAs);
  const bool saved = montage->SaveWithName(TFileName(file), nullptr, saveAs, 0).IsOk();
  montage->CleanupHistory(true);
  return saved;
}

} // namespace

TEST(MontageFileClips, AMontageFileDroppedOnAMontagePlaysItsMixdownAndItsOwnFileIsRefused)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-file-clips");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 32 -e floating-point", 1.0));
  ASSERT_TRUE(SaveMontageOfTone(folder + "/tone.wav", folder + "/Inner.mon"));
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  montage->Options().autoCreateFadesOverride = 0;
  TSaveMode saveAs(TSaveMode::kSaveAs);
  ASSERT_TRUE(montage->SaveWithName(TFileName(folder + "/Outer.mon"), nullptr, saveAs, 0).IsOk());
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  area.SetVisibleRange(TFrameRange(0, 4 * 44100 - 1));
  area.SetNeedsLayout();
  SettleEvents();
  const QRect& row = view->GetTrackLayout().rows[0].rect;
  const QPoint atOneSecond(int(area.FrameToX(44100)), row.center().y());

  DropFile(area, folder + "/Inner.mon", atOneSecond);
  ASSERT_TRUE(RunUntil([&] { return montage->Clips().Count() == 1; }));
  const TClip& clip = *montage->Clips().At(0);
  EXPECT_EQ(clip.GetTrackIndex(), 0);
  EXPECT_NEAR(double(clip.GetClipStart()), 44100.0, 44100.0 / 50) << "where it was dropped";
  EXPECT_EQ(clip.GetLength(), 22050 + 44100) << "the montage's length: the silence before the tone too";
  EXPECT_EQ(clip.GetName(), QStringLiteral("Inner"));
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  ASSERT_TRUE(medium);
  const QString mixdown = medium->GetMediaFileName().qString();
  EXPECT_EQ(QFileInfo(mixdown).absolutePath(),
            QFileInfo(folder + "/" + montage->GetProperties().dataFolder.qString()).absoluteFilePath())
      << "beside the montage, in its data folder";
  // The mixdown is the tone half a second in, as sox reads both.
  const std::vector<float> tone = SoxSamples(folder + "/tone.wav");
  const std::vector<float> mixed = SoxSamples(mixdown);
  ASSERT_EQ(mixed.size(), size_t(2 * (22050 + 44100)));
  double worst = 0;
  for (size_t i = 0; i < size_t(2 * 22050); ++i)
    worst = std::max(worst, double(std::fabs(mixed[i])));
  for (size_t i = 0; i < tone.size(); ++i)
    worst = std::max(worst, double(std::fabs(mixed[2 * 22050 + i] - tone[i])));
  EXPECT_LT(worst, 1e-4);
  area.RequestRepaint(true);
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-file-clip.png"));

  // The clip copied and pasted over its own end: the two crossfade over
  // the overlap, in the paste's one step.
  montage->Options().crossfadeModeOverride = kCrossfadeFreeOverlap;
  const frame_t end = clip.GetClipEnd();
  montage->SetFocusedTrack(0);
  montage->SetCursor(end - 22049, false, true);
  ASSERT_TRUE(Commands().TriggerAction("ActCopyClip"));
  const int steps = montage->GetNumUndoableOperations();
  ASSERT_TRUE(Commands().TriggerAction("ActPasteInMontage"));
  ASSERT_EQ(montage->Clips().Count(), 2);
  const TClip& pasted = *montage->Clips().At(1);
  // Snapping the crossfade to the waveform slides the pasted audio by up to
  // the search range, to where it continues the first clip's best.
  EXPECT_NEAR(double(pasted.GetClipStart()), double(end - 22049), 0.05 * 44100);
  const frame_t overlap = end - pasted.GetClipStart() + 1;
  EXPECT_EQ(ClipFades::GetFadeOutLength(clip), overlap) << "the first clip fades out over the overlap";
  EXPECT_EQ(ClipFades::GetFadeInLength(pasted), overlap) << "the pasted clip fades in over it";
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  EXPECT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(ClipFades::GetFadeOutLength(clip), 0) << "undo takes the crossfade back too";

  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  EXPECT_EQ(montage->Clips().Count(), 0);

  // The montage's own file dropped on it: refused, and nothing changes.
  QStringList told;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&told](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        told << box->text();
        box->accept();
      }
    };
    DropFile(area, folder + "/Outer.mon", atOneSecond);
    SettleEvents();
  }
  EXPECT_EQ(montage->Clips().Count(), 0);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told.first().contains(folder + "/Outer.mon")) << told.first().toStdString();
  EXPECT_TRUE(told.first().contains(QStringLiteral("itself"))) << told.first().toStdString();
  CloseMontageWithoutSaving();
}
