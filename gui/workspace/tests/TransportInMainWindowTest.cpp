#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/tests/TransportTestGlobals.h"
#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceBars.h"
#include "model/document/TransportPlayMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The edit area gets the real transport bar, as in the program.
class TRealBars : public TStandInBars
{
public:
  TAbstractTransportBar* CreateTransportBar(QWidget* editArea) override
  {
    return new TTransportBar(editArea);
  }

private:
  // Installs this object as the source of the bars for as long as it lives, so the fixture only
  // has to own it.
  TScopedWorkspaceBars m_installed{*this};
};

class TransportInMainWindow : public ::testing::Test
{
protected:
  void SetUp() override { m_globals.emplace(m_seedRegistry); }
  // The editing modes, documents and project are shared by the whole process, so a test that left
  // them changed would alter the next one. The transport globals go last, after the documents and
  // the project.
  void TearDown() override
  {
    EditingModes() = {};
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
    m_globals.reset();
  }

  // Declared before the globals that are built on it, so it is destroyed after them.
  TActionRegistry m_seedRegistry{QStringLiteral("TransportInMainWindowSeeds")};
  std::optional<TTransportTestGlobals> m_globals;
  TRealBars m_bars;
};

} // namespace

TEST_F(TransportInMainWindow, ShowingTheWindowAgainAddsNoRefreshesOfStop)
{
  TMainWorkspace window;
  TActionRegistry& registry = *window.GetActionRegistry();
  TAction* stop = registry.Find("ActStop");
  ASSERT_TRUE(stop) << "the transport's commands serve the main window";
  for (int i = 0; i < 3; ++i) {
    window.show();
    window.hide();
  }
  // The spy starts after the three rounds of showing and hiding, so it counts the one signal below
  // and nothing earlier. If each show connected the command once more, that signal would refresh
  // it at least three times.
  QSignalSpy refreshed(stop, &TAction::SignalUpdated);
  emit registry.SignalActiveDocChange(nullptr);
  EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(TransportInMainWindow, TheEditingModesAreTheMainWindowsCommands)
{
  TMainWorkspace window;
  TActionRegistry& registry = *window.GetActionRegistry();
  ASSERT_TRUE(registry.TriggerAction("ActMagnetizeTime"));
  EXPECT_EQ(EditingModes().magnetMask, 0x91F);
  // Triggering changes the mode; the check mark is read only after the action was refreshed from
  // it.
  registry.UpdateAction("ActMagnetizeTime");
  EXPECT_TRUE(registry.Find("ActMagnetizeTime")->isChecked());
  ASSERT_TRUE(registry.TriggerAction("ActSnapToZeroCrossing"));
  EXPECT_FALSE(EditingModes().snapToZeroCrossing);
}

TEST_F(TransportInMainWindow, PerPresetCommandsLoadTheirPresetIntoTheBar)
{
  // A preset of the user's, made before the window, gets a command of its own.
  const QString mine = TTransportConfig().AbsoluteFileNameFromRelative("Mine.dat");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(mine).absolutePath()));
  TTransportConfig preset;
  preset.m_loopCount = 3;
  ASSERT_TRUE(preset.SaveWithName(mine));

  TMainWorkspace window;
  TActionRegistry& registry = *window.GetActionRegistry();
  auto* bar = dynamic_cast<TTransportBar*>(window.TransportBar());
  ASSERT_TRUE(bar);
  TTransportConfig& options = *bar->CurrentOptions();
  // Makes sure the option is off beforehand, since otherwise finding it on later would not show
  // that the preset was applied.
  ASSERT_FALSE(options.m_skip);

  registry.UpdateAction("ActApplyTransportPreset>1");
  EXPECT_TRUE(registry.Find("ActApplyTransportPreset>1")->isEnabled()) << "the family's slot serves it";
  ASSERT_TRUE(registry.TriggerAction("ActApplyTransportPreset>1"));
  EXPECT_TRUE(options.m_skip) << "the factory preset \"Skip Selection\" was applied";
  EXPECT_EQ(options.m_range, TTransportConfig::kRangeSelection);

  // A user's preset is addressed by its file name after the \">\", a factory preset by its number.
  ASSERT_TRUE(registry.TriggerAction("ActApplyTransportPreset>Mine.dat"));
  EXPECT_EQ(options.m_loopCount, 3);
  QFile::remove(mine);
}

TEST_F(TransportInMainWindow, TheBarIsInItsSpecialPlayModeWhileAnEditMayReplay)
{
  const TDocumentTransportAnswer answer;
  // The bar's state, which the documents read as it publishes it.
  const auto playMode = [&answer] {
    EXPECT_EQ(TransportPlayMode().replayState, answer.GetPlayMode());
    return answer.GetPlayMode();
  };
  EXPECT_EQ(playMode(), 0) << "no main window";
  TMainWorkspace window;
  auto* bar = dynamic_cast<TTransportBar*>(window.TransportBar());
  ASSERT_TRUE(bar);
  EXPECT_EQ(playMode(), 0);

  bar->CurrentOptions()->m_autoReplay = true;
  {
    TAutoReplayScope scope(bar, kSelectionEditAnchors, kSelectionEditRanges, TReplayRanges());
    EXPECT_NE(playMode(), 0) << "a selection drag may replay";
    // Stop ends the replay state at once, while the scope object still exists; its destructor is
    // not needed for that.
    scope.Stop();
    EXPECT_EQ(playMode(), 0) << "the edit ended";
  }
  bar->CurrentOptions()->m_autoReplay = false;
  // The scope is opened just as before; only the option differs, so the option alone decides the
  // play mode here.
  TAutoReplayScope quiet(bar, kSelectionEditAnchors, kSelectionEditRanges, TReplayRanges());
  EXPECT_EQ(playMode(), 0) << "no replay without \"Auto Replay While Editing\"";
}

TEST_F(TransportInMainWindow, TheMainWindowsBarOpensTheScopesOfTheViewsEdits)
{
  const TDocumentTransportAnswer answer;
  EXPECT_EQ(BeginAutoReplay(kSelectionEditAnchors, kSelectionEditRanges), nullptr) << "no transport bar";
  {
    // The existence of a transport bar is not enough: it has to be the main window's before the
    // views get a scope from it.
    TTransportBar loose(nullptr);
    EXPECT_EQ(BeginAutoReplay(kSelectionEditAnchors, kSelectionEditRanges), nullptr)
        << "a bar outside the main window";
  }
  TMainWorkspace window;
  auto* bar = dynamic_cast<TTransportBar*>(window.TransportBar());
  ASSERT_TRUE(bar);
  bar->CurrentOptions()->m_autoReplay = true;
  // The range option is what the scope is asked about below, so it has to be set before the scope
  // opens.
  bar->CurrentOptions()->m_range = TTransportConfig::kRangeSelection;
  std::unique_ptr<IAutoReplayScope> scope = BeginAutoReplay(kSelectionEditAnchors, kSelectionEditRanges);
  ASSERT_TRUE(scope);
  EXPECT_TRUE(scope->PlaysSelectionRange());
  EXPECT_NE(answer.GetPlayMode(), 0) << "the edit may replay";
  scope->Stop();
  EXPECT_EQ(answer.GetPlayMode(), 0);
  bar->CurrentOptions()->m_autoReplay = false;
}
