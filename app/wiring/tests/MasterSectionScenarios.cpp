// Playback through the master section in the running program: the device
// gets what the master section's chain made of the file, and the master
// section's preset dialogs open over the main window.

#include "app/wiring/tests/MasterSectionSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSection.h"
#include "engine/master/TMasterSectionOptions.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/dsp/TAudioStreamSplitter.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/master/TOpenPresetDialog.h"
#include "gui/master/TPresetBox.h"
#include "gui/master/TSaveMasterSectionPreset.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TKnob.h"
#include "gui/masterwindow/TPluginMenu.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/masterwindow/TSubFrame.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TGenericPluginUi.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TPluginParameterValue.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/widgets/SampleRateMenu.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/LevelMath.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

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
  const int sessions = PlaybackSessions();
  EXPECT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  if (whilePlaying) {
    EXPECT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback did not start";
    whilePlaying();
  }
  EXPECT_TRUE(RunUntilPlayedThrough(*wave, sessions)) << "playback did not start or did not end by itself";
  SettleEvents();
  WaitForRecordingWritten(recording);
  const QByteArray played = TTestEnvironment::ReadFile(recording).mid(before);
  const auto* samples = reinterpret_cast<const float*>(played.constData());
  float peak = 0;
  for (qsizetype i = 0; i < played.size() / qsizetype(sizeof(float)); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

// Clicks the master section's Render button; the Export page it shows on
// its Render entry, or null (and a failure of the test).
TBackstageExportPage* OpenExportPageFromTheRenderButton(MasterSection::TWindow& window)
{
  QToolButton* render = window.Frame()->Button("m_ActMsRender");
  EXPECT_TRUE(render);
  if (!render)
    return nullptr;
  QTest::mouseClick(render, Qt::LeftButton);
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  EXPECT_TRUE(RunUntil([&] { return view && view->isVisible(); }, 5)) << "no backstage view";
  auto* page = view ? view->ExportPage() : nullptr;
  EXPECT_TRUE(page && view->CurrentPage() == page && page->isVisible()) << "not the Export page";
  if (!page || !page->isVisible())
    return nullptr;
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "Render");
  EXPECT_EQ(page->m_subPages->currentIndex(), int(TBackstageExportPage::kRenderSubPage));
  EXPECT_TRUE(page->m_start->isEnabled());
  return page;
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

  // The speaker-gain knob of the window is heard on the device too.
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  MasterSection::TKnob* knob = window->Frame()->SpeakerGainKnob();
  ASSERT_TRUE(knob);
  knob->setValue(333);
  const float lowered = PlayAndMeasurePeak(wave, recording);
  emit knob->SignalResetRequested();
  EXPECT_EQ(knob->value(), 500);
  EXPECT_NEAR(GainToDb(lowered / full, -200), MasterSection::SpeakerGainDbOfKnob(333), 0.01)
      << "the speaker gain of the knob's mark is heard";
  EXPECT_NEAR(PlayAndMeasurePeak(wave, recording), full, 1e-5f) << "the reset brings back unity";
  CloseAllDocuments();
  CloseMasterSectionWindow();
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
    SettleEvents();
    EXPECT_TRUE(save.grab().save(pictures + "/wiring-master-section-save-preset.png"));
  }
  {
    MasterSection::TOpenPresetDialog open(&MainWindow(), preset);
    open.show();
    SettleEvents();
    EXPECT_TRUE(open.grab().save(pictures + "/wiring-master-section-open-preset.png"));
  }
}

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
  SettleEvents();
  EXPECT_GE(window->width(), 260) << "docked at 1280 x 800 the rows and faders need room";
  EXPECT_FALSE(dock->isFloating());
  MasterSection::TFrame* frame = window->Frame();

  // A plug-in from the first row's menu goes into the chain.
  TMasterSection* master = TMasterSection::Global();
  MasterSection::TSlot* row = frame->SlotRow(0);
  QMenu* menu = MasterSection::TPluginMenuBuilder::Instance().GetMenu(row->MenuKind(), window);
  QAction* limiter = nullptr;
  for (const char* name : {"Vivu Dedozi"})
    for (const TPluginInfo& entry : GetAudioEngine()->GetRegistry().GetEntries())
      if (entry.Ref.GetName() == name && !limiter)
        limiter = FindEntry(menu, entry.Ref.GetKey());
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
    EXPECT_TRUE(RunUntil([&] { return frame->IsMeterRunning(); })) << "the meters run while the file plays";
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) +
                                         "/wiring-master-window-docked-playing.png"));
    dock->setFloating(true);
    SettleEvents();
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
  SettleEvents();
}

namespace {

// A click on the row's name closes the slot's shown window, the next one
// opens it again.
void ClickNameToCloseAndReopen(TMasterSection* master, MasterSection::TSlot* row)
{
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return !master->GetSlotInfo(row->SlotIndex()); }, 5))
      << "the name click did not close it";
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(row->SlotIndex()); }, 5))
      << "the name click opened no window";
}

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
  // The scenarios after this one find the slot empty, even when it fails.
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(master);
  TPlugin* plugin = FillFromRowMenu(window, row, QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(plugin);
  // A plug-in put in from the menu shows its window at once, with the
  // editor made of standard controls since the effect brings none of its
  // own; a click on the slot's name closes it, the next one opens it.
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5)) << "the new plug-in's window is not shown";
  ASSERT_NO_FATAL_FAILURE(ClickNameToCloseAndReopen(master, row));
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
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      pluginWindow->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/wiring-master-plugin-window.png"));

  // The floating window steps aside while the backstage covers the main
  // window, and comes back when it closes.
  MainWindow().OpenBackstagePage(kBackstageInfo, 0);
  SettleEvents();
  EXPECT_FALSE(pluginWindow->isVisible()) << "the plug-in window covers the backstage";
  MainWindow().OwnBackstage().View()->_Hide();
  SettleEvents();
  EXPECT_TRUE(pluginWindow->isVisible());

  // Closing only hides the window; the name click brings it back where it
  // was, with the same editor and the value set.
  pluginWindow->move(pluginWindow->pos() + QPoint(40, 30));
  SettleEvents();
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

  CloseMasterSectionWindow();
}

