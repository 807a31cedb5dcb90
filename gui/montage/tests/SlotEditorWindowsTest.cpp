#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/montage/IMontageEditedPlugin.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/MontageChainAnswers.h"
#include "gui/montage/TAddingPluginDialog.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/tests/MontageWindowsFixture.h"
#include "gui/plugins/TMontagePluginMenus.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/PluginWindowAnswers.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/audio/TPluginState.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TrackOperations.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMutexLocker>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>

namespace {

TPluginRef GainRef()
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  return TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id);
}

// The montage of the windows' tests whose registry also holds the built-in
// gain, which the slots run: its editor is made of standard controls.
struct SlotEditorWindows : ::testing::Test, TMontageWindowsFixture
{
  SlotEditorWindows() : model(DspUnitModelOf(montage))
  {
    InstallHostedPluginAnswers();
    InstallPluginWindowAnswers();
    plugins.engine.AddExternalPlugIn(GainRef(), QStringLiteral("Qbx3InternalPlugin/PluginSet-1002"),
                                     QStringLiteral("Vantorell"), QString());
  }
  ~SlotEditorWindows() override
  {
    for (TClip* clip : clips)
      clip->Slots().DeleteAll();
    montage.GetTrack(0)->Slots().DeleteAll();
    montage.OutputTrack().Slots().DeleteAll();
    PluginWindowModes() = modes;
    RemovePluginWindowAnswers();
    RemoveHostedPluginAnswers();
  }

  TClip& Clip() { return *clips[0]; }
  static void AddGain(TMontage& montage, TDspUnit& chain)
  {
    TPluginSlot slot;
    slot.SetPlugin(montage, GainRef(), chain.GetPluginContext());
    chain.SetSlot(slot, -1, false);
    ASSERT_NE(chain.Slots().At(chain.Slots().Count() - 1)->GetHostedPlugin(), nullptr) << "the gain runs";
  }
  // The clip's chain shown with a running gain in its first slot.
  void ShowClipWithGain()
  {
    ASSERT_NO_FATAL_FAILURE(AddGain(montage, Clip()));
    model.SetDspUnit(TDspUnitLocation(&Clip()), true);
  }
  void Show(TDspUnit& chain) { model.SetDspUnit(TDspUnitLocation(&chain), true); }
  static void Settle()
  {
    for (int i = 0; i < 5; ++i)
      QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TDspUnitModel& model;
  TPluginWindowModes modes = PluginWindowModes();
  TScopedMontageChainAnswers chainAnswers{MontageChainAnswer()};
};

QAction* PowerOf(const TPluginWindow& window)
{
  for (QAction* action : window.findChildren<QAction*>())
    if (action->toolTip() == PluginWindowLook::CommandToolTip(4))
      return action;
  return nullptr;
}

TPluginUi* EditorHostOfFirstSlot(const TDspUnit& chain)
{
  return TDspUnitModel::EditorHostOf(chain.Slots().At(0));
}

QStringList TabTexts(const TPluginWindow& window)
{
  QStringList texts;
  if (const TPluginSelectionBar* bar = window.GetSelectionBar())
    for (int tab = 0; tab < bar->TabBar()->count(); ++tab)
      texts << bar->TabBar()->tabText(tab);
  return texts;
}

} // namespace

