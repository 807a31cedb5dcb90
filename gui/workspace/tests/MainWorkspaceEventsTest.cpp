/*
 * Drives a real TMainWorkspace through what reaches it from outside: file requests, blink ticks,
 * showing and hiding, activation, closing and a changed project state. Small doubles for the
 * backstage, views and documents count or record what the window asks of them, and scripted
 * messages take the place of message boxes. Where a test needs an active document, it makes one
 * current through TActiveDocumentViews. The document manager, the project and the master section
 * switch are shared by the whole process, so a test puts back what it changed or leaves that to
 * the fixture.
 */
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/shell/AppHooks.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/tests/TTestViews.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceMontage.h"
#include "gui/workspace/tests/TFakeWorkspaceMontage.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/tests/TActiveDocumentViews.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/montage/tests/TTestMontage.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include <QCloseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

class MainWorkspaceEvents : public ::testing::Test
{
protected:
  // Runs after the locals of the test body are destroyed. A document that depends on a factory
  // local to its test therefore has to be deleted in the test itself and not left to this
  // clean-up.
  void TearDown() override
  {
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
};

} // namespace

TEST_F(MainWorkspaceEvents, ImportingAudioFilesWithoutAMontageTellsTheUser)
{
  TMainWorkspace window;
  TDocFactory waveFactory("ImportedWave", kDocTypeWave, "ImportedWave");
  // The manager receives the address of a local object, so the test unregisters it again before
  // the function ends.
  TDocManager::Instance().RegisterFactory(&waveFactory);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, "activate an audio montage");
  const TFileNameList files{TFileName(QStringLiteral("/nowhere/a.wav"))};
  // With no montage current the import is refused as a whole: one information message, and no
  // complaint about the file although its path does not exist.
  EXPECT_FALSE(window._WantedFiles(kFileActionImport, kDocTypeWave, files));
  EXPECT_EQ(messages->Shown().size(), 1);
  EXPECT_TRUE(messages->Unexpected().isEmpty());
  // A kind that makes no documents ("Unknown Audio" names none): each file
  // is opened as what it is, and one that cannot be is named with the reason.
  messages->Expect(EMessageKind::kStop, "a.wav");
  // True comes back even though the single file cannot be opened, so for this kind the result says
  // nothing about whether a document was made.
  EXPECT_TRUE(window._WantedFiles(kFileActionImport, kDocTypeNone, files));
  EXPECT_EQ(messages->Shown().size(), 2);
  // Saving is refused silently: the result is false and the count of shown messages stays at 2.
  EXPECT_FALSE(window._WantedFiles(kFileActionSave, kDocTypeWave, files));
  EXPECT_EQ(messages->Shown().size(), 2);
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
  TDocManager::Instance().UnregisterFactory(&waveFactory);
}

namespace {

// Counts the requests to hide the backstage view.
class THideRecorder : public IWorkspaceBackstage
{
public:
  void Hide() override { ++hidden; }
  int hidden = 0;
};

// Opens every ".take" file as an empty document.
class TTakeFactory : public TDocFactory
{
public:
  TTakeFactory() : TDocFactory("Take", kDocTypeBatch, "Take")
  {
    SetFilterText("{take}Takes (*.take)|*.take");
  }
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>, int, bool,
                                     const TOpenArguments*) override
  {
    // Nothing is read from disk, so the path given to this factory does not have to exist for the
    // opening to succeed.
    auto* document = new TDocument(this);
    document->SetFileName(name);
    return document;
  }
};

} // namespace

TEST_F(MainWorkspaceEvents, FilesOpenedFromTheBrowserHideTheBackstage)
{
  // Declared before the window and so destroyed after it, because the window is handed a pointer
  // to it.
  THideRecorder backstage;
  TMainWorkspace window;
  window.SetBackstage(&backstage);
  TTakeFactory factory;
  TScopedScriptedMessages messages;
  EXPECT_FALSE(
      window._WantedFiles(kFileActionOpen, kDocTypeBatch, {TFileName(QStringLiteral("/nowhere/a.wav"))}));
  EXPECT_EQ(backstage.hidden, 0) << "nothing opened, nothing uncovered";
  EXPECT_TRUE(
      window._WantedFiles(kFileActionOpen, kDocTypeBatch, {TFileName(QStringLiteral("/music/one.take"))}));
  EXPECT_EQ(backstage.hidden, 1);
  // The opened document was built with a pointer to the local factory. It is deleted here, while
  // that factory still exists, because TearDown would come too late.
  TDocManager::Instance().DeleteAllDocuments();
}

