// The analyses of a montage as a user meets them on the ribbon's Edit tab:
// "Loudness Meta Normalizer..." of the Loudness panel brings the clips of a
// montage to one loudness in one undo step and shows its report, and
// "Split at Silences..." of the Split panel cuts the focused clip into the
// pieces of its audio between silences. The meta-normalizer's passes run in
// the background under a progress window whose Stop leaves the montage as it
// was; with its master section stage it measures behind the master
// section's plug-ins. The dialogs, the progress and the report leave their
// pictures in build/screenshots/.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "framework/appkit/TDocManager.h"
#include "gui/analysis/TAutoSplitClipDialog.h"
#include "gui/analysis/TMontageMetaNormalizerDialog.h"
#include "gui/appkit/AutoScrollSuppression.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/appkit/TView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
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
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTextBrowser>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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

// A new montage beside the document of a stereo tone of the seconds made
// in a new folder of that name; null (and a failure) when either is missing.
TMontage* NewMontageBesideATone(const QString& folder, TWave*& wave, double seconds = 6.0)
{
  const QString path = NewFolder(folder) + "/tone.wav";
  wave = nullptr;
  if (!MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), seconds)) {
    ADD_FAILURE() << "sox made no tone";
    return nullptr;
  }
  wave = OpenFiles({path});
  return wave ? NewMontage() : nullptr;
}

TProgressDialog* ShownProgress()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("MetaNormalizerProgress") && widget->isVisible())
      return qobject_cast<TProgressDialog*>(widget);
  return nullptr;
}

// The Edit tab's button, with a dialog that takes what `choose` sets and
// applies.
void StartMetaNormalizer(TScriptedModalRunner& runner,
                         const std::function<void(TMontageMetaNormalizerDialog&)>& choose)
{
  ShowRibbonTab(QStringLiteral("Edit"));
  QAbstractButton* button = RibbonButton("ActMontageMetaNormalizer", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(button);
  runner.onDialog = [choose](QDialog& shown) {
    auto* dialog = qobject_cast<TMontageMetaNormalizerDialog*>(&shown);
    ASSERT_TRUE(dialog);
    choose(*dialog);
    dialog->Buttons()->button(QDialogButtonBox::Apply)->click();
  };
  button->click();
}

// The gain effect of the fixtures in the master section's first slot, its
// window open.
TGenericQbxPluginUi* GainInFirstMasterSlot()
{
  TMasterSection* master = TMasterSection::Global();
  QByteArray key;
  for (const TPluginInfo& plugin : GetAudioEngine()->GetRegistry().GetEntries())
    if (plugin.FilePath.endsWith(QStringLiteral("/GainFixture.qbx")))
      key = plugin.Ref.GetKey();
  EXPECT_FALSE(key.isEmpty()) << "the gain fixture is not known";
  TPlugin* plugin = key.isEmpty() ? nullptr : master->InsertPluginByKey(0, key);
  if (!plugin)
    return nullptr;
  master->ShowSlotPlugin(0, true);
  EXPECT_TRUE(
      RunUntil([&] { return qobject_cast<TGenericQbxPluginUi*>(plugin->GetEditor()) != nullptr; }, 5));
  return qobject_cast<TGenericQbxPluginUi*>(plugin->GetEditor());
}

} // namespace

TEST(MontageAnalysis, TheMetaNormalizerFromTheEditTabMatchesTheClipsAndUndoesInOneStep)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = nullptr;
  TMontage* montage = NewMontageBesideATone(QStringLiteral("meta-normalizer"), wave);
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TClip* loud = AddClip(*montage, *wave, 0, 5 * second);
  TClip* quiet = AddClip(*montage, *wave, 6 * second, 5 * second);
  ASSERT_TRUE(loud && quiet);
  quiet->SetGain(0.25f);
  SettleEvents();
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
    SettleEvents();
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
  SettleEvents();
  SaveScreenshot(*report, "meta-normalizer-report.png");
  report->close();

  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(quiet->GetGain(), 0.25f);
  EXPECT_EQ(loud->GetGain(), 1.0f);
  CloseAllDocuments();
}

