/*
 * Checks which object a command runs on: GetCommandTarget picks the main window, one of its
 * command families, a view or a pane of a view from the command's key, context and flags, the
 * active views and the data of the triggering. The fixture registers a signaler for each of two
 * document kinds and builds a main window over them; a test then sets its scene by choosing the
 * active view of each kind. The later tests drive the window's number shortcuts, controller entry
 * points and view history in the same way, and read the outcome from cursors and from fakes that
 * log their calls.
 */
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/workspace/TDocumentFileCommands.h"
#include "gui/workspace/TExplicitToolCommands.h"
#include "gui/workspace/TFileGroupCommands.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TPreferenceCommands.h"
#include "gui/workspace/TWebPageCommands.h"
#include "gui/workspace/TWindowLayoutCommands.h"
#include "gui/workspace/TWorkspaceCommandFamilies.h"
#include "gui/workspace/WorkspaceMontage.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "gui/workspace/tests/TFakeWorkspaceMontage.h"
#include "gui/workspace/tests/TFakeWorkspaceStartUp.h"
#include "model/audio/TMarker.h"
#include "model/audio/tests/AudioObjectFixtures.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

// A kind of its own: "Wave" 1 or "AudioMontage" 2.
class TKindFactory : public TDocFactory
{
public:
  TKindFactory(const char* name, int docType) : TDocFactory(name, docType, name) {}
};

// A view with two editing panes that serve the test command.
class TPane : public QWidget
{
  Q_OBJECT
public:
  using QWidget::QWidget;
  int runs = 0;
public slots:
  void _ActTarget(const TActionRegistry* r)
  {
    // A registry that is not executing calls the slot only to ask for the command's state, which
    // must not count as a run. A null registry is a direct call and counts.
    if (r && !r->IsExecuteContext(true))
      return;
    ++runs;
  }
};

class TTwoPaneView : public TView
{
  Q_OBJECT
public:
  TTwoPaneView(TDocument* document, bool withSecondPane) : TView(document)
  {
    if (withSecondPane)
      second = new TPane(this);
  }
  // Index 0 gives the main pane and 1 the second, which is null when the view was built without
  // one; other indices give null.
  QWidget* EditPane(int index) const override
  {
    return index == 0 ? mainPane : index == 1 ? second : nullptr;
  }
  TPane* main = new TPane(this);
  // What EditPane(0) returns. It is kept apart from main so that a test can put another widget in
  // its place, as the view history test does with a TWaveControl.
  QWidget* mainPane = main;
  TPane* second = nullptr;
  int runs = 0;
public slots:
  // The view has the same slot as its panes, so having the slot cannot decide between them: that
  // is left to the context, the flags and the data.
  void _ActTarget(const TActionRegistry* r)
  {
    if (r && !r->IsExecuteContext(true))
      return;
    ++runs;
  }
};

// Makes a cast that accepts only views whose document has the given type. It gives null for the
// other kind, for a view without a document and for an object that is no view, so a signaler never
// takes a view of the wrong kind.
TDocumentSignaler::TCast ViewOfType(int docType)
{
  return [docType](QObject* object) -> TView* {
    auto* view = qobject_cast<TView*>(object);
    return view && view->GetDocument() && view->GetDocument()->GetDocType() == docType ? view : nullptr;
  };
}