TEST_F(SlotEditorWindows, ASlotsEditorOpensOnItsRunningPluginAndComesUpAgain)
{
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  Clip().Slots().InsertEmptySlot(1);
  model.SetDspUnit(TDspUnitLocation(&Clip()), true);
  model.SelectRow(1, true);

  ASSERT_TRUE(model.OpenSlotEditor(0, true));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->GetContext(), PluginUiContext::kClipChain);
  EXPECT_EQ(window->GetChainId(), Clip().GetSerial());
  EXPECT_EQ(window->GetTitleLabelText().trimmed(), Clip().GetDisplayName(0)) << "the title names the chain";
  EXPECT_EQ(model.GetCurrentRow(), 0) << "the slot opened is the current one";
  EXPECT_EQ(Clip().GetCurrentSlotId(), Clip().Slots().At(0)->GetSerial());

  // The editor is the one of the element the streamer runs, and moves the
  // value of the instance that element shares.
  auto* editor = qobject_cast<TGenericQbxPluginUi*>(window->GetPluginUi());
  ASSERT_TRUE(editor);
  auto* edited = dynamic_cast<IMontageEditedPlugin*>(Clip().Slots().At(0)->GetHostedPlugin());
  ASSERT_TRUE(edited && edited->EditorHandle());
  EXPECT_EQ(edited->EditorHandle()->GetEditor(), editor);
  QSlider* gain = editor->Slider(0);
  ASSERT_TRUE(gain && editor->GetQbx3Plugin());
  gain->setValue(gain->maximum());
  EXPECT_NEAR(editor->GetQbx3Plugin()->GetParameterValue(QByteArray::number(0)), 1.0, 1e-6);
  gain->setValue(gain->minimum());
  EXPECT_NEAR(editor->GetQbx3Plugin()->GetParameterValue(QByteArray::number(0)), 0.0, 1e-6);

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-slot-editor-window.png"));

  // Opening it again brings up the same window, none other.
  window->hide();
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  EXPECT_EQ(model.SlotEditorWindow(0), window.data());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(SlotEditorWindows, AWindowOfItsOwnGoesWithThePluginOfItsSlot)
{
  PluginWindowModes().mod = 1;
  struct Case
  {
    const char* what;
    std::function<void(TDspUnitModel&)> change;
  };
  const Case cases[] = {
      {"removed", [](TDspUnitModel& m) { m.RemovePlugin(0); }},
      {"replaced", [](TDspUnitModel& m) { EXPECT_TRUE(m.ApplyMenuChoice(0, GainRef().GetKey(), false)); }},
      {"chain emptied", [this](TDspUnitModel&) { Clip().Slots().DeleteAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clip().Slots().DeleteAll();
    ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
    ASSERT_TRUE(model.OpenSlotEditor(0, false));
    QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
    ASSERT_TRUE(window);
    c.change(model);
    Settle();
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "no window is left for the plug-in gone";
    if (window)
      delete window.data();
  }
}

TEST_F(SlotEditorWindows, SlotsWithoutARunningPluginOpenNoWindow)
{
  AddPlugin(Clip(), "Echo"); // known, but the engine cannot run it
  Clip().Slots().InsertEmptySlot(1);
  model.SetDspUnit(TDspUnitLocation(&Clip()), true);
  model.SelectRow(1, true);
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam, QStringLiteral("The plug-in can't be opened."));
    EXPECT_FALSE(model.OpenSlotEditor(0, true));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(model.GetCurrentRow(), 1) << "the selection stays";
  for (int row : {1, 2, -1}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(model.OpenSlotEditor(row, true)) << "a free slot or a row outside the chain";
    EXPECT_EQ(model.SlotEditorWindow(row), nullptr);
  }
}

TEST_F(SlotEditorWindows, AChainWindowHasATabPerSlotAndShowsTheEditorOfTheTabChosen)
{
  PluginWindowModes().mod = 6;
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, Clip()));
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, Clip()));
  Show(Clip());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window && window->HasSelectionBar());
  EXPECT_EQ(Clip().GetChainWindow(), window.data()) << "the window serves the chain";
  EXPECT_EQ(TabTexts(*window), (QStringList{"Gain", "Gain", QString()})) << "two slots and the add tab";
  EXPECT_EQ(window->GetSelectionBar()->TabBar()->currentIndex(), 0);

  // The second tab: the effects window follows and the window shows that
  // slot's editor instead of the first's.
  window->GetSelectionBar()->TabBar()->setCurrentIndex(1);
  Settle();
  EXPECT_EQ(model.GetCurrentRow(), 1);
  EXPECT_EQ(Clip().GetCurrentSlotId(), Clip().Slots().At(1)->GetSerial());
  EXPECT_EQ(model.SlotEditorWindow(1), window.data());
  EXPECT_EQ(model.SlotEditorWindow(0), nullptr) << "one editor at a time in the window";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-chain-window.png"));

  // The tabs follow the chain: the first plug-in removed leaves a free slot,
  // the window stays with the chain and shows the editor of its tab.
  model.RemovePlugin(0);
  Settle();
  ASSERT_TRUE(window);
  EXPECT_EQ(TabTexts(*window), (QStringList{"...", "Gain", QString()}));
  EXPECT_EQ(model.SlotEditorWindow(1), window.data());
  model.RemovePlugin(1);
  Settle();
  ASSERT_TRUE(window) << "a chain window stays with its chain";
  EXPECT_EQ(window->GetPluginUi(), nullptr);
  EXPECT_EQ(TabTexts(*window), (QStringList{"...", "...", QString()}));
  delete window.data();
}

TEST_F(SlotEditorWindows, OnAndOffInTheChainWindowBypassTheInstanceThatPlays)
{
  PluginWindowModes().mod = 6;
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  QAction* power = PowerOf(*window);
  ASSERT_TRUE(power && power->isEnabled()) << "the montage answers for the slot";
  EXPECT_FALSE(power->isChecked());
  TPluginSlot& slot = *Clip().Slots().At(0);
  ASSERT_TRUE(slot.IsActive());

  power->trigger(); // off
  EXPECT_TRUE(slot.IsBypassed());
  EXPECT_FALSE(slot.IsActive()) << "the streamer skips the plug-in";
  EXPECT_EQ(model.data(model.index(0, TDspUnitModel::kNameColumn), Qt::CheckStateRole).toInt(),
            Qt::Unchecked);
  EXPECT_TRUE(power->isChecked());
  ASSERT_TRUE(montage.FirstUndoableOperation()) << "one undo step";
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_TRUE(Clip().Slots().At(0)->IsActive());
  Settle();
  EXPECT_FALSE(power->isChecked()) << "the window follows the undo";
  power->trigger();
  power->trigger(); // and on again
  EXPECT_TRUE(Clip().Slots().At(0)->IsActive());
  delete window.data();
}

