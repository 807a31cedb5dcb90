// The effects window's slots in the running program: a plug-in chosen for a
// slot while the montage plays stops the playback and plays on from where
// it was; an editor window left for another window keeps what the user set
// in it as an undo step; the window's command bar shows the buttons the
// user chooses, in this window and the next; a plug-in chosen comes up in
// its editor, whose window brings its chain back to the effects window; a
// master-section slot dropped on the table gives the clip its plug-in.

#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlugin.h"
#include "engine/processing/TPluginRegistry.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TTableView.h"
#include "gui/montage/CommandBarButtons.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TLevelPanWidget.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/TMontageView.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TPluginState.h"
#include "model/document/TWave.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVector>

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
  SettleEvents();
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
  EXPECT_TRUE(RunUntil([] { return !IsPlaybackRunning(); }, 5));
  if (made.effects && made.effects->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "MontageEffectsWindow");
  delete made.montage.data();
  SettleEvents();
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
  ASSERT_TRUE(RunUntil([&] { return montage.GetPlaybackPosition() > montage.GetSampleRate() / 4; }))
      << "the playback advances";
  const frame_t before = montage.GetPlaybackPosition();
  const int steps = montage.GetNumUndoableOperations();

  ASSERT_TRUE(ChooseTheGain(*made.effects, 0));
  ASSERT_TRUE(made.clip->Slots().At(0) && made.clip->Slots().At(0)->GetHostedPlugin()) << "the gain runs";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1) << "one step";
  ASSERT_TRUE(RunUntil([&] { return montage.IsPlaying() && IsPlaybackRunning(); }, 10))
      << "the playback runs again";
  const frame_t after = montage.GetPlaybackPosition();
  EXPECT_GE(after, before) << "from where it was, not from the start";
  EXPECT_LT(after, before + montage.GetSampleRate()) << "and not far past it";
  EXPECT_TRUE(RunUntil([&] { return montage.GetPlaybackPosition() > after; })) << "it plays on";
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
  SettleEvents();
  auto* slider = window->findChild<QSlider*>();
  ASSERT_TRUE(slider);
  // Another step between: the editor's step stands alone.
  ASSERT_TRUE(WasDone(TOp_RenameClip::Submit(montage, *made.clip, QStringLiteral("Verse"))));
  const QByteArray kept = slot.GetPresetState().data;
  const int steps = montage.GetNumUndoableOperations();
  slider->setValue(slider->minimum());
  SettleEvents();
  TPluginState shown;
  slot.GetHostedPlugin()->TakeState(shown);
  ASSERT_NE(shown.data, kept) << "the editor changed the plug-in";

  // The user goes back to the main window.
  QApplication::setActiveWindow(&MainWindow());
  SettleEvents();
  EXPECT_EQ(slot.GetPresetState().data, shown.data) << "the slot keeps what the editor showed";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(montage.FirstUndoableOperation());
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Change effect"));
  EXPECT_TRUE(montage.HasUnsavedChanges());
  // Undo gives the plug-in that plays its state from before the edit.
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  SettleEvents();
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
      SettleEvents();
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
  SettleEvents();
  EXPECT_EQ(made.effects->Model()->ShownLocation().kind, TDspUnit::kTrackChain);
  EXPECT_TRUE(ChosenBarButtons("MenuBarMontageAudioQueue").has_value()) << "kept for the next session";
  SetChosenBarButtons("MenuBarMontageAudioQueue", std::nullopt);
  EndWith(made);
}

namespace {

// The window modes for one scenario, put back after it.
struct TWindowModesFor
{
  explicit TWindowModesFor(int mod) { PluginWindowModes().mod = mod; }
  ~TWindowModesFor() { PluginWindowModes() = kept; }
  TPluginWindowModes kept = PluginWindowModes();
};

} // namespace

