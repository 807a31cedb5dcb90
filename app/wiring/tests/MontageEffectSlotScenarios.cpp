// The effects window's slots in the running program: a plug-in chosen for a
// slot while the montage plays stops the playback and plays on from where
// it was; an editor window left for another window keeps what the user set
// in it as an undo step; the window's command bar shows the buttons the
// user chooses, in this window and the next.

#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/CommandBarButtons.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TPluginState.h"
#include "model/document/TWave.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

using namespace TRunningProgram;

namespace {

// A montage of one clip of an eight-second tone, its clip's chain shown in
// the effects window once the montage's plug-ins run.
struct TEffectsOfAToneClip
{
  QPointer<TMontage> montage;
  TClip* clip = nullptr;
  TMontageDspUnitControl* effects = nullptr;
};

TEffectsOfAToneClip EffectsOfAToneClip(const char* folder)
{
  TEffectsOfAToneClip made;
  const QString tone = NewFolder(folder) + "/tone.wav";
  if (!MakeToneFile(tone, 2, "-b 16 -e signed-integer", 8.0))
    return made;
  TWave* wave = OpenFiles({tone});
  made.montage = wave ? NewMontage() : nullptr;
  if (!made.montage)
    return made;
  made.clip = AddWholeFile(*made.montage, *wave, 0);
  made.montage->SetActiveClip(made.clip, false);
  if (!Commands().TriggerAction("ActShowMontageEffects"))
    return made;
  RunFor(200);
  made.effects = MainWindow().findChild<TMontageDspUnitControl*>();
  if (!made.effects || !RunUntil([&] { return made.montage->GetFlags().pluginsInstantiated; }, 5))
    made.effects = nullptr;
  else
    made.effects->Model()->ShowChain(made.clip);
  return made;
}

// The built-in gain ("…: Gain") chosen from the slot's plug-in menu.
bool ChooseTheGain(TMontageDspUnitControl& effects, int row)
{
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList& texts) {
    for (const QString& text : texts)
      if (text.count(QLatin1Char('/')) == 1 && text.endsWith(QStringLiteral(": Gain")) &&
          !text.startsWith(QStringLiteral("Recently")) && !text.startsWith(QStringLiteral("Favorites")))
        return text;
    return QString();
  };
  return effects.Model()->EnsureFreeSlot(true, -1) &&
         effects.Model()->PluginMenu(row, effects.mapToGlobal(QPoint(10, 10)), false);
}

void EndWith(TEffectsOfAToneClip& made)
{
  StopPlayback();
  RunUntil([] { return !IsPlaybackRunning(); }, 5);
  if (made.effects && made.effects->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "MontageEffectsWindow");
  delete made.montage.data();
  RunFor(50);
  CloseAllDocuments();
}

} // namespace

TEST(MontageEffectSlots, APluginChosenWhileTheMontagePlaysPlaysOnFromWhereItWas)
{
  ShowMainWindowAt(QSize(1400, 900));
  TEffectsOfAToneClip made = EffectsOfAToneClip("montage-slot-while-playing");
  ASSERT_TRUE(made.montage && made.effects);
  TMontage& montage = *made.montage;
  montage.SetCursorPosition(0, true);
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return montage.IsPlaying() && IsPlaybackRunning(); }, 10)) << "it plays";
  RunFor(500);
  const frame_t before = montage.GetPlaybackPosition();
  ASSERT_GT(before, 0);
  const int steps = montage.GetNumUndoableOperations();

  ASSERT_TRUE(ChooseTheGain(*made.effects, 0));
  ASSERT_TRUE(made.clip->Slots().At(0) && made.clip->Slots().At(0)->GetHostedPlugin()) << "the gain runs";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1) << "one step";
  ASSERT_TRUE(RunUntil([&] { return montage.IsPlaying() && IsPlaybackRunning(); }, 10))
      << "the playback runs again";
  const frame_t after = montage.GetPlaybackPosition();
  EXPECT_GE(after, before) << "from where it was, not from the start";
  EXPECT_LT(after, before + montage.GetSampleRate()) << "and not far past it";
  RunFor(300);
  EXPECT_GT(montage.GetPlaybackPosition(), after) << "it plays on";
  EndWith(made);
}