TEST(MasterSection, PluginWindowsFollowTheFloatingWindowAsTheOptionSaysAndFoldFromTheSlotCommand)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow");
  ASSERT_TRUE(dock);
  bool& option = TMasterSectionOptions::Instance().movePluginsWithMasterSection;
  // Windows fold to a title bar of their own.
  const bool ownTitleBar = PluginWindowsHaveOwnTitleBar();
  PluginWindowsHaveOwnTitleBar() = true;
  const std::unique_ptr<void, std::function<void(void*)>> restore(&option, [dock, ownTitleBar](void* flag) {
    *static_cast<bool*>(flag) = false;
    PluginWindowsHaveOwnTitleBar() = ownTitleBar;
    TMasterSection::Global()->RemovePlugin(0);
    dock->setFloating(false);
    dock->close();
    SettleEvents();
  });
  MasterSection::TSlot* row = window->Frame()->SlotRow(0);
  TPlugin* plugin = FillFromRowMenu(window, row, QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(plugin);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5)) << "the plug-in's window is not shown";
  QPointer<TPluginWindow> pluginWindow = GenericEditorOf(plugin)->GetWindow();
  ASSERT_TRUE(pluginWindow);

  dock->setFloating(true);
  SettleEvents();
  ASSERT_TRUE(dock->isWindow());
  // The option is on: the plug-in window keeps its offset to the window.
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsMovePluginsWithMs"));
  ASSERT_TRUE(option);
  QPoint before = pluginWindow->pos();
  dock->move(dock->pos() + QPoint(60, 40));
  EXPECT_TRUE(RunUntil([&] { return pluginWindow->pos() == before + QPoint(60, 40); }, 3))
      << "the plug-in window stayed at " << pluginWindow->pos().x() << "," << pluginWindow->pos().y();
  // With the option off it stays where it is.
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsMovePluginsWithMs"));
  ASSERT_FALSE(option);
  before = pluginWindow->pos();
  dock->move(dock->pos() + QPoint(-30, 20));
  SettleEvents();
  EXPECT_EQ(pluginWindow->pos(), before);

  // The focused slot's command folds the window to its title bar and back.
  window->Frame()->_SetFocusedSlot(0);
  window->activateWindow();
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsCurrSlotShadePlug"));
  EXPECT_TRUE(RunUntil([&] { return pluginWindow->IsFolded(); }, 3)) << "the window did not fold";
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsCurrSlotShadePlug"));
  EXPECT_TRUE(RunUntil([&] { return !pluginWindow->IsFolded(); }, 3)) << "the window did not unfold";
  // A click on the slot's name unfolds a folded window rather than closing it.
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsCurrSlotShadePlug"));
  ASSERT_TRUE(RunUntil([&] { return pluginWindow->IsFolded(); }, 3));
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return !pluginWindow->IsFolded(); }, 3)) << "the name click did not unfold it";
  EXPECT_TRUE(master->GetSlotInfo(0)) << "and the window stays shown";
}

// The settings menu's Help: the next click on a control of the window
// explains it instead of working it. The commands of the slots other
// layouts have (a second final slot, the playback processing slots) focus
// the final slot and bypass nothing.
TEST(MasterSection, TheSettingsMenusHelpExplainsAClickedControlAndOtherLayoutsSlotCommandsChangeNothing)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  QMenu* settings = window->Frame()->Button("m_settings")->menu();
  ASSERT_TRUE(settings);
  QAction* help = nullptr;
  for (QAction* action : settings->actions())
    if (action->text() == "Help")
      help = action;
  ASSERT_TRUE(help);
  help->trigger();
  ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
  QToolButton* lock = window->Frame()->Button("m_lockedFaders");
  ASSERT_TRUE(lock && lock->isVisible());
  QTest::mouseClick(lock, Qt::LeftButton);
  const auto explanation = [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->inherits("QWhatsThat") && widget->isVisible())
        return widget;
    return static_cast<QWidget*>(nullptr);
  };
  QWidget* shown = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (shown = explanation()) != nullptr; }, 5)) << "no explanation shown";
  // The explanation closes itself on the next click or key, or when another
  // window takes the focus: its picture is taken while it is there.
  const QPixmap explained = shown->grab();
  const QPoint explainedAt = shown->pos();
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
  EXPECT_FALSE(lock->isChecked()) << "the click explained the button and did not switch it";
  // The main window with its docked master section, the explanation over it.
  SettleEvents();
  QPixmap picture = MainWindow().grab();
  {
    QPainter painter(&picture);
    painter.drawPixmap(MainWindow().mapFromGlobal(explainedAt), explained);
  }
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(picture.save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-master-section-help.png"));
  QWhatsThis::hideText();

  TMasterSection* master = TMasterSection::Global();
  for (const char* key : {"ActMsSelectSlotF2", "ActMsSelectSlotP1", "ActMsSelectSlotP2"}) {
    window->Frame()->_SetFocusedSlot(1);
    ASSERT_TRUE(window->Registry()->TriggerAction(key)) << key;
    EXPECT_EQ(window->Frame()->FocusedSlot(), kFinalSlot) << key;
  }
  for (const char* key : {"ActMsBypassSlotF2", "ActMsBypassSlotP1", "ActMsBypassSlotP2"}) {
    ASSERT_TRUE(window->Registry()->TriggerAction(key)) << key;
    for (slotIndex_t slot = 0; slot <= kFinalSlot; ++slot)
      EXPECT_FALSE(master->QuerySlotFlag(slot)) << key << " " << slot;
  }
  // The selections left the final slot current; the next scenario finds the
  // first one, as after a start.
  window->Frame()->_SetFocusedSlot(0);
  CloseMasterSectionWindow();
}