// The null key ends the table, because loops over seeds run until they meet it. The context is
// left at 0 since Target() sets it for each question.
const TAction::TSeed kTargetSeeds[] = {
    {"ActTarget", "", 0, 0, -1, "Target", "", "", "", "", "", 0, 0, TAction::kCommand},
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

class CommandTarget : public ::testing::Test
{
protected:
  CommandTarget()
  {
    // With four tracks the valid track numbers are 0 to 3, which the track shortcut test relies
    // on.
    montageAnswers.tracks = 4;
    montageAnswers.canStepBack = true;
    RegisterDocumentSignaler(&waveSignaler);
    RegisterDocumentSignaler(&montageSignaler);
    // The seeds have to be known before CreateAction below can make an action from the key alone.
    TActionRegistry::RegisterActionSeeds(kTargetSeeds);
    TWindowLayoutConfig().SaveAsLastUsed();
    window = std::make_unique<TMainWorkspace>();
    action = window->GetActionRegistry()->CreateAction("ActTarget");
  }
  // Undoes the constructor starting with the window, which goes while the signalers and seeds it
  // was built with are still registered. The rest is state of the whole process that would
  // otherwise reach the next test.
  ~CommandTarget() override
  {
    window.reset();
    TActionRegistry::ClearRegisteredSeeds();
    UnregisterDocumentSignaler(&waveSignaler);
    UnregisterDocumentSignaler(&montageSignaler);
    TDocManager::Instance().DeleteAllDocuments();
    TDocManager::Instance().SetActiveView(nullptr);
    TProject::Instance().EndProject();
    g_tabPanelRegistry.clear();
    g_tabPanelSortPriority.clear();
  }
  // Asks for the target without running the command. The one shared action gets its context and
  // flags anew on each call, so no question depends on the one before. The data is what a
  // triggering would pass along; 1 asks for the second pane.
  QObject* Target(qint32 context, qint32 flags, const QVariant& data = {})
  {
    action->SetOptions(context);
    action->SetFlags(flags);
    return window->GetCommandTarget(*action, data);
  }

  TFakeWorkspaceStartUp startUp;
  TFakeWorkspaceMontage montageAnswers;
  TKindFactory waveFactory{"TestWave", 1};
  TKindFactory montageFactory{"TestMontage", 2};
  TDocumentSignaler waveSignaler{"Wave", ViewOfType(1)};
  TDocumentSignaler montageSignaler{"AudioMontage", ViewOfType(2)};
  // Takes the address of a factory, so the factories are declared further up: members are
  // initialised in the order of their declaration. The views below need the documents for the same
  // reason.
  TTestAudioObject* wave = new TTestAudioObject(&waveFactory);
  TTestAudioObject* montage = new TTestAudioObject(&montageFactory);
  TTwoPaneView* waveView = new TTwoPaneView(wave, true);
  TTwoPaneView* montageView = new TTwoPaneView(montage, false);
  // Empty until the constructor's body fills it, because the signalers and seeds are registered
  // there first.
  std::unique_ptr<TMainWorkspace> window;
  TAction* action = nullptr;
};

} // namespace

TEST_F(CommandTarget, TheContextChoosesTheExecutingObject)
{
  QObject* const none = nullptr;
  QObject* const main = window.get();
  constexpr qint32 kView = TAction::kActiveViewContext;
  EXPECT_EQ(Target(kContextMainWindow | 0x7F, 0), main) << "the low bits do not count";
  EXPECT_EQ(Target(kContextMainWindow2, 0), main);
  EXPECT_EQ(Target(kContextActiveView, 0), main);
  EXPECT_EQ(Target(kContextActiveView, kView), none) << "no active view";
  EXPECT_EQ(Target(kContextWaveEditor, 0), none);
  EXPECT_EQ(Target(kContextMontageEditor, 0), none);
  EXPECT_EQ(Target(0x10500, 0), none) << "other contexts leave it to the registry";

  // The signaler is what the editor contexts go by; the next test sets nothing else. The document
  // manager is told as well for the sake of the active view context.
  montageSignaler.SetActiveView(montageView);
  TDocManager::Instance().SetActiveView(montageView);
  EXPECT_EQ(Target(kContextActiveView, kView), montageView);
  // Without the flag this context stays with the main window, even though a view is active now.
  EXPECT_EQ(Target(kContextActiveView, 0), main);
  EXPECT_EQ(Target(kContextMontageEditor, 0), montageView);
  EXPECT_EQ(Target(kContextWaveElseMontage, 0), montageView);
  EXPECT_EQ(Target(kContextWaveEditor, 0), none);

  waveSignaler.SetActiveView(waveView);
  TDocManager::Instance().SetActiveView(waveView);
  EXPECT_EQ(Target(kContextActiveView, kView), waveView->main) << "an audio-file view gives its pane";
  EXPECT_EQ(Target(kContextWaveEditor, 0), waveView->main);
  EXPECT_EQ(Target(kContextWaveEditor, 0, 1), waveView->second);
  EXPECT_EQ(Target(kContextWaveEditor, 0, 0), waveView->main);
  // The whole-view flag outranks the data: without it, 1 gives the second pane, as two lines
  // above.
  EXPECT_EQ(Target(kContextWaveEditor, TAction::kWholeView, 1), waveView);
  // The montage view is still active in its own signaler, so this shows that the audio-file view
  // wins when both kinds are there. Before it was set, the same context gave the montage view.
  EXPECT_EQ(Target(kContextWaveElseMontage, 0), waveView->main);
  EXPECT_EQ(Target(kContextPodcastEditor, 0), none);

  auto* single = new TTwoPaneView(wave, false);
  waveSignaler.SetActiveView(single);
  EXPECT_EQ(Target(kContextWaveEditor, 0, 1), single->main) << "without a second pane the main one";
}