// The gain chosen from the slot's menu comes up in its editor at once; a
// click on the slot, already selected, offers the menu again; when the
// user then works in the track's editor, the effects window shows the
// track's chain, and back in the clip's editor, the clip's.
TEST(MontageEffectSlots, APluginChosenComesUpInItsEditorAndItsWindowBringsItsChainBack)
{
  ShowMainWindowAt(QSize(1400, 900));
  const TWindowModesFor modes(1);
  TEffectsOfAToneClip made = EffectsOfAToneClip("montage-chosen-editor");
  ASSERT_TRUE(made.montage && made.effects);
  TDspUnitModel& model = *made.effects->Model();
  ASSERT_TRUE(ChooseTheGain(*made.effects, 0));
  QPointer<TPluginWindow> clipWindow = model.SlotEditorWindow(0);
  ASSERT_TRUE(clipWindow) << "the editor comes up";
  EXPECT_TRUE(RunUntil([&] { return clipWindow && clipWindow->isVisible(); }, 5));
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      clipWindow->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-chosen-plugin-editor.png"));

  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QString(); };
    TTableView& table = *made.effects->Table();
    ASSERT_EQ(model.GetCurrentRow(), 0);
    const QRect cell = table.visualRect(model.index(0, TDspUnitModel::kNameColumn));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(RunUntil([&] { return runner.menus.size() == 1; }, 5)) << "the selected slot's click";
    // Past the time a press may still become a drag: no second menu then either.
    RunFor(QApplication::startDragTime() + 100);
    EXPECT_EQ(runner.menus.size(), 1) << "once";
  }

  // The track's gain, from the track's chain.
  made.effects->LevelPan()->TrackButton()->click();
  SettleEvents();
  TDspUnit* track = model.ShownChain();
  ASSERT_TRUE(track && track->GetKind() == TDspUnit::kTrackChain);
  ASSERT_TRUE(ChooseTheGain(*made.effects, -1));
  SettleEvents();
  QPointer<TPluginWindow> trackWindow = model.SlotEditorWindow(model.GetCurrentRow());
  ASSERT_TRUE(trackWindow);
  ASSERT_NE(trackWindow.data(), clipWindow.data()) << "a window of its own";

  QApplication::setActiveWindow(clipWindow.data());
  SettleEvents();
  EXPECT_EQ(model.ShownChain(), made.clip) << "the clip's editor at work";
  EXPECT_TRUE(made.effects->HostName()->text().contains(made.clip->GetDisplayName(0)));
  EXPECT_EQ(model.GetCurrentRow(), 0);
  QApplication::setActiveWindow(trackWindow.data());
  SettleEvents();
  EXPECT_EQ(model.ShownChain(), track) << "the track's editor at work";
  QApplication::setActiveWindow(&MainWindow());
  SettleEvents();
  EndWith(made);
}

// "Edit Clip Plug-ins" on a clip whose chain is full, with one editor window
// per plug-in: the user is told that one plug-in at a time shows, then the
// current slot's editor comes up.
TEST(MontageEffectSlots, EditingTheClipsFullChainTellsOfTheChainModeAndOpensTheCurrentEditor)
{
  ShowMainWindowAt(QSize(1400, 900));
  const TWindowModesFor modes(1);
  ResetMessageBoxOptions();
  TEffectsOfAToneClip made = EffectsOfAToneClip("montage-edit-full-chain");
  ASSERT_TRUE(made.montage && made.effects);
  TDspUnitModel& model = *made.effects->Model();
  ASSERT_TRUE(ChooseTheGain(*made.effects, -1));
  ASSERT_TRUE(ChooseTheGain(*made.effects, -1));
  ASSERT_EQ(made.clip->Slots().CountOccupiedPluginSlots(), 2);
  SettleEvents();
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TPluginWindow*>(widget))
      window->close();
  SettleEvents();
  ASSERT_FALSE(model.SlotEditorWindow(0));
  ASSERT_FALSE(model.SlotEditorWindow(1));
  model.SelectRow(0, true);
  made.montage->SetActiveClip(made.clip, false);
  made.montage->Selection().SelectClip(made.clip, true, false, false);
  // The command is the montage view's: the user is back in it.
  QApplication::setActiveWindow(&MainWindow());
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  view->setFocus(Qt::OtherFocusReason);
  SettleEvents();
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kInfo, QStringLiteral("Only one plug-in at a time can be displayed."));
    ASSERT_TRUE(Commands().TriggerAction("ActEditClipPlugins"));
    SettleEvents();
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join(' ').toStdString();
  }
  EXPECT_TRUE(model.SlotEditorWindow(0)) << "the current slot's editor";
  EXPECT_FALSE(model.SlotEditorWindow(1));
  EndWith(made);
}