TEST_F(SlotEditorWindows, ChainWindowsAreReusedUnlessLockedAndByKindInMode10)
{
  for (TClip* clip : clips)
    ASSERT_NO_FATAL_FAILURE(AddGain(montage, *clip));
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, *montage.GetTrack(0)));
  auto open = [this](TDspUnit& chain) -> TPluginWindow* {
    Show(chain);
    EXPECT_TRUE(model.OpenSlotEditor(0, false));
    return model.SlotEditorWindow(0);
  };

  PluginWindowModes().mod = 6;
  QPointer<TPluginWindow> first = open(*clips[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(open(*clips[1]), first.data()) << "another clip's editor reuses the window";
  EXPECT_EQ(clips[1]->GetChainWindow(), first.data());
  EXPECT_EQ(clips[0]->GetChainWindow(), nullptr) << "the window serves one chain";
  EXPECT_EQ(TDspUnitModel::FindReusableChainWindow(montage, true, false, false), first.data());
  ASSERT_TRUE(first->GetLockAction());
  first->GetLockAction()->setChecked(true);
  EXPECT_EQ(TDspUnitModel::FindReusableChainWindow(montage, true, true, true), nullptr);
  QPointer<TPluginWindow> second = open(*clips[2]);
  ASSERT_TRUE(second);
  EXPECT_NE(second.data(), first.data()) << "a locked window keeps its chain";
  EXPECT_EQ(open(*clips[1]), first.data()) << "its own chain still opens in it";
  EXPECT_EQ(TDspUnitModel::FindDspUnitBySerial(montage, clips[2]->GetSerial()), clips[2]);
  EXPECT_EQ(TDspUnitModel::FindDspUnitBySerial(montage, 0), nullptr);
  delete first.data();
  delete second.data();

  // Mode 10: a track's editor does not take a clip's window.
  PluginWindowModes().mod = 10;
  QPointer<TPluginWindow> clipWindow = open(*clips[0]);
  QPointer<TPluginWindow> trackWindow = open(*montage.GetTrack(0));
  ASSERT_TRUE(clipWindow && trackWindow);
  EXPECT_NE(clipWindow.data(), trackWindow.data());
  delete clipWindow.data();
  delete trackWindow.data();

  // Mode 1: every editor has a window of its own and no chain has one.
  PluginWindowModes().mod = 1;
  Clip().Slots().InsertEmptySlot(1);
  QPointer<TPluginWindow> own = open(Clip());
  ASSERT_TRUE(own);
  EXPECT_EQ(Clip().GetChainWindow(), nullptr);
  EXPECT_FALSE(model.OpenSlotEditor(1, true)) << "a free slot opens nothing";
  EXPECT_FALSE(model.IsChainWindowAvailable());
  delete own.data();
}

TEST_F(SlotEditorWindows, TheChainWindowsNavigationGoesToTheNextClipAndToItsTrack)
{
  PluginWindowModes().mod = 6;
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, *clips[0]));
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, *clips[1]));
  Show(*clips[0]);
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  QAction* next = window->GetNavigationAction(EChainNavigation::kNextClip);
  ASSERT_TRUE(next && next->isVisible() && next->isEnabled());

  next->trigger();
  Settle();
  EXPECT_EQ(model.ShownChain(), static_cast<TDspUnit*>(clips[1])) << "Verse follows Intro on its track";
  EXPECT_EQ(model.SlotEditorWindow(0), window.data()) << "the window shows Verse's gain";
  EXPECT_EQ(window->GetChainId(), clips[1]->GetSerial());
  next->trigger();
  Settle();
  EXPECT_EQ(model.ShownChain(), static_cast<TDspUnit*>(clips[1])) << "no clip after Verse on the track";

  window->GetNavigationAction(EChainNavigation::kShowTrackPlugins)->trigger();
  Settle();
  EXPECT_EQ(model.ShownChain(), static_cast<TDspUnit*>(montage.GetTrack(0)));
  EXPECT_EQ(window->GetChainId(), montage.GetTrack(0)->GetSerial()) << "the window shows the track's chain";
  EXPECT_EQ(window->GetPluginUi(), nullptr) << "which holds no plug-in";
  delete window.data();
}