TEST_F(CommandTarget, TheRegistryRunsTheChosenPaneWithTheTriggeringsData)
{
  waveSignaler.SetActiveView(waveView);
  action->SetOptions(kContextWaveEditor);
  TActionRegistry& registry = *window->GetActionRegistry();
  registry.TriggerAction("ActTarget", 1);
  registry.TriggerAction("ActTarget");
  // The triggering with data 1 went to the second pane and the one without data to the main pane;
  // one run each means that neither triggering reached both.
  EXPECT_EQ(waveView->second->runs, 1);
  EXPECT_EQ(waveView->main->runs, 1);
  EXPECT_TRUE(action->isEnabled());
}

TEST_F(CommandTarget, EditingCommandsReachTheAudioFileViewsPaneAndUndoAnyActiveView)
{
  // Looks a key up in the table of editing commands and asks for its target. An unknown key gives
  // null just like a command that has no target, so a key expected to give null has to be one from
  // the table.
  auto targetOf = [&](const char* key) -> QObject* {
    for (const TAction::TSeed* seed = kWaveEditingCommandSeeds; seed->key; ++seed)
      if (QByteArray(seed->key) == key) {
        // Made from the table's own seed, so the context and flags under test are the real ones
        // and not some set by the test.
        const TAction command(*seed, nullptr);
        return window->GetCommandTarget(command, {});
      }
    return nullptr;
  };
  waveSignaler.SetActiveView(waveView);
  TDocManager::Instance().SetActiveView(waveView);
  for (const TAction::TSeed* seed = kWaveEditingCommandSeeds; seed->key; ++seed)
    EXPECT_EQ(targetOf(seed->key), waveView->main) << seed->key;

  montageSignaler.SetActiveView(montageView);
  waveSignaler.SetActiveView(nullptr);
  TDocManager::Instance().SetActiveView(montageView);
  // Undo and redo go to whichever view is active, while cutting belongs to an audio-file view and
  // has no target once that one is cleared.
  EXPECT_EQ(targetOf("ActUndo"), montageView);
  EXPECT_EQ(targetOf("ActRedo"), montageView);
  EXPECT_EQ(targetOf("ActCutWave"), nullptr);
}