TEST(MasterSection, TheChainWindowOptionWaitsForAnEmptySection)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  int& selection = PluginWindowModes().masterSectionPluginUiSelection;
  const int saved = selection;
  ASSERT_TRUE(FillFromRowMenu(window, window->Frame()->SlotRow(0), QStringLiteral("GainFixture.qbx")));
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop,
                     "Before changing this option, you should remove all plug-ins from the Master Section.",
                     kMessageOk);
    ASSERT_TRUE(window->Registry()->TriggerAction("ActMsPluginChainWindow"));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(selection, saved) << "refused while a plug-in is loaded";
  master->RemovePlugin(0);
  ASSERT_TRUE(RunUntil([&] { return !master->HasLivePlugins(); }, 5));
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsPluginChainWindow"));
  EXPECT_NE(selection, saved);
  EXPECT_EQ(window->Registry()->Find("ActMsPluginChainWindow")->isChecked(),
            selection == TPluginWindowModes::kMasterChainWindow);
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsPluginChainWindow"));
  EXPECT_EQ(selection, saved);
  EXPECT_EQ(master->MixMode(), 0) << "refreshing the commands ran no mix command";
  CloseMasterSectionWindow();
}

TEST(MasterSection, TheRenderButtonRendersTheActiveFileThroughTheMasterSection)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder("master-render");
  const QString source = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, "-b 24 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  master->SetChannelGain(-1, 0.25f);

  TToldMessages messages;
  QStringList& told = messages.texts;
  // "Render..." sets the rendering up on the Export page, which says where and how.
  TBackstageExportPage* page = OpenExportPageFromTheRenderButton(*window);
  ASSERT_TRUE(page);
  const TRenderTab tab = TRenderTab::OfExportPage(*page);
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder("master-rendered");
  tab.NameFile(QStringLiteral("quarter"), output, QStringLiteral("FLAC 24 bit"));
  ASSERT_EQ(tab.formats->ShownTitle(), QString("FLAC 24 bit"));
  QTest::mouseClick(page->m_start, Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 60)) << "the rendering told nothing";
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  const QString rendered = output + "/quarter.flac";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  const std::vector<float> in = SoxSamples(source), out = SoxSamples(rendered);
  ASSERT_EQ(out.size(), in.size());
  size_t wrong = 0;
  for (size_t i = 0; i < in.size(); ++i)
    wrong += std::abs(out[i] - 0.25f * in[i]) > 1.5f / 8388608.0f ? 1 : 0;
  const size_t loudest = size_t(std::max_element(in.begin(), in.end()) - in.begin());
  EXPECT_EQ(wrong, 0u) << "every sample through the master section's gain; the loudest at "
                       << out[loudest] / in[loudest];
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  CloseAllDocuments();

  // "Render with Last Settings": the whole file, nothing selected, into a new
  // untitled document (its file is a temporary one, not a name in the folder).
  wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  const std::vector<std::vector<float>> original = DocumentSamples(*wave);
  told.clear();
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsRenderDirect"));
  ASSERT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave() != wave; }, 60))
      << "no new document; told: " << told.join(" / ").toStdString();
  TWave* result = ActiveWave();
  EXPECT_FALSE(result->HasUserFileName());
  EXPECT_EQ(QDir(output).entryList(QDir::Files), QStringList({"quarter.flac"}));
  const std::vector<std::vector<float>> quarter = DocumentSamples(*result);
  ASSERT_EQ(quarter.size(), original.size());
  ASSERT_EQ(quarter[0].size(), original[0].size());
  wrong = 0;
  for (size_t c = 0; c < original.size(); ++c)
    for (size_t i = 0; i < original[c].size(); ++i)
      wrong += std::abs(quarter[c][i] - 0.25f * original[c][i]) > 1.5f / 8388608.0f ? 1 : 0;
  EXPECT_EQ(wrong, 0u) << "the new document holds the audio through the master section's gain";
  EXPECT_TRUE(told.isEmpty()) << told.join(" / ").toStdString();
  result->SetChangedStatus(false);
  result->DeleteSelf();

  // "Render in Place": the selection comes back through the master section,
  // its bounds crossfaded, as one step that Undo takes back.
  ASSERT_TRUE(RunUntil([&] { return ActiveWave() == wave; }, 5));
  wave->SetSelection(10000, 29999, false);
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsRenderInPlace"));
  ASSERT_TRUE(
      RunUntil([&] { return wave->GetNumUndoableOperations() == 1 && !wave->IsBeingProcessed(); }, 60));
  master->ResetChannelGains();
  const std::vector<std::vector<float>> after = DocumentSamples(*wave);
  wrong = 0;
  for (size_t c = 0; c < original.size(); ++c)
    for (size_t i = 0; i < original[c].size(); ++i) {
      const bool inside = i >= 10441 && i < 29559, outside = i < 10000 || i >= 30000;
      if ((inside && std::abs(after[c][i] - 0.25f * original[c][i]) > 1.5f / 8388608.0f) ||
          (outside && after[c][i] != original[c][i]))
        wrong += 1;
    }
  EXPECT_EQ(wrong, 0u) << "the selection at the gain, the rest untouched";
  Command("ActUndo")->trigger();
  SettleEvents();
  EXPECT_EQ(DocumentSamples(*wave), original) << "undo brings back every sample";
  master->ResetChannelGains();
  CloseAllDocuments();
  CloseMasterSectionWindow();
}