TEST_F(SlotEditorWindows, UnlockingAChainWindowLocksTheOtherClipAndTrackWindowsNotTheOutputs)
{
  PluginWindowModes().mod = 6;
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, Clip()));
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, *montage.GetTrack(0)));
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, montage.OutputTrack()));
  QList<QPointer<TPluginWindow>> windows;
  for (TDspUnit* chain : {static_cast<TDspUnit*>(&Clip()), static_cast<TDspUnit*>(montage.GetTrack(0)),
                          static_cast<TDspUnit*>(&montage.OutputTrack())}) {
    Show(*chain);
    ASSERT_TRUE(model.OpenSlotEditor(0, false));
    windows << model.SlotEditorWindow(0);
    ASSERT_TRUE(windows.last() && windows.last()->GetLockAction());
    windows.last()->GetLockAction()->setChecked(true); // the next chain gets a window of its own
  }
  ASSERT_EQ(QSet<TPluginWindow*>({windows[0], windows[1], windows[2]}).size(), 3);
  windows[2]->GetLockAction()->setChecked(false);
  windows[1]->GetLockAction()->setChecked(false);
  windows[0]->GetLockAction()->setChecked(false);
  EXPECT_TRUE(windows[1]->GetLockAction()->isChecked()) << "the track's window is locked";
  EXPECT_FALSE(windows[2]->GetLockAction()->isChecked()) << "the output's window keeps its lock state";
  for (const QPointer<TPluginWindow>& window : windows)
    delete window.data();
}

// The montage read back from its file, asking nothing and showing nothing.
TResult<std::unique_ptr<TMontage>> ReadQuietly(const TFileName& file)
{
  TMontageReadOptions quietly;
  quietly.askNothing = true;
  quietly.showMessages = false;
  return ReadMontageFile(file, quietly);
}

// The state of the plug-in running in the chain's first slot.
QByteArray LiveState(TDspUnit& chain)
{
  TPluginState state;
  chain.Slots().At(0)->GetHostedPlugin()->TakeState(state);
  return state.data;
}

// The running gain's state with its gain value (the built-in gain keeps
// its values as doubles; a new one stands at 2/3).
QByteArray WithGain(QByteArray state, double gain)
{
  const double standing = 2.0 / 3.0;
  const int at = state.indexOf(QByteArray(reinterpret_cast<const char*>(&standing), sizeof standing));
  if (at >= 0)
    state.replace(at, int(sizeof gain), QByteArray(reinterpret_cast<const char*>(&gain), sizeof gain));
  return state;
}

// What the running plug-ins hold while their editors are open goes to disk
// with the montage, whichever chain the effects window shows: the track's
// editor stays open while the window shows the clip's chain. Each changed
// slot is one step.
TEST_F(SlotEditorWindows, ASaveKeepsWhatTheOpenEditorsOfEveryChainShow)
{
  PluginWindowModes().mod = 1;
  PluginWindowModes().sol = false; // the track's window stays open
  TDspUnit& track = *montage.GetTrack(0);
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, track));
  Show(track);
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  ASSERT_TRUE(EditorHostOfFirstSlot(track) && EditorHostOfFirstSlot(Clip()));
  const TPluginState untouched = Clip().Slots().At(0)->GetPresetState();
  const TPluginState trackUntouched = track.Slots().At(0)->GetPresetState();
  ASSERT_TRUE(untouched.valid) << "an editor opens with the slot's state kept";

  const auto live = LiveState;
  const auto turn = [&live](TDspUnit& chain, double gain) {
    TPluginState state;
    chain.Slots().At(0)->GetHostedPlugin()->TakeState(state);
    state.data = WithGain(state.data, gain);
    chain.Slots().At(0)->GetHostedPlugin()->RestoreState(state);
    return live(chain);
  };
  const QByteArray trackState = turn(track, 0.25), clipState = turn(Clip(), 0.75);
  ASSERT_NE(trackState, untouched.data) << "the track's gain changed";
  ASSERT_NE(clipState, untouched.data) << "the clip's gain changed";
  ASSERT_NE(trackState, clipState);
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState(), untouched) << "kept only when asked for";

  QTemporaryDir dir;
  const TFileName file(dir.filePath(QStringLiteral("edited.mon")));
  const int steps = montage.GetNumUndoableOperations();
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(montage.SaveToFile(nullptr, file, mode, 0).IsOk());
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 2) << "a step per changed slot";
  EXPECT_FALSE(montage.IsMontageModified()) << "the steps are saved";
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState().data, clipState);

  TResult<std::unique_ptr<TMontage>> read = ReadQuietly(file);
  ASSERT_TRUE(read.IsOk());
  TMontage& reopened = *read.Value();
  ASSERT_GT(reopened.Clips().Count(), 0);
  EXPECT_EQ(reopened.GetTrack(0)->Slots().At(0)->GetPresetState().data, trackState);
  EXPECT_EQ(reopened.Clips().At(0)->Slots().At(0)->GetPresetState().data, clipState);

  // A second save finds nothing new; undo gives the slots their old states
  // (the track's step came last).
  ASSERT_TRUE(montage.SaveToFile(nullptr, file, mode, 0).IsOk());
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 2);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(track.Slots().At(0)->GetPresetState().data, trackUntouched.data);
  EXPECT_EQ(live(track), trackUntouched.data) << "the running plug-in follows";
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState().data, clipState);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState().data, untouched.data);
  for (TClip* clip : reopened.Clips())
    clip->Slots().DeleteAll();
  reopened.GetTrack(0)->Slots().DeleteAll();
}

