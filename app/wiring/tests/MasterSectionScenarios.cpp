// Playback through the master section in the running program: the device
// gets what the master section's chain made of the file, and the master
// section's preset dialogs open over the main window.

#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TDockSite.h"
#include "gui/master/TOpenPresetDialog.h"
#include "gui/master/TSaveMasterSectionPreset.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TPluginMenu.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/LevelMath.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace TRunningProgram;

namespace {

// Plays the file once from its start; the largest sample the device got.
// What is to be done while it plays runs once playback has started.
float PlayAndMeasurePeak(TWave* wave, const QString& recording,
                         const std::function<void()>& whilePlaying = {})
{
  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  EXPECT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  EXPECT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  EXPECT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback did not start";
  if (whilePlaying)
    whilePlaying();
  EXPECT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 30)) << "playback did not end by itself";
  RunFor(100);
  const QByteArray played = TTestEnvironment::ReadFile(recording).mid(before);
  const auto* samples = reinterpret_cast<const float*>(played.constData());
  float peak = 0;
  for (qsizetype i = 0; i < played.size() / qsizetype(sizeof(float)); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

} // namespace

TEST(MasterSection, PlaybackSoundsThroughTheMasterSectionAndFollowsItsMasterGain)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master) << "the program made its master section at start";
  ASSERT_TRUE(master->GetQueue()) << "with its playback queue";
  const QString folder = NewFolder("master-section");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, 44100);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 0.5, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);

  const float full = PlayAndMeasurePeak(wave, recording);
  ASSERT_GT(full, 0.01f) << "the device played nothing";
  master->SetChannelGain(-1, 0.5f);
  const float half = PlayAndMeasurePeak(wave, recording);
  master->ResetChannelGains();
  EXPECT_NEAR(half, full * 0.5f, 1e-4f) << "the master gain is heard";
  CloseAllDocuments();
}

TEST(MasterSection, ThePresetDialogsOverTheMainWindow)
{
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  TAudioQueuePreset preset;
  preset.SetTitle("Broadcast");
  {
    TSaveMasterSectionPreset save(&MainWindow(), preset, preset.UserFolder(), "Broadcast");
    save.show();
    RunFor(200);
    EXPECT_TRUE(save.grab().save(pictures + "/wiring-master-section-save-preset.png"));
  }
  {
    MasterSection::TOpenPresetDialog open(&MainWindow(), preset);
    open.show();
    RunFor(200);
    EXPECT_TRUE(open.grab().save(pictures + "/wiring-master-section-open-preset.png"));
  }
}

namespace {

QAction* FindEntry(const QMenu* menu, const QByteArray& key)
{
  for (QAction* action : menu->actions()) {
    if (action->data().toByteArray() == key)
      return action;
    if (action->menu())
      if (QAction* inner = FindEntry(action->menu(), key))
        return inner;
  }
  return nullptr;
}

} // namespace

TEST(MasterSection, TheWindowDocksFromTheWindowsMenuFillsItsSlotsAndMetersWhatPlays)
{
  ShowMainWindowAt(QSize(1280, 800));
  if (!MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow") ||
      !MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow")->isVisible())
    ASSERT_TRUE(Commands().TriggerAction("ActShowMasterSection"));
  ASSERT_TRUE(RunUntil(
      [] { return MasterSection::TWindow::Instance() && MasterSection::TWindow::Instance()->isVisible(); },
      10));
  MasterSection::TWindow* window = MasterSection::TWindow::Instance();
  QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow");
  ASSERT_TRUE(dock);
  RunFor(200);
  EXPECT_GE(window->width(), 260) << "docked at 1280 x 800 the rows and faders need room";
  EXPECT_FALSE(dock->isFloating());
  MasterSection::TFrame* frame = window->Frame();

  // A plug-in from the first row's menu goes into the chain.
  TMasterSection* master = TMasterSection::Global();
  MasterSection::TSlot* row = frame->SlotRow(0);
  QMenu* menu = MasterSection::TPluginMenuBuilder::Instance().GetMenu(row->MenuKind(), window);
  QAction* limiter = nullptr;
  for (const char* name : {"Vivu Dedozi"})
    for (const TPluginRegistry::TEntry& entry : GetAudioEngine()->GetRegistry().GetEntries())
      if (entry.ref.GetName() == name)
        limiter = FindEntry(menu, entry.ref.GetKey());
  ASSERT_TRUE(limiter) << "the menu offers the built-in limiter";
  MasterSection::TPluginMenu::ExecuteEntry(menu, limiter, 0);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotElement(0) != nullptr; }, 5));
  EXPECT_TRUE(
      RunUntil([&] { return row->NameLabel()->toolTip() == master->GetSlotElement(0)->GetName(); }, 5))
      << row->NameLabel()->toolTip().toStdString();

  // The meters follow what the device plays.
  const QString folder = NewFolder("master-window");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, 44100);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 32 -e floating-point", 3.0, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  const float peak = PlayAndMeasurePeak(wave, recording, [&] {
    RunFor(700);
    EXPECT_TRUE(frame->IsMeterRunning()) << "the meters run while the file plays";
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) +
                                         "/wiring-master-window-docked-playing.png"));
    dock->setFloating(true);
    RunFor(300);
    EXPECT_TRUE(
        dock->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/wiring-master-window-floating.png"));
    dock->setFloating(false);
  });
  ASSERT_GT(peak, 0.01f);
  const float shown = std::max(frame->ShownPeak(0), frame->ShownPeak(1));
  EXPECT_NEAR(GainToDb(shown, -200), GainToDb(peak, -200), 0.1) << "the meter's peak is what was heard";
  master->RemovePlugin(0);
  CloseAllDocuments();
  // Later scenarios expect the edit area and its ribbon at the window's full width.
  dock->close();
  RunFor(50);
}

