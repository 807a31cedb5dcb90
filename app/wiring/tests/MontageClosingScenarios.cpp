// Closing a montage while it plays: the playback ends first and lets go of
// the montage's stream, and the program plays on afterwards.

#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/processing/TPlaybackEngine.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace TRunningProgram;

// Two rounds each put the whole tone file in a new montage, start it, and close it in mid-play;
// then the same wave, open throughout, is played and stopped by itself. The second round starts
// playback after the first montage is gone, so anything the first close left running would show
// there.
TEST(MontageClosing, AMontageClosedWhileItPlaysStopsItsPlaybackAndTheNextOnePlays)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString tone = NewFolder("montage-closed-playing") + "/tone.wav";
  // The tone has to outlast the steps up to the close: if it ran out first, the playback would end
  // by itself and the checks after the close would prove nothing.
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 8.0));
  TWave* wave = OpenFiles({tone});
  ASSERT_TRUE(wave);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "closed by the command" : "a second montage, closed the same way");
    // QPointer turns null when the montage is destroyed, so the waits below can test it without
    // touching a deleted object.
    QPointer<TMontage> montage = NewMontage();
    ASSERT_TRUE(montage);
    ASSERT_TRUE(AddWholeFile(*montage, *wave, 0));
    montage->SetCursorPosition(0, true);
    ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
    ASSERT_TRUE(RunUntil([&] { return montage && montage->IsPlaying() && IsPlaybackRunning(); }, 10))
        << "the montage plays";
    SettleEvents();
    ASSERT_TRUE(montage->IsPlaying()) << "eight seconds play on";
    TAction* stop = Commands().Find("ActStop");
    ASSERT_TRUE(stop);
    EXPECT_TRUE(RunUntil([&] { return stop->isEnabled(); }, 5)) << "Stop applies while the montage plays";
    ASSERT_TRUE(CloseActiveMontageWithoutSaving());
    // Waits for the object's destruction, not just for the close to be accepted. From here on only
    // the program-wide IsPlaybackRunning can tell whether playback ended.
    ASSERT_TRUE(RunUntil([&] { return montage.isNull(); }, 10)) << "the montage closes";
    EXPECT_TRUE(RunUntil([] { return !IsPlaybackRunning(); }, 10)) << "its playback ended with it";
    EXPECT_TRUE(RunUntil([] { return !Commands().Find("ActStop")->isEnabled(); }, 5))
        << "nothing left to stop";
    SettleEvents();
  }
  // The audio file still plays after both.
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  EXPECT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "the audio file plays";
  ASSERT_TRUE(Commands().TriggerAction("ActStop"));
  EXPECT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 10));
  CloseAllDocuments();
}