TEST(MontageEffectSlots, AnEditorWindowLeftForTheMainWindowKeepsWhatTheUserSetAsAStep)
{
  ShowMainWindowAt(QSize(1400, 900));
  TEffectsOfAToneClip made = EffectsOfAToneClip("montage-editor-left");
  ASSERT_TRUE(made.montage && made.effects);
  TMontage& montage = *made.montage;
  ASSERT_TRUE(ChooseTheGain(*made.effects, 0));
  TPluginSlot& slot = *made.clip->Slots().At(0);
  ASSERT_TRUE(slot.GetHostedPlugin());
  ASSERT_TRUE(made.effects->Model()->OpenSlotEditor(0, true));
  QPointer<TPluginWindow> window = made.effects->Model()->SlotEditorWindow(0);
  ASSERT_TRUE(window);
  QApplication::setActiveWindow(window.data());
  RunFor(100);
  auto* slider = window->findChild<QSlider*>();
  ASSERT_TRUE(slider);
  // Another step between: the editor's step stands alone.
  ASSERT_TRUE(TOp_RenameClip::Submit(montage, *made.clip, QStringLiteral("Verse")));
  const QByteArray kept = slot.GetPresetState().data;
  const int steps = montage.GetNumUndoableOperations();
  slider->setValue(slider->minimum());
  RunFor(50);
  TPluginState shown;
  slot.GetHostedPlugin()->TakeState(shown);
  ASSERT_NE(shown.data, kept) << "the editor changed the plug-in";

  // The user goes back to the main window.
  QApplication::setActiveWindow(&MainWindow());
  RunFor(100);
  EXPECT_EQ(slot.GetPresetState().data, shown.data) << "the slot keeps what the editor showed";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(montage.FirstUndoableOperation());
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Change effect"));
  EXPECT_TRUE(montage.HasUnsavedChanges());
  // Undo gives the plug-in that plays its state from before the edit.
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  RunFor(50);
  EXPECT_EQ(slot.GetPresetState().data, kept);
  TPluginState again;
  slot.GetHostedPlugin()->TakeState(again);
  EXPECT_EQ(again.data, kept);
  EndWith(made);
}

TEST(MontageEffectSlots, TheCommandBarShowsTheButtonsTheUserChose)
{
  ShowMainWindowAt(QSize(1400, 900));
  SetChosenBarButtons("MenuBarMontageAudioQueue", std::nullopt);
  TEffectsOfAToneClip made = EffectsOfAToneClip("montage-bar-buttons");
  ASSERT_TRUE(made.montage && made.effects);
  TMontageToolBars& bars = made.effects->Bars();
  const auto onBar = [&bars](const QByteArray& key) {
    for (QAction* action : bars.CommandBar()->actions())
      if (auto* command = qobject_cast<TAction*>(action); command && command->Key() == key)
        return true;
    return false;
  };
  ASSERT_FALSE(onBar("ActMonFxTrack"));
  ASSERT_TRUE(onBar("ActMonFxCopy"));
  QAction* customize = nullptr;
  for (QAction* entry : bars.MenuBar()->actions())
    if (entry->menu())
      for (QAction* action : entry->menu()->actions())
        if (action->text() == QStringLiteral("Customize Command Bar..."))
          customize = action;
  ASSERT_TRUE(customize) << "in the window's menu";
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      auto* list = dialog.findChild<QListWidget*>(QStringLiteral("m_commands"));
      ASSERT_TRUE(list);
      for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == QStringLiteral("Track Effects"))
          list->item(i)->setCheckState(Qt::Checked);
        if (list->item(i)->text() == QStringLiteral("Copy"))
          list->item(i)->setCheckState(Qt::Unchecked);
      }
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      dialog.resize(320, 420);
      RunFor(100);
      EXPECT_TRUE(
          dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-command-bar-buttons.png"));
      dialog.accept();
    };
    bars.Registry().UpdateAction("ActCustomizeMontageFxMenu");
    ASSERT_TRUE(customize->isEnabled());
    customize->trigger();
    EXPECT_EQ(runner.dialogs, 1);
  }
  EXPECT_TRUE(onBar("ActMonFxTrack"));
  EXPECT_FALSE(onBar("ActMonFxCopy"));
  // The new button works: it shows the track's chain.
  for (QAction* action : bars.CommandBar()->actions())
    if (auto* command = qobject_cast<TAction*>(action); command && command->Key() == "ActMonFxTrack")
      command->trigger();
  RunFor(50);
  EXPECT_EQ(made.effects->Model()->ShownLocation().kind, TDspUnit::kTrackChain);
  EXPECT_TRUE(ChosenBarButtons("MenuBarMontageAudioQueue").has_value()) << "kept for the next session";
  SetChosenBarButtons("MenuBarMontageAudioQueue", std::nullopt);
  EndWith(made);
}