namespace {

// Opens the master-section window docked, as the Windows menu does.
MasterSection::TWindow* ShowMasterSectionWindow()
{
  ShowMainWindowAt(QSize(1280, 800));
  QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow");
  if (!dock || !dock->isVisible())
    EXPECT_TRUE(Commands().TriggerAction("ActShowMasterSection"));
  EXPECT_TRUE(RunUntil(
      [] { return MasterSection::TWindow::Instance() && MasterSection::TWindow::Instance()->isVisible(); },
      10));
  return MasterSection::TWindow::Instance();
}

// Puts the plug-in whose file, or whose name, is this into the row's slot
// from the row's plug-in menu; the slot's element, or null.
TPlugin* FillFromRowMenu(MasterSection::TWindow* window, MasterSection::TSlot* row, const QString& fileName)
{
  QMenu* menu = MasterSection::TPluginMenuBuilder::Instance().GetMenu(row->MenuKind(), window);
  QAction* entry = nullptr;
  for (const TPluginRegistry::TEntry& plugin : GetAudioEngine()->GetRegistry().GetEntries())
    if (plugin.filePath.endsWith(QLatin1Char('/') + fileName) || plugin.ref.GetName() == fileName)
      entry = FindEntry(menu, plugin.ref.GetKey());
  EXPECT_TRUE(entry) << "the menu offers " << fileName.toStdString();
  if (!entry)
    return nullptr;
  MasterSection::TPluginMenu::ExecuteEntry(menu, entry, row->SlotIndex());
  TMasterSection* master = TMasterSection::Global();
  EXPECT_TRUE(RunUntil([&] { return master->GetSlotElement(row->SlotIndex()) != nullptr; }, 5));
  return master->GetSlotElement(row->SlotIndex());
}

// The scenarios after one find the first slot empty and no document open,
// even when it fails.
struct TFirstSlotEmptiedAtEnd
{
  ~TFirstSlotEmptiedAtEnd()
  {
    TMasterSection::Global()->RemovePlugin(0);
    CloseAllDocuments();
  }
};

TGenericQbxPluginUi* GenericEditorOf(const TPlugin* plugin)
{
  return plugin ? qobject_cast<TGenericQbxPluginUi*>(plugin->GetEditor()) : nullptr;
}

} // namespace