// "Render..." of the master section opens the Export page's Render entry,
// whose Start writes the file with the source's length, rate and channels.
TEST(MasterSection, RenderOpensTheExportPageWhoseStartWritesTheFile)
{
  ShowMainWindowAt({1280, 800});
  for (const int channels : {1, 6}) {
    SCOPED_TRACE(channels);
    const QString folder = NewFolder(QString("export-render-%1").arg(channels));
    const QString source = folder + QString("/take%1.wav").arg(channels);
    ASSERT_TRUE(MakeToneFile(source, channels, "-b 16 -e signed-integer", 0.75, 48000));
    TWave* wave = OpenFiles({source});
    ASSERT_TRUE(wave);
    MasterSection::TWindow* window = ShowMasterSectionWindow();
    ASSERT_TRUE(window);
    TBackstageExportPage* page = OpenExportPageFromTheRenderButton(*window);
    ASSERT_TRUE(page);
    const TRenderTab tab = TRenderTab::OfExportPage(*page);
    ASSERT_TRUE(tab.Found());
    EXPECT_EQ(tab.title->text(), QFileInfo(source).completeBaseName()) << "the file's title is proposed";
    const QString output = NewFolder(QString("export-rendered-%1").arg(channels));
    tab.NameFile(QStringLiteral("from page"), output, QStringLiteral("Wave 16 bit"));
    SettleEvents();
    if (channels == 6) {
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      EXPECT_TRUE(MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) +
                                           "/wiring-backstage-export-render.png"));
    }

    TToldMessages messages;
    const QStringList& told = messages.texts;
    QTest::mouseClick(page->m_start, Qt::LeftButton);
    EXPECT_FALSE(page->isVisible()) << "the started rendering closed the backstage view";
    ASSERT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 60)) << "the rendering told nothing";
    EXPECT_TRUE(told[0].startsWith("Processing is complete for take")) << told[0].toStdString();
    const QString rendered = output + "/from page.wav";
    ASSERT_TRUE(QFileInfo::exists(rendered));
    QProcess soxi;
    const auto info = [&](const char* option) {
      soxi.start("soxi", {option, rendered});
      soxi.waitForFinished(20000);
      return QString::fromUtf8(soxi.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(info("-c"), QString::number(channels));
    EXPECT_EQ(info("-r"), QString("48000"));
    EXPECT_EQ(info("-s"), QString::number(wave->GetLength()));
    EXPECT_EQ(info("-s"), QString("36000"));
    EXPECT_EQ(SoxSamples(rendered), SoxSamples(source)) << "every sample, through a neutral master section";
    EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
    CloseAllDocuments();
    CloseMasterSectionWindow();
  }
}

