/*
 * Tests how the main window answers events, file requests and its own closing. Notifications are
 * sent straight to OnEvent() with a chosen publisher, and TFeedbackRecorder stands in for the
 * remote devices to record what is passed on. Message boxes are scripted, so no test waits for a
 * user. The fixture clears documents and project after each test, because both are shared through
 * singletons.
 */
#include "app/AppHooks.h"
#include "platform/zid/TAction.h"
#include "platform/zid/TDocFactory.h"
#include "platform/zid/TActionRegistry.h"
#include "platform/zid/TDocManager.h"
#include "platform/zid/TMessageBox.h"
#include "platform/zid/TProject.h"
#include "platform/zodu/TEventPublisher.h"
#include "ui/workspace/TMainWorkspace.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class TFeedbackRecorder : public IShellRemoteServices
{
public:
  void NotifyParameterChanged(const QString& prefix, const QString& name, int index) override
  {
    // The two-string arg() fills %1 and %2 in one pass and leaves %3 for the index, which gives
    // for example "AudioMontage.TrackGain.0".
    sent << QStringLiteral("%1.%2.%3").arg(prefix, name).arg(index);
  }
  QStringList sent;

private:
  // Declared after the list, so it is destroyed before it.
  TScopedHook<THook<IShellRemoteServices>> m_installed{g_shellRemoteServices, this};
};

class MainWorkspaceEvents : public ::testing::Test
{
protected:
  void TearDown() override
  {
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
};

} // namespace

// The lists come from the class itself, so no window is made. Codes 88 and 7 have no commands,
// although 88 does send feedback in the next test.
TEST(MainWorkspaceChanges, TheCommandListsOfMontageChanges)
{
  EXPECT_EQ(TMainWorkspace::CommandsOfMontageChange(33),
            (QList<QByteArray>{"ActCutInMontage", "ActCopyInMontage", "ActPasteInMontage", "ActDeleteInMontage",
                               "ActGroupClips", "ActSplitAtCursor", "ActSplitSelectedAtCursor"}));
  EXPECT_EQ(TMainWorkspace::CommandsOfMontageChange(56),
            (QList<QByteArray>{"ActFocusOnPrevTrack", "ActFocusOnNextTrack", "ActMoveTrackUp", "ActMoveTrackDown"}));
  EXPECT_EQ(TMainWorkspace::CommandsOfMontageChange(3).size(), 9);
  EXPECT_TRUE(TMainWorkspace::CommandsOfMontageChange(88).isEmpty());
  EXPECT_TRUE(TMainWorkspace::CommandsOfMontageChange(7).isEmpty());
}

// For code 56 the second argument decides: 0 sends nothing, 1 sends four names. Codes 11 and 88
// send feedback even with 0. The list is cleared between the steps so that each comparison sees
// one event only.
TEST_F(MainWorkspaceEvents, MontageNotificationsFeedRemoteDevicesOnlyOnRealChanges)
{
  TMainWorkspace window;
  TFeedbackRecorder remote;
  TEventPublisher montage(QStringLiteral("AudioMontage"));
  TEventPublisher view(QStringLiteral("WaveObjectView"));
  window.OnEvent(56, 0, 0.0, nullptr, &montage, 0);
  EXPECT_TRUE(remote.sent.isEmpty()) << "the focused track stayed";
  window.OnEvent(56, 1, 0.0, nullptr, &montage, 0);
  EXPECT_EQ(remote.sent, QStringList({"AudioMontage.TrackGain.0", "AudioMontage.TrackGain.1",
                                      "AudioMontage.MonMuteTrack.0", "AudioMontage.MonSoloTrack.0"}));
  remote.sent.clear();
  window.OnEvent(11, 0, 0.0, nullptr, &montage, 0);
  EXPECT_EQ(remote.sent, QStringList({"AudioMontage.MonMuteTrack.0", "AudioMontage.MonSoloTrack.0"}));
  remote.sent.clear();
  window.OnEvent(88, 0, 0.0, nullptr, &montage, 0);
  EXPECT_EQ(remote.sent, QStringList({"AudioMontage.TrackGain.0", "AudioMontage.TrackGain.1"}));
  remote.sent.clear();
  // Code 11 sent feedback above, so the silence here is due to the publisher: another name, or
  // none at all. Code 25 is silent even from the montage.
  window.OnEvent(11, 1, 0.0, nullptr, &view, 0);
  window.OnEvent(25, 1, 0.0, nullptr, &montage, 0);
  window.OnEvent(11, 1, 0.0, nullptr, nullptr, 0);
  EXPECT_TRUE(remote.sent.isEmpty()) << "other publishers and codes without feedback";
}

// The factory makes the wave type known, so the import gets as far as the missing montage and
// shows one message.
TEST_F(MainWorkspaceEvents, ImportingAudioFilesWithoutAMontageTellsTheUser)
{
  TMainWorkspace window;
  TDocFactory waveFactory("ImportedWave", kDocTypeWave, "ImportedWave");
  TDocManager::Instance().RegisterFactory(&waveFactory);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, "activate an audio montage");
  const TFileNameList files{TFileName(QStringLiteral("/nowhere/a.wav"))};
  EXPECT_FALSE(window._WantedFiles(kFileActionImport, kDocTypeWave, files));
  EXPECT_EQ(messages->Shown().size(), 1);
  EXPECT_TRUE(messages->Unexpected().isEmpty());
  // No factory of the kind: nothing happens.
  EXPECT_FALSE(window._WantedFiles(kFileActionImport, kDocTypeBatch, files));
  // The count stays at 1, so the last two refusals are silent.
  EXPECT_FALSE(window._WantedFiles(kFileActionSave, kDocTypeWave, files));
  EXPECT_EQ(messages->Shown().size(), 1);
  // The manager was given the address of a local object and must let go of it before the object
  // ends.
  TDocManager::Instance().UnregisterFactory(&waveFactory);
}

TEST_F(MainWorkspaceEvents, AnAcceptedCloseEndsTheProject)
{
  TMainWorkspace window;
  window.RunStartUp();
  // Start-up must have made a file group, or the zero at the end would prove nothing.
  ASSERT_GT(TProject::Instance().FileGroupCount(), 0);
  QCloseEvent event;
  // sendEvent() delivers at once, so the event's accepted state can be read on the next line.
  QCoreApplication::sendEvent(&window, &event);
  ASSERT_TRUE(event.isAccepted());
  EXPECT_EQ(TProject::Instance().FileGroupCount(), 0);
}