TEST(MasterSection, ASlotsNameOpensItsPluginWindowWhoseControlsReachTheEffectAndWhosePlaceIsKept)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  MasterSection::TSlot* row = window->Frame()->SlotRow(0);
  const TFirstSlotEmptiedAtEnd emptied;
  TPlugin* plugin = FillFromRowMenu(window, row, QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(plugin);
  // A plug-in put in from the menu shows its window at once, with the
  // editor made of standard controls since the effect brings none of its
  // own; a click on the slot's name closes it, the next one opens it.
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5)) << "the new plug-in's window is not shown";
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return !master->GetSlotInfo(0); }, 5)) << "the name click did not close it";
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5)) << "the name click opened no window";
  QPointer<TGenericQbxPluginUi> editor = GenericEditorOf(plugin);
  ASSERT_TRUE(editor);
  QPointer<TPluginWindow> pluginWindow = editor->GetWindow();
  ASSERT_TRUE(pluginWindow);
  EXPECT_EQ(pluginWindow->GetContext(), int(PluginUiContext::kMasterSection));
  EXPECT_EQ(pluginWindow->windowTitle(), QStringLiteral("1:%1").arg(plugin->ref.GetName()))
      << "the window is titled for its slot";
  ASSERT_GE(editor->RowCount(), 1);
  EXPECT_EQ(editor->NameOf(0), QStringLiteral("Gain"));

  // Moving the gain control sets the gain of the effect the slot runs.
  editor->Slider(0)->setValue(editor->Slider(0)->maximum() / 4);
  EXPECT_EQ(editor->ValueTextOf(0), QStringLiteral("0.50"));
  AEffect* effect = editor->GetQbx2Effect();
  ASSERT_TRUE(effect);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.25f);

  pluginWindow->raise();
  RunFor(200);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      pluginWindow->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/wiring-master-plugin-window.png"));

  // Closing only hides the window; the name click brings it back where it
  // was, with the same editor and the value set.
  pluginWindow->move(pluginWindow->pos() + QPoint(40, 30));
  RunFor(200);
  const QRect frame = pluginWindow->geometry();
  pluginWindow->close();
  ASSERT_TRUE(RunUntil([&] { return !master->GetSlotInfo(0); }, 5)) << "the window did not close";
  ASSERT_TRUE(pluginWindow) << "a master-section plug-in window is kept while its plug-in stays";
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5));
  EXPECT_EQ(GenericEditorOf(plugin), editor.data());
  EXPECT_EQ(pluginWindow->geometry(), frame) << "reopened where it was closed";
  EXPECT_EQ(editor->Slider(0)->value(), editor->Slider(0)->maximum() / 4);
  // A second click on the name closes it again.
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return !master->GetSlotInfo(0); }, 5));
  // The window's command for the first slot opens it as well.
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsSelectSlot01"));
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5)) << "the slot command opened no window";

  // Removing the plug-in takes its window along and remembers the place,
  // where the same plug-in's window opens when it comes back.
  master->RemovePlugin(0);
  EXPECT_TRUE(RunUntil([&] { return pluginWindow.isNull(); }, 5)) << "the window outlived its plug-in";
  plugin = FillFromRowMenu(window, row, QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(plugin);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5));
  ASSERT_TRUE(GenericEditorOf(plugin));
  pluginWindow = GenericEditorOf(plugin)->GetWindow();
  ASSERT_TRUE(pluginWindow);
  EXPECT_EQ(pluginWindow->pos(), frame.topLeft()) << "the placement came back from the cache";

  if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow"))
    dock->close();
  RunFor(50);
}

// A plug-in in a slot is heard in every playback: one stopped by the user
// and one played to its end, again and again: for an effect with no delay
// of its own and for the built-in limiter.
TEST(MasterSection, APluginInASlotIsHeardInEveryPlaybackAfterTheFirst)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  MasterSection::TSlot* row = window->Frame()->SlotRow(0);
  const TFirstSlotEmptiedAtEnd emptied;
  const QString folder = NewFolder("master-replay");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, 44100);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 0.6, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  for (const QString& file : {QStringLiteral("GainFixture.qbx"), QStringLiteral("Vivu Dedozi")}) {
    SCOPED_TRACE(file.toStdString());
    if (master->GetSlotElement(0))
      master->RemovePlugin(0);
    ASSERT_TRUE(RunUntil([&] { return master->GetSlotElement(0) == nullptr; }, 5));
    ASSERT_TRUE(FillFromRowMenu(window, row, file));
    // Stopped halfway by the user.
    EXPECT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
    EXPECT_TRUE(Commands().TriggerAction("ActPlayFrom"));
    ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "the first playback did not start";
    RunFor(250);
    ASSERT_TRUE(Commands().TriggerAction("ActStop"));
    ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 10)) << "the stop was not heard";
    // Then played to the end, twice.
    for (int again = 0; again < 2; ++again) {
      SCOPED_TRACE(again);
      EXPECT_GT(PlayAndMeasurePeak(wave, recording), 0.05f) << "the device played nothing";
    }
  }
}