namespace {

// The built-in processor of that name.
TPlugin* FillBuiltInFromRowMenu(MasterSection::TWindow* window, MasterSection::TSlot* row,
                                const QString& name)
{
  return FillFromRowMenuIf(window, row, name, [&](const TPluginInfo& plugin) {
    return plugin.FilePath.isEmpty() && plugin.Ref.GetName() == name;
  });
}

// Types the text into the value dialog the click opens and confirms it,
// as a user would.
void TypeValue(QToolButton* valueButton, const QString& text)
{
  bool typed = false;
  TWhenShown answer("the value dialog", TWhenShown::OpenModalDialog, [&](QWidget& shown) {
    auto* dialog = qobject_cast<TPluginParameterValue*>(&shown);
    ASSERT_TRUE(dialog) << shown.metaObject()->className();
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(
        dialog->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/wiring-plugin-parameter-value.png"));
    dialog->Field()->selectAll();
    QTest::keyClicks(dialog->Field(), text);
    dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
    typed = true;
  });
  QTest::mouseClick(valueButton, Qt::LeftButton);
  EXPECT_TRUE(answer.Wait() && RunUntil([&] { return typed; })) << "no value dialog opened";
}

// Chooses an entry of a submenu of the menu that `open` shows, by the keys
// a user presses; false when no such menu or entry came up.
bool ChooseFromMenu(const std::function<void()>& open, const QString& submenu, const QString& entry)
{
  bool chosen = false;
  std::unique_ptr<TWhenShown> subAnswer;
  TWhenShown answer("the menu", TWhenShown::OpenPopupMenu, [&](QWidget& shown) {
    auto* menu = static_cast<QMenu*>(&shown);
    QAction* opener = nullptr;
    for (QAction* action : menu->actions())
      if (action->menu() && action->text() == submenu)
        opener = action;
    if (!opener) {
      menu->close();
      return;
    }
    menu->setActiveAction(opener);
    QMenu* sub = opener->menu();
    subAnswer = std::make_unique<TWhenShown>(
        "the submenu", [sub]() -> QWidget* { return sub; },
        [&, menu, sub](QWidget&) {
          for (QAction* action : sub->actions())
            if (action->text() == entry && action->isEnabled()) {
              sub->setActiveAction(action);
              QTest::keyClick(sub, Qt::Key_Return);
              chosen = true;
              return;
            }
          menu->close();
        });
    QTest::keyClick(menu, Qt::Key_Right);
  });
  open();
  if (!answer.Wait() || (subAnswer && !subAnswer->Wait()))
    return false;
  SettleEvents();
  return chosen;
}

} // namespace

TEST(MasterSection, ABuiltInsWindowOpensFromItsRowAndATypedValueChangesWhatTheChainPlays)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  MasterSection::TSlot* row = window->Frame()->SlotRow(0);
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(master);
  TPlugin* plugin = FillBuiltInFromRowMenu(window, row, QStringLiteral("Leveler"));
  ASSERT_TRUE(plugin);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5)) << "the built-in's window is not shown";
  ASSERT_NO_FATAL_FAILURE(ClickNameToCloseAndReopen(master, row));
  QPointer<TGenericPluginUi> editor = qobject_cast<TGenericPluginUi*>(plugin->GetEditor());
  ASSERT_TRUE(editor) << "a built-in's editor is the one made of standard controls";
  ASSERT_TRUE(editor->GetWindow());
  ASSERT_EQ(editor->RowCount(), 4);
  EXPECT_EQ(editor->NameOf(0), QStringLiteral("Volume Left"));
  EXPECT_TRUE(editor->CheckBox(2)) << "the stereo link is a switch";
  // The program's own processors have help: the window offers it.
  EXPECT_FALSE(editor->GetWindow()->property("_zid_HelpUrl").toByteArray().isEmpty());

  const QString folder = NewFolder("master-builtin");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, 44100);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 1.0, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  const float before = PlayAndMeasurePeak(wave, recording);
  ASSERT_GT(before, 0.01f);

  ASSERT_TRUE(editor->ValueButton(0));
  TypeValue(editor->ValueButton(0), QStringLiteral("-20"));
  EXPECT_EQ(editor->ValueTextOf(0), QStringLiteral("-20.00"));
  EXPECT_EQ(editor->Slider(0)->value(), 467);
  editor->GetWindow()->raise();
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(editor->GetWindow()->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) +
                                               "/wiring-master-builtin-editor.png"));

  const float after = PlayAndMeasurePeak(wave, recording);
  EXPECT_NEAR(GainToDb(after, -200) - GainToDb(before, -200), -20.0, 0.2)
      << "the typed volume is what the chain plays";

  // The window's preset menu keeps the state for a moment and brings it
  // back after another value was typed.
  QPointer<TPluginWindow> pluginWindow = editor->GetWindow();
  const auto openPresets = [&] {
    ASSERT_TRUE(pluginWindow && pluginWindow->GetPresetBox());
    TLabelBox* box = pluginWindow->GetPresetBox();
    pluginWindow->_PluginPresetMenu(QRect(box->mapToGlobal(QPoint()), box->size()));
  };
  ASSERT_TRUE(ChooseFromMenu(openPresets, QStringLiteral("Temporary Presets"),
                             QStringLiteral("Store as Temporary #1")));
  TypeValue(editor->ValueButton(0), QStringLiteral("0"));
  EXPECT_NEAR(editor->ValueOf(0), 0.0, 1e-6);
  ASSERT_TRUE(
      ChooseFromMenu(openPresets, QStringLiteral("Temporary Presets"), QStringLiteral("Temporary #1")));
  EXPECT_NEAR(editor->ValueOf(0), -20.0, 1e-4) << "the temporary state came back into the editor";
  EXPECT_EQ(editor->Slider(0)->value(), 467);
  EXPECT_EQ(editor->GetPresetName(), QStringLiteral("Temporary #1"));
  // The row's preset button offers the same menu.
  EXPECT_TRUE(ChooseFromMenu([&] { row->ShowPresetMenu(); }, QStringLiteral("Temporary Presets"),
                             QStringLiteral("Store as Temporary #2")));

  if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow"))
    dock->close();
  SettleEvents();
}

// A plug-in in a slot is heard in every playback: one stopped by the user
// and one played to its end, again and again: for an effect with no delay
// of its own and for the built-in limiter.
// The silence that the built-in "Silence" adds after the audio is a tail a
// rendering in place writes into the file, here past its end: the file grows
// by the typed length in the one step, and Undo takes it back.
TEST(MasterSection, TheSilenceAfterAnInPlaceRenderingLengthensTheFileInOneStep)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(master);
  TPlugin* plugin = FillBuiltInFromRowMenu(window, window->Frame()->SlotRow(0), QStringLiteral("Silence"));
  ASSERT_TRUE(plugin);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5)) << "the built-in's window is not shown";
  QPointer<TGenericPluginUi> editor = qobject_cast<TGenericPluginUi*>(plugin->GetEditor());
  ASSERT_TRUE(editor && editor->ValueButton(1));
  ASSERT_EQ(editor->NameOf(1), QStringLiteral("End"));
  TypeValue(editor->ValueButton(1), QStringLiteral("500"));

  const QString path = NewFolder("master-silence-in-place") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 1.0, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  const std::vector<std::vector<float>> original = DocumentSamples(*wave);
  ShowRibbonTab(QStringLiteral("Render"));
  SettleEvents();
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  auto* scope = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  ASSERT_TRUE(scope);
  const auto restore = qScopeGuard([&tab] { tab.named->click(); });
  tab.inPlace->click();
  scope->setCurrentIndex(scope->findData(int(kRenderWhole)));
  TToldMessages messages;
  Command("ActStartRender")->trigger();
  ASSERT_TRUE(
      RunUntil([&] { return wave->GetNumUndoableOperations() == 1 && !wave->IsBeingProcessed(); }, 60))
      << messages.texts.join(" / ").toStdString();
  const std::vector<std::vector<float>> after = DocumentSamples(*wave);
  ASSERT_EQ(wave->GetLength(), frame_t(original[0].size()) + 22050) << "500 ms more";
  for (size_t c = 0; c < original.size(); ++c) {
    std::vector<float> expected = original[c];
    expected.resize(expected.size() + 22050, 0.f);
    EXPECT_EQ(after[c], expected) << "channel " << c << ": the file, then the silence";
  }
  PressKeys(QKeySequence("Ctrl+Z"));
  SettleEvents();
  EXPECT_EQ(DocumentSamples(*wave), original) << "one undo takes the tail back with the rest";
  CloseMasterSectionWindow();
  CloseAllDocuments();
}