namespace {

class TIndicatorView : public TAudioObjectWidget
{
public:
  explicit TIndicatorView(TAudioObject* document) : TAudioObjectWidget(nullptr, document) {}
  bool ScrollIntoView(frame_t, int) override { return false; }
  void MoveCursorByController(int, int, double) override {}
  // The count shows whether the window reached this view at all. The method is const, hence the
  // mutable members, and the button remains a member of the view, so callers must not delete it.
  QToolButton* MasterSectionButton() const override
  {
    ++asked;
    return &m_button;
  }
  mutable QToolButton m_button;
  mutable int asked = 0;
};

class TBlinkDocument : public TAudioObject
{
public:
  explicit TBlinkDocument(TDocFactory* factory)
      : TAudioObject(TSamplePattern(0, 2, true, 44100), factory, QString(), QStringLiteral("Blink"))
  {
  }
  frame_t GetLength() const override { return 100; }
};

} // namespace

TEST_F(MainWorkspaceEvents, TheBypassedMasterSectionIndicatorBlinksInTheActiveView)
{
  TMainWorkspace window;
  TDocFactory factory("BlinkAudio", 0x7704, "BlinkAudio");
  TBlinkDocument document(&factory);
  // Taking the document out of the master section is what gives the indicator a reason to blink.
  document.SetUseMasterSection(false);
  TIndicatorView view(&document);
  TActiveDocumentViews active;
  EXPECT_FALSE(window.BlinkMasterSectionIndicator());
  EXPECT_EQ(view.asked, 0) << "nothing is active";
  active.MakeCurrent(&document);
  QList<bool> phases;
  // Comparing neighbours checks the alternation without fixing the phase it starts in: true,
  // false, true, false passes, and so does the reverse.
  for (int tick = 0; tick < 4; ++tick)
    phases << window.BlinkMasterSectionIndicator();
  EXPECT_EQ(phases.size(), 4);
  EXPECT_NE(phases[0], phases[1]);
  EXPECT_NE(phases[1], phases[2]);
  EXPECT_NE(phases[2], phases[3]);
  EXPECT_EQ(view.asked, 4) << "the view updated its indicator at every tick";
}

TEST_F(MainWorkspaceEvents, TheBlinkTimerRunsOnlyWhileTheShownActiveViewHasSomethingToBlink)
{
  // A reference to the process-wide switch, so assigning to it changes playback for later tests
  // too. The old value is written back in the last line, which is reached even after a failed
  // check because EXPECT does not leave the function.
  bool& global = MasterSectionForPlayback();
  const bool saved = global;
  global = true;
  TMainWorkspace window;
  TDocFactory factory("BlinkAudio", 0x7704, "BlinkAudio");
  TBlinkDocument document(&factory);
  document.SetUseMasterSection(true);
  TIndicatorView view(&document);
  TActiveDocumentViews active;
  active.MakeCurrent(&document);
  window.show();
  // Making the document current does not announce a view, so the window is told separately, after
  // the document is in place.
  TDocManager::Instance().EmitNewActiveView(&view);
  EXPECT_FALSE(window.IsBlinkTimerRunning()) << "the indicator is steady while the section is used";
  // What the view's status bar does when the document's flag or the
  // section's switch changes.
  const auto change = [&](bool used, bool on) {
    // Both flags are set before the view is told to update, so the timer is judged on the final
    // combination. It rests for (true, true) and runs for (false, true) and (true, false).
    document.SetUseMasterSection(used);
    global = on;
    view.UpdateMasterSectionIndicator(false);
    return window.IsBlinkTimerRunning();
  };
  EXPECT_TRUE(change(false, true)) << "bypassed for the document";
  window.hide();
  EXPECT_FALSE(window.IsBlinkTimerRunning()) << "hidden";
  // No view update is sent here: showing the window is enough to start the timer again, since the
  // document is still bypassed.
  window.show();
  EXPECT_TRUE(window.IsBlinkTimerRunning());
  EXPECT_FALSE(change(true, true));
  EXPECT_TRUE(change(true, false)) << "off for all playback";
  active.MakeCurrent(nullptr);
  TDocManager::Instance().EmitNewActiveView(nullptr);
  EXPECT_FALSE(window.IsBlinkTimerRunning()) << "no active audio view";
  global = saved;
}