namespace {

QByteArray BytesOf(double value)
{
  return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// How much louder the second pull is than the first, frame by frame; NaN
// when the factor is not the same on every frame that sounds.
double LevelFactor(const StreamFixture::TPulled& before, const StreamFixture::TPulled& after)
{
  double factor = std::nan("");
  if (before.channels.size() != after.channels.size() || before.Length() != after.Length())
    return factor;
  for (size_t c = 0; c < before.channels.size(); ++c)
    for (size_t i = 0; i < before.channels[c].size(); ++i) {
      const double was = before.channels[c][i];
      if (std::fabs(was) < 1e-3)
        continue;
      const double now = after.channels[c][i] / was;
      if (std::isnan(factor))
        factor = now;
      else if (std::fabs(now - factor) > 1e-4 * std::fabs(factor))
        return std::nan("");
    }
  return factor;
}

} // namespace

// The editor moves the gain the montage plays and saves: the slider's new
// value is the running plug-in's, the streamed clip is scaled by it, and a
// save and a reopening keep it, for a clip's chain and a track's.
TEST_F(SlotEditorWindows, TheEditorsControlDrivesThePluginThatPlaysAndIsSaved)
{
  PluginWindowModes().mod = 1;
  // The medium outlives the montage that plays it.
  static StreamFixture::TGeneratedMedia media{0.25f, 2, 40000, 44100};
  Clip().MediaReference().SetMedia(&media);
  struct Case
  {
    const char* what;
    TDspUnit* chain;
    std::function<TDspUnit&(TMontage&)> reopenedChain;
  };
  const Case cases[] = {
      {"clip", &Clip(), [](TMontage& m) -> TDspUnit& { return *m.Clips().At(0); }},
      {"track", montage.GetTrack(0), [](TMontage& m) -> TDspUnit& { return *m.GetTrack(0); }},
  };
  const auto live = LiveState;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDspUnit& chain = *c.chain;
    ASSERT_NO_FATAL_FAILURE(AddGain(montage, chain));
    Show(chain);
    ASSERT_TRUE(model.OpenSlotEditor(0, false));
    QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
    auto* editor = window ? qobject_cast<TGenericQbxPluginUi*>(window->GetPluginUi()) : nullptr;
    ASSERT_TRUE(editor && editor->Slider(0));
    const QByteArray standing = live(chain);
    ASSERT_TRUE(standing.contains(BytesOf(2.0 / 3.0))) << "a new gain stands at 0 dB";
    const StreamFixture::TPulled untouched = StreamFixture::Pull(montage, {}, 0, 6000, 2048);
    ASSERT_EQ(untouched.Length(), 6000);

    struct Move
    {
      int position;
      double decibels;
    };
    QSlider* gain = editor->Slider(0);
    for (const Move& move : {Move{gain->maximum(), 12.0}, Move{gain->minimum(), -24.0}}) {
      SCOPED_TRACE(move.decibels);
      gain->setValue(move.position);
      const double normalized = (move.decibels + 24.0) / 36.0;
      const QByteArray running = live(chain);
      EXPECT_TRUE(running.contains(BytesOf(normalized))) << "the running plug-in has the editor's value";
      EXPECT_FALSE(running.contains(BytesOf(2.0 / 3.0)));
      const StreamFixture::TPulled moved = StreamFixture::Pull(montage, {}, 0, 6000, 2048);
      EXPECT_NEAR(LevelFactor(untouched, moved), std::pow(10.0, move.decibels / 20.0), 1e-3)
          << "the played samples follow the editor";
    }

    QTemporaryDir dir;
    const TFileName file(dir.filePath(QStringLiteral("edited.mon")));
    TSaveMode mode(TSaveMode::kSaveAs);
    ASSERT_TRUE(montage.SaveToFile(nullptr, file, mode, 0).IsOk());
    EXPECT_EQ(chain.Slots().At(0)->GetPresetState().data, live(chain)) << "the slot keeps what plays";
    TResult<std::unique_ptr<TMontage>> read = ReadQuietly(file);
    ASSERT_TRUE(read.IsOk());
    TMontage& reopened = *read.Value();
    TDspUnit& again = c.reopenedChain(reopened);
    ASSERT_GT(again.Slots().Count(), 0);
    EXPECT_EQ(again.Slots().At(0)->GetPresetState().data, live(chain)) << "the saved state is the edited one";
    for (TClip* clip : reopened.Clips())
      clip->Slots().DeleteAll();
    for (int t = 0; t < reopened.GetTrackCount(); ++t)
      reopened.GetTrack(t)->Slots().DeleteAll();
    chain.Slots().DeleteAll();
    Settle();
    delete window.data();
  }
  Clip().MediaReference().SetMedia(nullptr);
}