TEST(MasterSection, APluginInASlotIsHeardInEveryPlaybackAfterTheFirst)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  MasterSection::TSlot* row = window->Frame()->SlotRow(0);
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(TMasterSection::Global());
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
    SettleEvents();
    ASSERT_TRUE(Commands().TriggerAction("ActStop"));
    ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 10)) << "the stop was not heard";
    // Then played to the end, twice.
    for (int again = 0; again < 2; ++again) {
      SCOPED_TRACE(again);
      EXPECT_GT(PlayAndMeasurePeak(wave, recording), 0.05f) << "the device played nothing";
    }
  }
  CloseAllDocuments();
  CloseMasterSectionWindow();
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
    SettleEvents();
    PluginWindowModes().masterSectionPluginUiSelection = TPluginWindowModes::kMasterWindowPerPlugin;
    if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow"))
      dock->close();
    SettleEvents();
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
        TPluginWindow* chain = PluginWindows::GetMasterSectionPluginWindow(false);
        return chain && chain->isVisible();
      },
      5))
      << "no chain window";
  QPointer<TPluginWindow> chain = PluginWindows::GetMasterSectionPluginWindow(false);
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
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(chain->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/wiring-master-chain-window.png"));

  // A slot's name in the master-section window brings its tab forward.
  QTest::mouseClick(window->Frame()->SlotRow(1)->NameLabel(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return shows(second); }, 5)) << "the name click did not bring the tab";
  EXPECT_EQ(PluginWindows::GetMasterSectionPluginWindow(false), chain.data()) << "one window for the chain";

  // Slots moved in the master section: the tabs wait for the end of the
  // move, then select the moved plug-in's tab.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  ASSERT_TRUE(RunUntil([&] { return shows(first); }, 5));
  ASSERT_TRUE(master->MoveSlot(0, 1));
  EXPECT_TRUE(RunUntil([&] { return tabs->currentIndex() == 1 && !chain->IsReorderingSlots(); }, 5))
      << "the tab of the moved slot is not current";
  EXPECT_EQ(master->SlotAt(1), first);

  // Emptied, the slots let the option go back to a window per plug-in.
  master->RemovePlugin(0);
  master->RemovePlugin(1);
  SettleEvents();
  ASSERT_TRUE(window->Registry()->TriggerAction("ActMsPluginChainWindow"));
  EXPECT_EQ(selection, TPluginWindowModes::kMasterWindowPerPlugin);
  EXPECT_EQ(master->MixMode(), 0) << "the option's commands left the channel mix alone";
}

// Every built-in plug-in is offered where it belongs: the slot menu lists
// the built-in processors and the version 3 "Gain", and not the version 2
// packagings of the limiter and the ducker nor the master section's own
// elements; "Gain" goes into a slot and runs there.
TEST(MasterSection, TheSlotMenuOffersEveryBuiltInPluginThatBelongsThere)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(master);
  MasterSection::TSlot* row = window->Frame()->SlotRow(0);
  QMenu* menu = MasterSection::TPluginMenuBuilder::Instance().GetMenu(row->MenuKind(), window);
  ASSERT_TRUE(menu);
  struct TRow
  {
    const char* name;
    int type;
    bool offered;
  };
  const TRow rows[] = {
      {"Gain", kPluginTypeQbx3, true},
      {"Vivu Dedozi", kPluginTypeBuiltIn, true},
      {"Leveler", kPluginTypeBuiltIn, true},
      {"Resampler", kPluginTypeBuiltIn, true},
      {"StereoExpander", kPluginTypeBuiltIn, true},
      {"Channel Extractor", kPluginTypeBuiltIn, true},
      {"Silence", kPluginTypeBuiltIn, true},
      {"Vivu Dedozi", kPluginTypeQbx2, false},
      {"Zizuzi", kPluginTypeQbx2, false},
      {"Dither & NoiseShaping", kPluginTypeMasterBuiltIn, false},
      {"Master Section Volume", kPluginTypeMasterBuiltIn, false},
  };
  const QList<TPluginInfo> entries = GetAudioEngine()->GetRegistry().GetEntries();
  for (const TRow& expected : rows) {
    SCOPED_TRACE(std::string(expected.name) + " of type " + std::to_string(expected.type));
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const TPluginInfo& e) {
      return e.Ref.GetName() == expected.name && e.Ref.GetType() == expected.type;
    });
    ASSERT_NE(entry, entries.end()) << "not registered";
    EXPECT_EQ(entry->Vendor, "Vantorell");
    EXPECT_EQ(FindEntry(menu, entry->Ref.GetKey()) != nullptr, expected.offered);
    if (expected.type == kPluginTypeMasterBuiltIn) {
      EXPECT_EQ(entry->SpecialGroup, "Master Section built-in");
      // The volume names no category, so it shows the group of its type.
      EXPECT_EQ(entry->Category, std::string(expected.name) == "Dither & NoiseShaping"
                                     ? QStringLiteral("Mastering")
                                     : QStringLiteral("Master Section built-in"));
    }
  }
  TPlugin* gain = FillFromRowMenuIf(window, row, QStringLiteral("Gain"), [](const TPluginInfo& e) {
    return e.Ref.GetName() == "Gain" && e.Ref.GetType() == kPluginTypeQbx3;
  });
  ASSERT_TRUE(gain);
  EXPECT_EQ(gain->ref.GetName(), "Gain");
  // The module goes a second after its last use: the time is the program's
  // own, and what the scenario wants is that its going harms nothing.
  master->RemovePlugin(0);
  RunFor(1300);
  CloseMasterSectionWindow();
}