TEST_F(MainWorkspaceEvents, AnAcceptedCloseEndsTheProject)
{
  TMainWorkspace window;
  window.RunStartUp();
  // Guards the last check: a count of 0 after closing means something only if the start-up made a
  // group.
  ASSERT_GT(TProject::Instance().FileGroupCount(), 0);
  QCloseEvent event;
  // sendEvent delivers the event before it returns, so the event on the stack can be read for its
  // verdict right afterwards.
  QCoreApplication::sendEvent(&window, &event);
  ASSERT_TRUE(event.isAccepted());
  EXPECT_EQ(TProject::Instance().FileGroupCount(), 0);
}

TEST_F(MainWorkspaceEvents, TheActivatingCommandFollowsTheWindowWithoutBeingTriggered)
{
  TMainWorkspace window;
  QAction activate;
  activate.setCheckable(true);
  int toggles = 0;
  QObject::connect(&activate, &QAction::toggled, [&toggles] { ++toggles; });
  window.SetActivateAction(&activate);
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(activate.isChecked());
  QApplication::setActiveWindow(nullptr);
  EXPECT_FALSE(activate.isChecked());
  // The checked state changed twice, and QAction normally emits toggled for that. A count of 0
  // shows that the window updates the action silently, so that following the activation does not
  // run the command.
  EXPECT_EQ(toggles, 0);
  window.hide();
}

TEST_F(MainWorkspaceEvents, ANewProjectStateRebuildsTheTabGroupsAndTheTitle)
{
  THideRecorder backstage;
  TMainWorkspace window;
  window.RunStartUp();
  // Set after the start-up, so the hide counts below come from the two refreshes.
  window.SetBackstage(&backstage);
  const QString title = window.windowTitle();
  TFileGroup* group = TProject::Instance().ActiveFileGroup();
  ASSERT_TRUE(group);
  group->name = QStringLiteral("Session");
  window.RefreshProjectWindows();
  EXPECT_EQ(window.windowTitle(), title) << "a group kept in no file adds nothing";
  EXPECT_EQ(backstage.hidden, 1);

  // The file name makes the difference: with the same group name as before, the title now gains
  // the prefix.
  group->fileName = QStringLiteral("/music/Session.grp");
  window.RefreshProjectWindows();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Session - ") + title);
  EXPECT_EQ(backstage.hidden, 2);
  EXPECT_FALSE(window.EditArea()->findChildren<TFileTabGroup*>().isEmpty()) << "the groups were made again";
}

TEST_F(MainWorkspaceEvents, AudioFilesAreImportedLaterIntoTheActiveMontageAtItsCursor)
{
  TMainWorkspace window;
  TDocFactory waveFactory("ImportedWave", kDocTypeWave, "ImportedWave");
  TDocManager::Instance().RegisterFactory(&waveFactory);
  TDocFactory montageFactory("ImportingMontage", kDocTypeAudioMontage, "ImportingMontage");
  TTestMontage montage(&montageFactory, 441000, 44100);
  montage.MoveCursor(5000);
  montage.rippleMode = ERippleMode::kAllTracks;
  TActiveDocumentViews active;
  active.MakeCurrent(&montage);
  TScopedScriptedMessages messages;
  const TFileNameList files{TFileName(QStringLiteral("/music/a.wav")),
                            TFileName(QStringLiteral("/music/b.wav"))};
  // False does not mean that the files were dropped. The request is taken and carried out later
  // from the event loop, which is why no message appears either.
  EXPECT_FALSE(window._WantedFiles(kFileActionImport, kDocTypeWave, files));
  EXPECT_TRUE(montage.added.empty()) << "not inside the command that asked";
  // Runs the postponed import. Both files arrive in a single call, with the cursor position 5000
  // and the ripple mode that the montage had been given.
  QCoreApplication::processEvents();
  ASSERT_EQ(montage.added.size(), 1u);
  const TTestMontage::TAddFiles& call = montage.added.front();
  EXPECT_EQ(call.files, files);
  EXPECT_EQ(call.position, 5000);
  EXPECT_EQ(call.track, -1) << "the focused track";
  EXPECT_EQ(call.rippleMode, ERippleMode::kAllTracks);
  EXPECT_FALSE(call.addAppendGap);
  EXPECT_FALSE(call.suppressFades);
  EXPECT_TRUE(messages->Shown().isEmpty());
  TDocManager::Instance().UnregisterFactory(&waveFactory);
}