// A slot read from a file gets its state after its plug-in started: the
// editor opened then shows that state and leaves the running plug-in as it
// is.
TEST_F(SlotEditorWindows, AnEditorOpensOnTheStateThePluginPlaysWith)
{
  PluginWindowModes().mod = 1;
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, Clip()));
  TPluginState state;
  Clip().Slots().At(0)->GetHostedPlugin()->TakeState(state);
  state.data = WithGain(state.data, 0.25);
  Clip().Slots().At(0)->GetHostedPlugin()->RestoreState(state);
  const QByteArray restored = LiveState(Clip());
  ASSERT_TRUE(restored.contains(BytesOf(0.25)));

  Show(Clip());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  auto* editor = window ? qobject_cast<TGenericQbxPluginUi*>(window->GetPluginUi()) : nullptr;
  ASSERT_TRUE(editor && editor->Slider(0));
  EXPECT_EQ(editor->Slider(0)->value(), 250) << "the slider stands where the plug-in does";
  Settle();
  EXPECT_EQ(LiveState(Clip()), restored) << "opening the editor changed nothing";
  delete window.data();
}

namespace {

// The running gain of the chain's first slot set from one value to
// another, as its editor does; the plug-in's state then.
QByteArray TurnGain(TDspUnit& chain, double to)
{
  TPluginState state;
  IMontageSlotPlugin& plugin = *chain.Slots().At(0)->GetHostedPlugin();
  plugin.TakeState(state);
  // The gains the tests set, the standing one first.
  for (const double from : {2.0 / 3.0, 0.75, 0.25, 0.5}) {
    const QByteArray was(reinterpret_cast<const char*>(&from), sizeof from);
    const int at = state.data.indexOf(was);
    if (at >= 0) {
      state.data.replace(at, int(sizeof to), QByteArray(reinterpret_cast<const char*>(&to), sizeof to));
      break;
    }
  }
  plugin.RestoreState(state);
  return LiveState(chain);
}

} // namespace

// Showing another chain keeps what the open editor of the chain left
// behind shows: as a step while nothing waits to be redone; with steps to
// redo, or inside an undo, in the slot outside the history (the montage
// counts as changed), and the redo list stays whole.
TEST_F(SlotEditorWindows, TheChainLeftBehindKeepsWhatItsEditorShowsAndNoRedoIsDropped)
{
  PluginWindowModes().mod = 1;
  PluginWindowModes().sol = false;
  TDspUnit& track = *montage.GetTrack(0);
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  const QByteArray first = TurnGain(Clip(), 0.75);
  ASSERT_NE(first, Clip().Slots().At(0)->GetPresetState().data);
  const int steps = montage.GetNumUndoableOperations();
  Show(track);
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState().data, first) << "kept as the window showed it";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1) << "one step";
  Show(Clip());
  Show(track);
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1) << "nothing new, no step";

  // A step waits to be redone: the next state is kept without dropping it.
  ASSERT_TRUE(montage.UndoOperation());
  ASSERT_EQ(montage.GetNumRedoableOperations(), 1);
  Show(Clip());
  const QByteArray second = TurnGain(Clip(), 0.25);
  const int outside = montage.GetChangedOutsideUndo();
  Show(track);
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState().data, second);
  EXPECT_EQ(montage.GetNumRedoableOperations(), 1) << "the redo list stays";
  EXPECT_GT(montage.GetChangedOutsideUndo(), outside) << "a change to save";

  // Inside an undo (of a track inserted while the clip's chain is shown,
  // which shows the chain again): the same.
  ASSERT_TRUE(montage.RedoOperation());
  // As in the program: the plug-ins run, and the clip is the focused one,
  // whose chain comes back after the tracks changed.
  montage.Flags().pluginsInstantiated = true;
  montage.SetActiveClip(&Clip(), false);
  Show(Clip());
  ASSERT_TRUE(WasDone(TOp_InsertNewTrack::Submit(montage, montage.GetTrackCount(), 2, EMediaType::kAudio,
                                                 TAudioTrack::kDefaultDispatch)));
  const QByteArray third = TurnGain(Clip(), 0.5);
  Settle();
  ASSERT_EQ(model.ShownChain(), &Clip());
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState().data, third);
  EXPECT_EQ(montage.GetNumRedoableOperations(), 1) << "the track's insertion can be redone";
  EXPECT_TRUE(montage.RedoOperation());
}