// With the master section's stage on, the passes measure behind the master
// section's plug-ins but not its gain: the gain effect halving the signal
// makes the master gain found twice as high. The montage's history is not
// the master section's.
TEST(MontageAnalysis, TheMetaNormalizersMasterSectionStageHearsTheMasterSectionsPlugins)
{
  ShowMainWindowAt({1600, 1000});
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  const auto restore = qScopeGuard([master] {
    master->RemovePlugin(0);
    master->ResetChannelGains();
    CloseAllDocuments();
  });
  TWave* wave = nullptr;
  TMontage* montage = NewMontageBesideATone(QStringLiteral("meta-normalizer-master"), wave);
  ASSERT_TRUE(montage);
  ASSERT_TRUE(AddClip(*montage, *wave, 0, 5 * montage->GetSampleRate()));
  TGenericQbxPluginUi* gain = GainInFirstMasterSlot();
  ASSERT_TRUE(gain);
  const auto masterStageOnly = [](TMontageMetaNormalizerDialog& dialog) {
    dialog.Preset().clips.active = false;
    dialog.Preset().montageOutput.active = false;
    dialog.Preset().masterSection.active = true;
    dialog.Preset().masterSection.mode = TMetaNormalizeStage::kMatchReference;
    dialog.Preset().showLog = true;
    dialog.PresetToDialog();
    EXPECT_TRUE(dialog.findChild<QGroupBox*>(QStringLiteral("m_masterSection"))->isChecked());
    SaveScreenshot(dialog, "meta-normalizer-master-section.png");
  };
  const int stepsBefore = montage->GetNumUndoableOperations();
  TScriptedModalRunner runner;
  StartMetaNormalizer(runner, masterStageOnly);
  ASSERT_TRUE(RunUntil([] { return OpenReport() != nullptr; }));
  EXPECT_TRUE(OpenReport()->toPlainText().contains("Master Section Output Stage"));
  OpenReport()->close();
  const float unity = master->MaxChannelGain();
  EXPECT_NE(unity, 1.0f) << "the master gain meets the target";

  // Half as loud behind the effect, whatever the master gain is now.
  gain->Slider(0)->setValue(gain->Slider(0)->maximum() / 4);
  StartMetaNormalizer(runner, masterStageOnly);
  ASSERT_TRUE(RunUntil([] { return OpenReport() != nullptr; }));
  OpenReport()->close();
  EXPECT_NEAR(20 * std::log10(master->MaxChannelGain() / unity), 6.02, 0.1);
  EXPECT_EQ(montage->GetNumUndoableOperations(), stepsBefore) << "no clip or montage gain changed";
}

// The passes run in the background: the progress window's Stop ends them
// and leaves every gain, the montage's history and the master section as
// they were.
TEST(MontageAnalysis, StoppingTheMetaNormalizerLeavesTheMontageAsItWas)
{
  ShowMainWindowAt({1600, 1000});
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  const float masterGain = master->MaxChannelGain();
  TWave* wave = nullptr;
  TMontage* montage = NewMontageBesideATone(QStringLiteral("meta-normalizer-stop"), wave, 60.0);
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  std::vector<std::pair<TClip*, float>> clips;
  // An hour of clips: long enough for the progress window to show, however
  // fast the passes run.
  for (int i = 0; i < 60; ++i) {
    TClip* clip = AddClip(*montage, *wave, i * 60 * second, 59 * second);
    ASSERT_TRUE(clip);
    clip->SetGain(i % 2 ? 0.5f : 1.0f);
    clips.emplace_back(clip, clip->GetGain());
  }
  const int stepsBefore = montage->GetNumUndoableOperations();
  TScriptedModalRunner runner;
  StartMetaNormalizer(runner, [](TMontageMetaNormalizerDialog& dialog) {
    dialog.Preset().montageOutput.mode = TMetaNormalizeStage::kMatchReference;
    dialog.Preset().masterSection.active = true;
    dialog.Preset().masterSection.mode = TMetaNormalizeStage::kMatchReference;
    dialog.Preset().showLog = true;
    dialog.PresetToDialog();
  });
  ASSERT_TRUE(RunUntil([] { return ShownProgress() != nullptr; }));
  TProgressDialog* progress = ShownProgress();
  EXPECT_EQ(progress->windowTitle(), "Loudness Meta Normalizer");
  ASSERT_FALSE(montage->GetViews().isEmpty());
  TView* view = TView::Of(montage->GetViews().front());
  EXPECT_FALSE(view->IsEditEnabled()) << "the montage is closed for editing while it is measured";
  SettleEvents();
  SaveScreenshot(*progress, "meta-normalizer-progress.png");
  progress->StopButton()->click();
  ASSERT_TRUE(RunUntil([&] { return ShownProgress() == nullptr && !montage->IsBeingProcessed(); }));
  EXPECT_TRUE(RunUntil([&] { return view->IsEditEnabled(); }, 5)) << "and opened again at the end";
  SettleEvents();
  EXPECT_EQ(OpenReport(), nullptr) << "a stopped run shows no report";
  EXPECT_EQ(montage->GetNumUndoableOperations(), stepsBefore);
  for (const auto& [clip, gain] : clips)
    EXPECT_EQ(clip->GetGain(), gain);
  EXPECT_EQ(montage->OutputTrack().GetGain(), 1.0f);
  EXPECT_EQ(master->MaxChannelGain(), masterGain);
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
  SettleEvents();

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
    SettleEvents();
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