// With the option of one plug-in chain window, the slots' plug-ins share a
// window with a tab for each slot, and a tab shows its slot's editor. The
// option changes only while the slots are empty.
TEST(MasterSection, TheChainWindowShowsATabPerFilledSlotAndEachTabItsPlugin)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  int& selection = PluginWindowModes().masterSectionPluginUiSelection;
  ASSERT_EQ(selection, TPluginWindowModes::kMasterWindowPerPlugin);
  // The slots are emptied and the mode put back whatever happens.
  const std::unique_ptr<void, std::function<void(void*)>> restore(master, [](void*) {
    TMasterSection::Global()->RemovePlugin(0);
    TMasterSection::Global()->RemovePlugin(1);
    RunFor(50);
    PluginWindowModes().masterSectionPluginUiSelection = TPluginWindowModes::kMasterWindowPerPlugin;
    if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow"))
      dock->close();
    RunFor(50);
  });
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsPluginChainWindow"));
  EXPECT_EQ(selection, TPluginWindowModes::kMasterChainWindow);

  TPlugin* first = FillFromRowMenu(window, window->Frame()->SlotRow(0), QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(first);
  TPlugin* second = FillFromRowMenu(window, window->Frame()->SlotRow(1), QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(second);
  // Filled, the option stays as it is.
  {
    TScriptedModalRunner runner;
    QStringList told;
    runner.onDialog = [&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        told << box->text();
      dialog.reject();
    };
    EXPECT_TRUE(window->Registry()->TriggerAction("ActMsPluginChainWindow"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0],
              QStringLiteral("Before changing this option, you should remove all plug-ins from the Master "
                             "Section."));
  }
  EXPECT_EQ(selection, TPluginWindowModes::kMasterChainWindow) << "changed while the slots hold plug-ins";

  ASSERT_TRUE(RunUntil(
      [] {
        TPluginWindow* chain = TPluginWindow::GetMasterSectionPluginWindow(false);
        return chain && chain->isVisible();
      },
      5))
      << "no chain window";
  QPointer<TPluginWindow> chain = TPluginWindow::GetMasterSectionPluginWindow(false);
  ASSERT_TRUE(chain->GetSelectionBar()) << "the chain window has tabs";
  TPluginTabBar* tabs = chain->GetSelectionBar()->TabBar();
  ASSERT_TRUE(RunUntil([&] { return tabs->count() == 2; }, 5))
      << tabs->count() << " tabs, the first " << tabs->tabText(0).toStdString();
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("1:%1").arg(first->ref.GetName()));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("2:%1").arg(second->ref.GetName()));
  EXPECT_EQ(tabs->tabData(0).toInt(), 0);
  EXPECT_EQ(tabs->tabData(1).toInt(), 1);

  // A click on a tab brings its slot's plug-in into the window.
  auto shows = [&](const TPlugin* plugin) {
    return chain && chain->GetPluginUi() && chain->GetCurrentPlugin() == plugin;
  };
  for (const int tab : {0, 1, 0}) {
    SCOPED_TRACE(tab);
    const TPlugin* plugin = tab == 0 ? first : second;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    ASSERT_TRUE(RunUntil([&] { return shows(plugin); }, 5)) << "the tab did not show its plug-in";
    EXPECT_EQ(tabs->currentIndex(), tab);
    EXPECT_TRUE(master->GetSlotInfo(tab)) << "the master section counts the slot's editor as shown";
    EXPECT_FALSE(master->GetSlotInfo(1 - tab));
  }
  chain->raise();
  RunFor(300);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(chain->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/wiring-master-chain-window.png"));

  // A slot's name in the master-section window brings its tab forward.
  QTest::mouseClick(window->Frame()->SlotRow(1)->NameLabel(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return shows(second); }, 5)) << "the name click did not bring the tab";
  EXPECT_EQ(TPluginWindow::GetMasterSectionPluginWindow(false), chain.data()) << "one window for the chain";

  // Emptied, the slots let the option go back to a window per plug-in.
  master->RemovePlugin(0);
  master->RemovePlugin(1);
  RunFor(100);
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsPluginChainWindow"));
  EXPECT_EQ(selection, TPluginWindowModes::kMasterWindowPerPlugin);
  EXPECT_EQ(master->MixMode(), 0) << "the option's commands left the channel mix alone";
}