// As the window of an editor stops being the active one, what the user
// set there goes into the slot as one step; nothing while it is unchanged.
// The question alone changes nothing.
TEST_F(SlotEditorWindows, AnEditorsWindowLeftBehindKeepsWhatTheUserSet)
{
  PluginWindowModes().mod = 1;
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  TPluginSlot& slot = *Clip().Slots().At(0);
  EXPECT_FALSE(model.IsSlotStateModified(slot, 0, ESlotStateCheck::kTest));
  // The effects window shows another chain while the user works in the
  // clip's editor.
  const int steps = montage.GetNumUndoableOperations();
  Show(montage.OutputTrack());
  ASSERT_EQ(montage.GetNumUndoableOperations(), steps) << "nothing to keep yet";
  const TPluginState kept = slot.GetPresetState();
  const QByteArray turned = TurnGain(Clip(), 0.75);
  EXPECT_TRUE(model.IsSlotStateModified(slot, 0, ESlotStateCheck::kTest));
  EXPECT_TRUE(model.IsSlotStateModified(slot, 0, ESlotStateCheck::kTest)) << "asking again: the same";
  EXPECT_EQ(slot.GetPresetState(), kept) << "the question alone keeps nothing";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps);

  // The window's deactivation shows the clip's chain again and keeps the
  // state as one step.
  QEvent deactivated(QEvent::ActivationChange);
  QApplication::sendEvent(window.data(), &deactivated);
  EXPECT_EQ(model.ShownChain(), &Clip());
  EXPECT_EQ(slot.GetPresetState().data, turned);
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1);
  EXPECT_FALSE(model.IsSlotStateModified(slot, 0, ESlotStateCheck::kTest));
  QApplication::sendEvent(window.data(), &deactivated);
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1) << "nothing new";
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(LiveState(Clip()), kept.data) << "the step gives the plug-in its old state";
}

// An editor closed keeps what it showed in its slot, and the montage asks
// to be saved: the state is no longer only in the running plug-in.
TEST_F(SlotEditorWindows, AnEditorClosedKeepsItsStateAsAChangeToSave)
{
  PluginWindowModes().mod = 1;
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  montage.MarkUnchanged();
  ASSERT_FALSE(montage.IsMontageModified());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  const QByteArray turned = TurnGain(Clip(), 0.75);
  window->close();
  Settle();
  EXPECT_FALSE(window);
  EXPECT_EQ(Clip().Slots().At(0)->GetPresetState().data, turned);
  EXPECT_TRUE(montage.IsMontageModified()) << "the close asks whether to save";
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_NE(LiveState(Clip()), turned);
}

// A plug-in chosen in the menu comes up in its editor at once, with the
// focus: from the effects window's table and from the adding dialog, whose
// choice also closes it.
TEST_F(SlotEditorWindows, APluginChosenInTheMenuOpensItsEditorWithTheFocus)
{
  PluginWindowModes().mod = 1;
  Show(Clip());
  ASSERT_TRUE(model.ApplyMenuChoice(-1, GainRef().GetKey(), false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window) << "the editor of the plug-in chosen";
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->GetPluginUi(), EditorHostOfFirstSlot(Clip()));
  EXPECT_EQ(model.GetCurrentRow(), 0);
  window->close();
  Settle();

  // The clip of the adding dialog: the menu's choice opens the editor of
  // the slot it filled.
  TMontagePluginMenus& menus = MontagePluginMenus();
  menus.EnsureCreated();
  QMenu* menu = menus.ShowClipMenu(QPoint());
  ASSERT_NE(menu, nullptr);
  std::unique_ptr<QAction> entry(menu->addAction(QStringLiteral("Gain")));
  entry->setData(GainRef().GetKey());
  TScriptedModalRunner runner;
  int result = -1;
  runner.onDialog = [&](QDialog& dialog) {
    static_cast<TAddingPluginDialog&>(dialog).MenuButton()->pressed();
    result = dialog.result();
  };
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Gain"); };
  TClip& other = *clips[1];
  montage.SetActiveClip(&other, false);
  ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(result, QDialog::Accepted) << "the choice closes the dialog";
  EXPECT_EQ(Names(other), QStringList({"Gain"}));
  window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetChainId(), other.GetSerial());
  EXPECT_TRUE(window->isVisible());
}