// A slot of the master section's window dropped on the effects window: the
// clip's chain gets the same plug-in with the state it runs with in the
// master section (here the fixture's gain halved), as one step; the master
// section keeps its plug-in. The section's own processors are refused.
TEST(MontageEffectSlots, AMasterSectionSlotDroppedOnTheTableGivesTheClipItsPluginAndState)
{
  ShowMainWindowAt(QSize(1400, 900));
  TEffectsOfAToneClip made = EffectsOfAToneClip("montage-master-slot-drop");
  ASSERT_TRUE(made.montage && made.effects);
  TMontage& montage = *made.montage;
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  QByteArray key;
  for (const TPluginInfo& entry : GetAudioEngine()->GetRegistry().GetEntries())
    if (entry.FilePath.endsWith(QStringLiteral("/GainFixture.qbx")))
      key = entry.Ref.GetKey();
  ASSERT_FALSE(key.isEmpty()) << "the fixture is installed";
  const std::unique_ptr<void, void (*)(void*)> emptied(
      master, [](void*) { TMasterSection::Global()->RemovePlugin(0); });
  ASSERT_TRUE(master->InsertPluginByKey(0, key) || RunUntil([&] { return master->SlotAt(0); }, 5));
  ASSERT_TRUE(RunUntil([&] { return master->SlotAt(0) && master->SlotAt(0)->element; }, 5));
  TPlugin& inMaster = *master->SlotAt(0);
  {
    TQbxOpcodes parameters(inMaster.ref, nullptr);
    inMaster.GetParameter(&parameters.GetRef(), TOpcodes::kSelectAll);
    QVector<float> values = parameters.ParameterValues();
    ASSERT_FALSE(values.isEmpty());
    values[0] = 0.25f; // the fixture's gain of 0.5
    parameters.SetParameterValues(values);
    inMaster.SetParameter(&parameters.GetRef(), TOpcodes::kSelectAll);
  }
  const std::vector<float> before = StreamOf(montage);
  const int steps = montage.GetNumUndoableOperations();

  const auto drop = [&](int masterSlot) {
    QMimeData data;
    data.setData(QStringLiteral("application/Sonmira-MsSlot"), QByteArray::number(masterSlot));
    QWidget* viewport = made.effects->Table()->viewport();
    const QPoint below(viewport->width() / 2, viewport->height() - 5);
    QDragEnterEvent enter(below, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(below, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(move.isAccepted()) << "the table takes a master-section slot";
    QDropEvent dropped(below, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    SettleEvents();
  };
  drop(0);
  ASSERT_EQ(made.clip->Slots().CountOccupiedPluginSlots(), 1);
  TPluginSlot& slot = *made.clip->Slots().At(0);
  EXPECT_EQ(slot.GetIdentity().GetKey(), key);
  ASSERT_TRUE(slot.GetHostedPlugin()) << "it runs in the clip's chain";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1) << "one step";
  EXPECT_EQ(master->SlotAt(0), &inMaster) << "the master section keeps its plug-in";
  const std::vector<float> after = StreamOf(montage);
  ASSERT_EQ(after.size(), before.size());
  int sounding = 0, wrong = 0;
  for (size_t at = 0; at < before.size(); ++at) {
    if (std::fabs(before[at]) < 1e-2f)
      continue;
    ++sounding;
    wrong += std::fabs(after[at] / before[at] - 0.5f) > 1e-3f;
  }
  EXPECT_GT(sounding, 0);
  EXPECT_EQ(wrong, 0) << "the clip plays at the master section plug-in's gain";
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  SettleEvents();
  EXPECT_FALSE(made.clip->Slots().At(0)->IsOccupied());

  // The master section's own processors do not run in a montage.
  master->RemovePlugin(0);
  QByteArray builtIn;
  for (const TPluginInfo& entry : GetAudioEngine()->GetRegistry().GetEntries())
    if (entry.Ref.GetName() == QStringLiteral("Vivu Dedozi") && entry.Ref.GetType() == kPluginTypeBuiltIn)
      builtIn = entry.Ref.GetKey();
  ASSERT_FALSE(builtIn.isEmpty());
  ASSERT_TRUE(master->InsertPluginByKey(0, builtIn) || RunUntil([&] { return master->SlotAt(0); }, 5));
  ASSERT_TRUE(RunUntil([&] { return master->SlotAt(0) != nullptr; }, 5));
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, QStringLiteral("is not compatible with the audio montage"));
    drop(0);
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join(' ').toStdString();
  }
  EXPECT_FALSE(made.clip->Slots().HasOccupiedPluginSlot());
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps);
  EndWith(made);
}