namespace {

TEST(MasterSection, TheWindowsCommandsShowTheSlotWindowsControlsInsertByKeyAndApplyASavedPreset)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  TActionRegistry* registry = window->Registry();
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(master);
  const auto emptySecond = TSlotEmptier(master, [](void*) { TMasterSection::Global()->RemovePlugin(1); });
  TPlugin* plugin = FillFromRowMenu(window, window->Frame()->SlotRow(0), QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(plugin);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5));
  QPointer<TPluginWindow> pluginWindow = GenericEditorOf(plugin)->GetWindow();
  ASSERT_TRUE(pluginWindow && pluginWindow->GetCommandBar());
  QToolBar* bar = pluginWindow->GetCommandBar();
  EXPECT_TRUE(bar->isVisible());

  // "Plug-in Controls in Plug-in Windows" takes the command bar away and
  // brings it back.
  bool& controls = TMasterSectionOptions::Instance().pluginControlsInPluginWindow;
  ASSERT_TRUE(controls);
  ASSERT_TRUE(registry->TriggerAction("ActMsPluginControlsInWin"));
  EXPECT_FALSE(controls);
  EXPECT_TRUE(RunUntil([&] { return !bar->isVisible(); }, 5)) << "the command bar stayed";
  ASSERT_TRUE(registry->TriggerAction("ActMsPluginControlsInWin"));
  EXPECT_TRUE(controls);
  EXPECT_TRUE(RunUntil([&] { return bar->isVisible(); }, 5)) << "the command bar did not come back";

  // "Insert Plug-in" puts the plug-in whose key it carries into the
  // focused slot.
  window->Frame()->_SetFocusedSlot(1);
  ASSERT_TRUE(registry->TriggerAction("ActMsInsertPlugin", QVariant(plugin->ref.GetKey())));
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotElement(1) != nullptr; }, 5)) << "nothing inserted";
  EXPECT_EQ(master->GetSlotElement(1)->ref.GetKey(), plugin->ref.GetKey());

  // A preset saved from the preset box becomes a command of the window,
  // which brings the section's plug-ins back.
  auto* box = window->Frame()->findChild<MasterSection::TPresetBox*>();
  ASSERT_TRUE(box);
  box->Selector()->SetNameRequest([] { return QStringLiteral("Two Gains"); });
  ASSERT_TRUE(box->Selector()->Save(true));
  const QByteArray command = "ActExplicitAudioQueuePreset>Two Gains.dat";
  ASSERT_TRUE(registry->Find(command)) << "no command for the saved preset";
  master->RemovePlugin(1);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotElement(1) == nullptr; }, 5));
  TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  const bool ask = options.openOptionBoxOnLoad;
  options.openOptionBoxOnLoad = false;
  EXPECT_TRUE(registry->TriggerAction(command));
  options.openOptionBoxOnLoad = ask;
  EXPECT_TRUE(RunUntil([&] { return master->GetSlotElement(1) != nullptr; }, 5))
      << "the preset did not apply";
  QFile::remove(box->Preset().FileName());

  // The section makes no batch processors.
  registry->UpdateAllActions();
  EXPECT_FALSE(registry->Find("ActMsCreateBatch")->isEnabled());
  // "Plug-ins" opens the plug-in settings, as the main window's command does.
  ASSERT_TRUE(registry->TriggerAction("ActAudioPluginSettings"));
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  EXPECT_TRUE(RunUntil([&] { return view && view->isVisible(); }, 5)) << "no backstage view";
  if (view)
    view->_Hide();
  SettleEvents();
  CloseMasterSectionWindow();
}

} // namespace