// A plug-in window that becomes the active one makes the effects window
// show its chain, with the window's slot current, and opens nothing anew.
TEST_F(SlotEditorWindows, APluginWindowMadeActiveShowsItsChainInTheEffectsWindow)
{
  PluginWindowModes().mod = 1;
  TAudioTrack& track = *montage.GetTrack(0);
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, track));
  track.Slots().InsertEmptySlot(0);
  Show(track);
  ASSERT_TRUE(model.OpenSlotEditor(1, false));
  QPointer<TPluginWindow> trackWindow = model.SlotEditorWindow(1);
  ASSERT_TRUE(trackWindow);
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> clipWindow = model.SlotEditorWindow(0);
  ASSERT_TRUE(clipWindow);
  ASSERT_EQ(model.ShownChain(), &Clip());
  // The windows shown have become active in turn: the last one shown, the
  // clip's, is the active one.
  Settle();
  ASSERT_EQ(model.ShownChain(), &Clip());
  const int steps = montage.GetNumUndoableOperations();

  QApplication::setActiveWindow(trackWindow);
  ASSERT_TRUE(trackWindow->isActiveWindow());
  Settle();
  EXPECT_EQ(model.ShownChain(), &track);
  EXPECT_EQ(model.GetCurrentRow(), 1) << "the row of the window's slot";
  EXPECT_EQ(model.SlotEditorWindow(1), trackWindow.data()) << "the same editor";
  EXPECT_TRUE(clipWindow) << "the other window stays";

  QApplication::setActiveWindow(clipWindow);
  Settle();
  EXPECT_EQ(model.ShownChain(), &Clip());
  EXPECT_EQ(model.GetCurrentRow(), 0);
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps) << "nothing was edited";

  // A window whose chain went finds nothing to show.
  QApplication::setActiveWindow(nullptr);
  Show(montage.OutputTrack());
  {
    QMutexLocker lock(montage.GetMutex());
    track.Slots().DeleteAll();
  }
  Settle();
  if (trackWindow)
    QApplication::setActiveWindow(trackWindow);
  Settle();
  EXPECT_EQ(model.ShownChain(), &montage.OutputTrack());
  QApplication::setActiveWindow(nullptr);
}

// The plug-ins of the focused clip: the editor of its current slot opens
// with the focus; with chain windows off, a full chain first says (once,
// silenced by its key) that one plug-in at a time is shown.
TEST_F(SlotEditorWindows, EditingAFullClipChainOpensTheCurrentEditorAndTellsOfTheChainMode)
{
  PluginWindowModes().mod = 1;
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, Clip()));
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, Clip()));
  montage.SetActiveClip(&Clip(), false);
  Show(Clip());
  model.SelectRow(1, true);
  ResetMessageBoxOptions();
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kInfo, QStringLiteral("chain mode is not activated"), kMessageOk, true);
    ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join(' ').toStdString();
  }
  QPointer<TPluginWindow> window = model.SlotEditorWindow(1);
  ASSERT_TRUE(window) << "the current slot's editor";
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(model.SlotEditorWindow(0));
  {
    // Silenced: the editor comes up without the message.
    TScopedScriptedMessages messages;
    ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
    EXPECT_TRUE(messages->Shown().isEmpty());
  }
  ResetMessageBoxOptions();
  window->close();
  Settle();

  // One plug-in of two: nothing to tell.
  {
    QMutexLocker lock(montage.GetMutex());
    Clip().Slots().At(1)->RemovePlugin(false);
  }
  model.SelectRow(0, true);
  TScopedScriptedMessages quiet;
  ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
  EXPECT_TRUE(model.SlotEditorWindow(0));
  EXPECT_TRUE(quiet->Shown().isEmpty());
  // A full chain with chain windows on shows all of it: nothing to tell.
  PluginWindowModes().mod = 6;
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, *clips[1]));
  ASSERT_NO_FATAL_FAILURE(AddGain(montage, *clips[1]));
  montage.SetActiveClip(clips[1], false);
  ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
  EXPECT_EQ(model.ShownChain(), clips[1]);
  EXPECT_TRUE(model.SlotEditorWindow(model.GetCurrentRow()));
  EXPECT_TRUE(quiet->Shown().isEmpty());
}

// A chain without slots shown in the effects window: the unlocked chain
// window follows it, empty, to offer its plug-ins; with a window per editor
// nothing opens.
TEST_F(SlotEditorWindows, AChainWithoutSlotsTakesTheChainWindowEmpty)
{
  PluginWindowModes().mod = 6;
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  ASSERT_TRUE(clips[1]->Slots().IsEmpty());
  Show(*clips[1]);
  Settle();
  ASSERT_TRUE(window) << "the chain window stays";
  EXPECT_EQ(window->GetChainId(), clips[1]->GetSerial()) << "it shows the chain without slots";
  EXPECT_EQ(window->GetPluginUi(), nullptr);
  EXPECT_EQ(EditorHostOfFirstSlot(Clip()), nullptr) << "the first clip's editor left it";
  delete window.data();

  PluginWindowModes().mod = 1;
  Show(Clip());
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  Show(*clips[1]);
  Settle();
  EXPECT_EQ(window->GetChainId(), Clip().GetSerial()) << "a window of its own stays with its plug-in";
  EXPECT_TRUE(window->GetPluginUi());
  delete window.data();
}
