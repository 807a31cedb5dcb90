// The analyses of a montage as a user meets them on the ribbon's Edit tab:
// "Loudness Meta Normalizer..." of the Loudness panel brings the clips of a
// montage to one loudness in one undo step and shows its report, and
// "Split at Silences..." of the Split panel cuts the focused clip into the
// pieces of its audio between silences. The dialogs and the report leave
// their pictures in build/screenshots/.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/analysis/TAutoSplitClipDialog.h"
#include "gui/analysis/TMontageMetaNormalizerDialog.h"
#include "gui/appkit/AutoScrollSuppression.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>

#include <cmath>

using namespace TRunningProgram;

namespace {

TClip* AddClip(TMontage& montage, TWave& wave, frame_t start, frame_t length)
{
  TChannelSet channels;
  channels.SetChannelCount(wave.GetChannelCount());
  return montage.CreateClip(start, TMediaReference(&wave.Media(), nullptr), QString(), channels,
                            TFrameRange(0, length - 1), 0, false, true);
}

void SaveScreenshot(QWidget& widget, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

QTextBrowser* OpenReport()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("MetaNormalizerLog") && widget->isVisible())
      return qobject_cast<QTextBrowser*>(widget);
  return nullptr;
}

} // namespace

TEST(MontageAnalysis, TheMetaNormalizerFromTheEditTabMatchesTheClipsAndUndoesInOneStep)
{
  ShowMainWindowAt({1600, 1000});
  const QString path = NewFolder(QStringLiteral("meta-normalizer")) + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), 6.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TClip* loud = AddClip(*montage, *wave, 0, 5 * second);
  TClip* quiet = AddClip(*montage, *wave, 6 * second, 5 * second);
  ASSERT_TRUE(loud && quiet);
  quiet->SetGain(0.25f);
  RunFor(100);
  const int stepsBefore = montage->GetNumUndoableOperations();

  ShowRibbonTab(QStringLiteral("Edit"));
  QAbstractButton* button = RibbonButton("ActMontageMetaNormalizer", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(button);
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto* dialog = qobject_cast<TMontageMetaNormalizerDialog*>(&shown);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Loudness Meta Normalizer");
    EXPECT_EQ(dialog->LoudnessTarget()->currentText(), "Match Loudest Clip");
    // A preset that keeps its log, as a loaded one does.
    dialog->Preset().showLog = true;
    dialog->PresetToDialog();
    RunFor(50);
    SaveScreenshot(*dialog, "meta-normalizer.png");
    dialog->Buttons()->button(QDialogButtonBox::Apply)->click();
  };
  button->click();
  ASSERT_TRUE(RunUntil([] { return OpenReport() != nullptr; }));
  EXPECT_EQ(runner.dialogs, 1);
  // Both clips play the same file: the quieter one now plays at the loudest one's gain.
  EXPECT_NEAR(quiet->GetGain(), loud->GetGain(), 0.01);
  EXPECT_EQ(montage->GetNumUndoableOperations(), stepsBefore + 1);
  EXPECT_EQ(montage->FirstUndoableOperation()->GetTemplate().GetUserText(), "Meta Normalizing");
  QTextBrowser* report = OpenReport();
  EXPECT_TRUE(report->windowTitle().endsWith("Loudness Meta-Normalizer Result"))
      << report->windowTitle().toStdString();
  EXPECT_TRUE(report->toPlainText().contains("Clip Stage")) << report->toPlainText().toStdString();
  EXPECT_EQ(report->size(), QSize(1200, 600));
  RunFor(100);
  SaveScreenshot(*report, "meta-normalizer-report.png");
  report->close();

  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(quiet->GetGain(), 0.25f);
  EXPECT_EQ(loud->GetGain(), 1.0f);
  CloseAllDocuments();
}

TEST(MontageAnalysis, SplitAtSilencesFromTheEditTabCutsTheFocusedClipIntoItsSoundingParts)
{
  ShowMainWindowAt({1600, 1000});
  // Three tones of 1.5 s, each with half a second of silence before and after.
  const QString path = NewFolder(QStringLiteral("auto-split")) + "/bursts.wav";
  QProcess sox;
  sox.start("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", path, "synth", "1.5", "sine", "440", "gain",
                    "-6", "pad", "0.5", "0.5", "repeat", "2"});
  ASSERT_TRUE(sox.waitForFinished(30000) && sox.exitCode() == 0) << sox.readAllStandardError().toStdString();
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TClip* clip = AddClip(*montage, *wave, 0, wave->GetLength());
  ASSERT_TRUE(clip);
  clip->SetName(QStringLiteral("Bursts"));
  montage->SetActiveClip(clip, true);
  RunFor(100);

  ShowRibbonTab(QStringLiteral("Edit"));
  QAbstractButton* button = RibbonButton("ActAutoSplitClip", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(button);
  // The clip's state asked again, as a change of the focused clip does.
  Commands().UpdateAction("ActAutoSplitClip");
  ASSERT_TRUE(RunUntil([&] { return button->isEnabled(); }));
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto* dialog = qobject_cast<TAutoSplitClipDialog*>(&shown);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Split Clip at Silences");
    // A fixed level: the level edit comes back with the box unchecked.
    dialog->AutoLevel()->setChecked(false);
    EXPECT_TRUE(dialog->SilenceLevel()->isEnabled());
    RunFor(50);
    SaveScreenshot(*dialog, "auto-split.png");
    dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
  };
  // The view keeps the range it shows while the pieces replace the clip.
  auto* view = qobject_cast<TMontageView*>(montage->GetAttachedView());
  ASSERT_TRUE(view);
  TTrackArea* area = view->GetTrackArea();
  area->SetVisibleRange(TFrameRange(44100 * 2, 44100 * 6));
  const TFrameRange shown = area->VisibleFrameRange();
  button->click();
  ASSERT_TRUE(RunUntil([&] { return montage->Clips().Count() == 3; }));
  EXPECT_EQ(area->VisibleFrameRange(), shown);
  EXPECT_FALSE(IsAutoScrollSuppressed());
  QStringList names;
  for (TClip* piece : montage->Clips())
    names << piece->GetName();
  names.sort();
  EXPECT_EQ(names, (QStringList{"Bursts 1", "Bursts 2", "Bursts 3"}));
  for (TClip* piece : montage->Clips()) {
    // Each piece starts where its tone starts in the file, within a block.
    const frame_t start = piece->GetClipStart();
    const double tone = std::round((double(start) / 44100 - 0.5) / 2.5) * 2.5 + 0.5;
    EXPECT_NEAR(double(start) / 44100, tone, 2048.0 / 44100) << piece->GetName().toStdString();
  }
  EXPECT_EQ(montage->FirstUndoableOperation()->GetTemplate().GetUserText(), "Auto split (clip)");
  SaveScreenshot(MainWindow(), "auto-split-montage.png");
  ASSERT_TRUE(montage->UndoOperation());
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(montage->Clips().First(), clip);
  CloseAllDocuments();
}