namespace {

TEST(MasterSection, TheResamplersWindowFollowsTheRateTheResamplingRowChooses)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  const auto resamplingOff = TSlotEmptier(master, [](void*) {
    TMasterSection::Global()->SetResampling(kResamplingOff, 44100);
    // The click on the rate's name made the resampling row current; a later
    // scenario's command that places a plug-in into the current slot would
    // meet a slot that takes none.
    if (MasterSection::TWindow* shown = MasterSection::TWindow::Instance())
      shown->Frame()->_SetFocusedSlot(0);
    CloseMasterSectionWindow();
  });
  MasterSection::TSlot* row = window->Frame()->SlotRow(kResamplingSlot);
  window->Frame()->ResamplingPane()->SetExpanded(true);
  QToolButton* onOff = window->Frame()->Button("m_resamplingOnOff");
  if (!onOff->isChecked())
    onOff->click();
  ASSERT_TRUE(RunUntil([&] { return master->ResamplingMode() == kResamplingFollow; }, 5));
  ASSERT_TRUE(row->PreferredRateButton()->isChecked());
  // The rate's name opens the resampler's window.
  ASSERT_TRUE(RunUntil([&] { return row->NameLabel()->isVisible(); }, 5));
  QTest::mouseClick(row->NameLabel(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(kResamplingSlot); }, 5)) << "no resampler window";
  QPointer<TGenericPluginUi> editor =
      qobject_cast<TGenericPluginUi*>(master->GetSlotElement(kResamplingSlot)->GetEditor());
  ASSERT_TRUE(editor);
  const int rateRow = editor->RowOfParameter(0);
  ASSERT_GE(rateRow, 0);
  const auto shown = [&] { return editor ? editor->ValueOf(rateRow) : -1.0; };
  ASSERT_EQ(shown(), 0.0) << "following the device: rate 0";
  // A rate of its own, then another one from the row's box: the window
  // shows each.
  row->PreferredRateButton()->click();
  ASSERT_TRUE(RunUntil([&] { return master->ResamplingMode() == kResamplingFixed; }, 5));
  QComboBox* rates = row->RateCombo();
  ASSERT_TRUE(RunUntil([&] { return rates->isVisible() && rates->count() > 1; }, 5));
  const int chosen = GetLastSelectedSampleRate(rates);
  EXPECT_TRUE(RunUntil([&] { return shown() == chosen; }, 5)) << "the window shows " << shown();
  const int original = rates->currentIndex();
  rates->setCurrentIndex(original == 0 ? 1 : 0);
  const int next = GetLastSelectedSampleRate(rates);
  EXPECT_NE(next, chosen);
  EXPECT_TRUE(RunUntil([&] { return shown() == next; }, 5)) << "the window shows " << shown();
  // The box remembers the last choice for the next rendering: the first one again.
  rates->setCurrentIndex(original);
  EXPECT_EQ(GetLastSelectedSampleRate(rates), chosen);
}

} // namespace

TEST(MasterSection, APresetsMidChoiceForASlotIsHeardInTheRenderedFile)
{
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(master);
  TPlugin* plugin = FillFromRowMenu(window, window->Frame()->SlotRow(0), QStringLiteral("GainFixture.qbx"));
  ASSERT_TRUE(plugin);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotInfo(0); }, 5));
  QPointer<TGenericQbxPluginUi> editor = GenericEditorOf(plugin);
  ASSERT_TRUE(editor);
  editor->Slider(0)->setValue(editor->Slider(0)->maximum() / 4); // half the level
  ASSERT_EQ(editor->ValueTextOf(0), QStringLiteral("0.50"));

  // The section saved as a preset, whose slot then holds the choice to work
  // on the mid signal only, as a preset made elsewhere brings it.
  auto* box = window->Frame()->findChild<MasterSection::TPresetBox*>();
  ASSERT_TRUE(box);
  box->Selector()->SetNameRequest([] { return QStringLiteral("Mid Gain"); });
  ASSERT_TRUE(box->Selector()->Save(true));
  const QString file = box->Preset().FileName();
  const auto removePreset = qScopeGuard([file] { QFile::remove(file); });
  TAudioQueuePreset preset;
  ASSERT_TRUE(preset.Load(file));
  bool marked = false;
  for (auto& element : preset.elements)
    if (element->plugin.GetKey() == plugin->ref.GetKey()) {
      element->channelProcessing = kProcessMid;
      marked = true;
    }
  ASSERT_TRUE(marked);
  ASSERT_TRUE(preset.SaveWithName(file));
  master->RemovePlugin(0);
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotElement(0) == nullptr; }, 5));
  TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  const bool ask = options.openOptionBoxOnLoad;
  options.openOptionBoxOnLoad = false;
  EXPECT_TRUE(window->Registry()->TriggerAction("ActExplicitAudioQueuePreset>Mid Gain.dat"));
  options.openOptionBoxOnLoad = ask;
  ASSERT_TRUE(RunUntil([&] { return master->GetSlotElement(0) != nullptr; }, 5))
      << "the preset did not apply";
  EXPECT_EQ(master->GetSlotChannelProcessing(0), int(kProcessMid));

  // Sixteen-bit channels of different tones: the rendered file keeps their
  // side signal to the bit and halves their mid signal.
  ShowMainWindowAt({1600, 1000});
  const QString source = NewFolder(QStringLiteral("render-mid")) + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, QStringLiteral("-b 16 -e signed-integer"), 1.0));
  ASSERT_TRUE(OpenFiles({source}));
  ShowRibbonTab(QStringLiteral("Render"));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-mid"));
  tab.title->setText(QStringLiteral("mid"));
  tab.location->SetFolder(output);
  tab.ChooseFormat(QStringLiteral("FLAC 24 bit"));
  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  const std::vector<float> in = SoxSamples(source), out = SoxSamples(output + "/mid.flac");
  ASSERT_EQ(out.size(), in.size());
  size_t sideChanged = 0, midWrong = 0;
  for (size_t i = 0; i + 1 < in.size(); i += 2) {
    sideChanged += out[i] - out[i + 1] != in[i] - in[i + 1] ? 1 : 0;
    midWrong += out[i] + out[i + 1] != (in[i] + in[i + 1]) * 0.5f ? 1 : 0;
  }
  EXPECT_EQ(sideChanged, 0u) << "the side signal was processed";
  EXPECT_EQ(midWrong, 0u) << "the mid signal is not at half its level";
  EXPECT_TRUE(RunUntil([] { return ActiveWave() && !ActiveWave()->IsBeingProcessed(); }));
  CloseAllDocuments();
  CloseMasterSectionWindow();
}
