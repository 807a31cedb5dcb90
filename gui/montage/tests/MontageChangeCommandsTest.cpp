/*
 * Checks what follows from a montage change: the commands whose state is asked again and the
 * values sent to remote devices. The first test reads the plain table from change to commands, the
 * second records what a fake remote service receives, and the third raises the effects window's
 * notices on the montage's view bus. In the last two, FollowMontageChangesForCommands must run
 * first, as it makes the link.
 */
#include "gui/montage/MontageChangeCommands.h"

#include "framework/shell/tests/TFakeShellRemoteServices.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/montage/TClip.h"

TEST(MontageChangeCommands, EachChangeNamesTheCommandsItReasks)
{
  // Shared by clip selection and time selection; clip selection adds the two split commands behind
  // these, and order counts in the comparison.
  const QList<QByteArray> clipboard{"ActCutInMontage", "ActCopyInMontage", "ActPasteInMontage",
                                    "ActDeleteInMontage", "ActGroupClips"};
  struct TCase
  {
    EMontageChange change;
    QList<QByteArray> commands;
  } const cases[] = {
      {EMontageChange::kClipSelection,
       clipboard + QList<QByteArray>{"ActSplitAtCursor", "ActSplitSelectedAtCursor"}},
      {EMontageChange::kTimeSelection, clipboard},
      {EMontageChange::kFocusedTrack,
       {"ActFocusOnPrevTrack", "ActFocusOnNextTrack", "ActMoveTrackUp", "ActMoveTrackDown"}},
      {EMontageChange::kClipLock, {"ActLockClip", "ActTimeLockClip"}},
      {EMontageChange::kTrackGain, {}},
      {EMontageChange::kClipComment, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CommandsOfMontageChange(c.change), c.commands) << int(c.change);
  EXPECT_EQ(CommandsOfMontageChange(EMontageChange::kContentThroughUndo).size(), 9);
}

TEST_F(MontageCommands, TheMontagesChangesFeedRemoteDevicesOnlyOnRealChanges)
{
  TFakeShellRemoteServices remote;
  QObject context;
  FollowMontageChangesForCommands(registry, f.montage, context);
  // Sets a known focused track first and drops whatever that sent, so the repeated call below is
  // certain to be no change.
  f.montage.SetFocusedTrack(0);
  remote.sent.clear();
  f.montage.SetFocusedTrack(0);
  EXPECT_TRUE(remote.sent.isEmpty()) << "the focused track stayed";
  f.montage.SetFocusedTrack(1);
  EXPECT_EQ(remote.sent, QStringList({"AudioMontage.TrackGain.0", "AudioMontage.TrackGain.1",
                                      "AudioMontage.MonMuteTrack.0", "AudioMontage.MonSoloTrack.0"}));
  remote.sent.clear();
  ASSERT_TRUE(f.montage.GetTrack(0)->SetMute(true, true));
  EXPECT_EQ(remote.sent, QStringList({"AudioMontage.MonMuteTrack.0", "AudioMontage.MonSoloTrack.0"}));
  remote.sent.clear();
  // Track gain asks no command again in the table above, yet it still has feedback to send: the
  // two lists are independent.
  f.montage.Changes().PostTrack(EMontageChange::kTrackGain, 0);
  EXPECT_EQ(remote.sent, QStringList({"AudioMontage.TrackGain.0", "AudioMontage.TrackGain.1"}));
  remote.sent.clear();
  f.montage.Changes().Post(EMontageChange::kTimeSelection);
  EXPECT_TRUE(remote.sent.isEmpty()) << "a change without feedback";
}

TEST_F(MontageCommands, TheEffectsWindowsNoticesReaskItsCommands)
{
  QObject context;
  FollowMontageChangesForCommands(registry, f.montage, context);
  struct TCase
  {
    // A pointer to the bus signal lets one loop raise a different notice for each case.
    void (TMontageViewBus::*notice)();
    QByteArray command;
  } const cases[] = {{&TMontageViewBus::SignalEffectsWindowChain, "ActMonFxAdd"},
                     {&TMontageViewBus::SignalEffectsWindowSlot, "ActMonFxRemove"},
                     {&TMontageViewBus::SignalEffectsWindowSetting, "ActMonFxPaste"}};
  for (const TCase& c : cases) {
    TAction* action = registry.CreateAction(c.command);
    registry.UpdateAction(c.command);
    // The true state is computed first and then inverted, so the test holds whether the command is
    // enabled or not: only a refresh can bring the expected value back.
    const bool expected = action->isEnabled();
    action->setEnabled(!expected);
    // The inner parentheses are required, since a call binds tighter than the member pointer
    // operator.
    emit(MontageViewBusOf(f.montage).*c.notice)();
    EXPECT_EQ(action->isEnabled(), expected) << c.command.constData();
  }
}