TEST_F(CommandTarget, AMainWindowCommandReachesTheFamilyWithItsSlot)
{
  // The seed carries little more than a key and a context, so the receiver can be chosen from
  // these alone.
  auto targetOf = [&](const char* key, qint32 context) -> QObject* {
    const TAction::TSeed seed{key, "", context, 0, -1, key, "", "", "", "", "", 0, 0, TAction::kCommand};
    const TAction command(seed, nullptr);
    return window->GetCommandTarget(command, {});
  };
  const TWorkspaceCommandFamilies& families = window->Commands();
  // The key decides and not only the context: ActOpen and ActFolderPref share their context with
  // the family commands above them, yet stay with the window itself. In the last row the part
  // before ">" names no known command, so nobody receives it.
  const struct
  {
    const char* key;
    qint32 context;
    QObject* receiver;
  } cases[] = {
      {"ActLayoutComplete", kContextMainWindow, &families.WindowLayouts()},
      {"ActShowFileBrowser", kContextMainWindow, &families.WindowLayouts()},
      {"ActSplitVertically", kContextMainWindow, &families.FileGroups()},
      {"ActEditShortcuts", kContextMainWindow2, &families.Preferences()},
      {"ActForum", kContextMainWindow, &families.WebPages()},
      {"ActCopyPath", kContextMainWindow, &families.DocumentFiles()},
      // A per-preset command runs its family's slot.
      {"ActExplicitGain>Quarter.dat", 0, &families.ExplicitTools()},
      {"ActOpen", kContextMainWindow, window.get()},
      {"ActFolderPref", kContextMainWindow, window.get()},
      {"ActNoSuchFamily>x", 0, nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(targetOf(c.key, c.context), c.receiver) << c.key;
}

TEST_F(CommandTarget, MarkerShortcutsMovePlaybackWhilePlayingElseTheCursor)
{
  TTestWavePlaybackStarts playback;
  // The handlers are found by command key and take a number that counts from 0, so 1 means the
  // second marker.
  TNumShortcutHandlers handlers = window->NumShortcutHandlers();
  waveSignaler.SetActiveView(waveView);
  wave->m_markers.Append(std::make_unique<TMarker>("generic", QString(), 1000, kMarkerGeneric));
  wave->m_markers.Append(std::make_unique<TMarker>("region", QString(), 2000, kMarkerRegionStart));
  wave->m_markers.Append(std::make_unique<TMarker>("region 2", QString(), 3000, kMarkerRegionStart));
  handlers["ActNumShortcutMarker"](1);
  EXPECT_EQ(wave->GetCursor(), 2000);
  // Counts region starts only: of 2000 and 3000, number 1 is 3000. The marker shortcut above
  // counts all three markers, so there number 1 was 2000.
  handlers["ActNumShortcutRegionStart"](1);
  EXPECT_EQ(wave->GetCursor(), 3000) << "the second among the region starts";
  handlers["ActNumShortcutMarker"](5);
  EXPECT_EQ(wave->GetCursor(), 3000) << "no such marker: nothing";

  // While the document plays, number 0 sends playback to the marker at 1000 and leaves the cursor
  // at 3000.
  playback.playing = wave;
  handlers["ActNumShortcutMarker"](0);
  EXPECT_EQ(playback.moves, std::vector<frame_t>{1000});
  EXPECT_EQ(wave->GetCursor(), 3000) << "playback moves, not the cursor";

  // Playback ends and the audio-file view is cleared, so that the next shortcut finds only the
  // montage.
  playback.playing = nullptr;
  waveSignaler.SetActiveView(nullptr);
  montage->m_markers.Append(std::make_unique<TMarker>("m", QString(), 500, kMarkerGeneric));
  montageSignaler.SetActiveView(montageView);
  handlers["ActNumShortcutMarker"](0);
  EXPECT_EQ(montage->GetCursor(), 500);
  // Moving a montage's cursor also asks for the position to be centred. The log holds nothing
  // else, so the moves in the audio file asked for none.
  EXPECT_EQ(montageAnswers.calls, QStringList({"centre 500"}));
}

TEST_F(CommandTarget, TrackShortcutsActOnTheTracksTheMontageHas)
{
  TNumShortcutHandlers handlers = window->NumShortcutHandlers();
  handlers["ActNumShortcutMuteTrack"](1);
  EXPECT_TRUE(montageAnswers.calls.isEmpty()) << "no montage view";
  montageSignaler.SetActiveView(montageView);
  handlers["ActNumShortcutMuteTrack"](4); // the command numbered 5, of 4 tracks
  handlers["ActNumShortcutMuteTrack"](1);
  handlers["ActNumShortcutSoloTrack"](3);
  // Selecting is not held to the four tracks here: 24 is handed on as it is, whereas muting number
  // 4 never reaches the montage.
  handlers["ActNumShortcutSelectTrack"](24);
  EXPECT_EQ(montageAnswers.calls, QStringList({"mute 1", "solo 3", "select 24"}));
}

TEST_F(CommandTarget, ControllersReachTheActiveViewOnly)
{
  window->ControllerMove("ScrollTracks", 3, 0.5);
  waveSignaler.SetActiveView(waveView);
  window->ControllerMove("ScrollTracks", 3, 0.5);
  EXPECT_TRUE(montageAnswers.calls.isEmpty()) << "an audio-file view has no tracks";
  montageSignaler.SetActiveView(montageView);
  // Seven controls go in and four calls come out. Names have to match exactly, so ZoomTimeLine2
  // adds no second zoom, and Volume and Play mean nothing to the montage. Selecting the next or
  // previous track becomes a step of 1 or -1.
  window->ControllerMove("ZoomTimeLine", 2, 1.5);
  window->ControllerMove("ZoomTimeLine2", 2, 1.5);
  window->ControllerMove("ScrollTracks", -1, 0);
  window->ControllerMove("Volume", 1, 1);
  window->ControllerTrigger("SelectNextTrack");
  window->ControllerTrigger("SelectPrevTrack");
  window->ControllerTrigger("Play");
  EXPECT_EQ(montageAnswers.calls, QStringList({"zoom 2 1.5", "tracks -1", "step 1", "step -1"}));
  EXPECT_EQ(window->ControllerValue("ZoomTimeLine"), -1.0);
}

TEST_F(CommandTarget, ViewHistoryStepsTheActiveViewsOwnHistory)
{
  TActionRegistry& registry = *window->GetActionRegistry();
  montageSignaler.SetActiveView(montageView);
  // A null registry means that the change is to be made now. The montage is asked for its own
  // history, with 0 for undo and 1 for redo.
  window->UndoViewChange(nullptr);
  window->RedoViewChange(nullptr);
  EXPECT_EQ(montageAnswers.calls, QStringList({"history 0", "history 1"}));
  // Empties the log so that the check below sees only what the query does.
  montageAnswers.calls.clear();
  window->RedoViewChange(&registry); // a state query: nothing to redo
  EXPECT_TRUE(montageAnswers.calls.isEmpty());

  // An audio-file view whose main control has no step yet: nothing to undo.
  montageSignaler.SetActiveView(nullptr);
  auto* control = new TWaveControl(waveView);
  // From here the view's main pane is a real wave control, which keeps a view history of its own.
  waveView->mainPane = control;
  waveSignaler.SetActiveView(waveView);
  window->UndoViewChange(nullptr);
  EXPECT_EQ(control->GetNumUndoableOperations(), 0);
}

#include "CommandTargetTest.moc"
