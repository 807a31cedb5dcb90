/*
 * Drives the automation without a recorder or a clock: levels, recorder states and times are
 * passed in, and the actions that come back are compared. Config gives round thresholds, and Feed
 * plays the record window's part by applying each action to the state before the next hint. The
 * tests that call the automation directly hold the state fixed, which shows that its own flags
 * prevent a second request.
 */
#include "engine/recording/TRecordConfig.h"
#include "engine/recording/TRecordingAutomation.h"

#include <gtest/gtest.h>

namespace {

using TAction = TRecordingAutomation::EAction;
using TState = TRecordingAutomation::TRecorderState;

// Above both thresholds that Config sets, 0.1 to start and 0.01 for silence; kQuiet lies below
// both.
constexpr float kLoud = 0.5f;
constexpr float kQuiet = 0.001f;

// The caller's function runs last, so it can override the common values. It is a plain function
// pointer, so the lambdas passed here cannot capture anything.
TRecordConfig Config(void (*set)(TRecordConfig&))
{
  TRecordConfig config;
  config.startThreshold = 0.1f;
  config.silenceThreshold = 0.01f;
  // Ten of the 100 ms hints that Feed sends, so the tenth quiet one in a row completes the
  // silence.
  config.silenceMs = 1000;
  set(config);
  return config;
}

// Feeds hints of 100 ms and answers the actions, with the recorder's state
// following them as the record window makes it.
std::vector<TAction> Feed(const TRecordConfig& config, TState state, const std::vector<float>& levels,
                          TRecordingAutomation& automation)
{
  std::vector<TAction> actions;
  for (float level : levels) {
    const TAction action = automation.ProcessLevelHint(config, state, 100, level).action;
    actions.push_back(action);
    // The state changes only after the action is noted, so a resume takes effect from the next
    // hint on.
    if (action == TRecordingAutomation::kResume)
      state.paused = false;
    if (action == TRecordingAutomation::kPause)
      state.paused = true;
    if (action == TRecordingAutomation::kStop)
      state.recording = false;
  }
  return actions;
}

// Short names for the expected rows, in which each entry answers the level at the same position.
constexpr TAction N = TRecordingAutomation::kNothing;
constexpr TAction R = TRecordingAutomation::kResume;
constexpr TAction S = TRecordingAutomation::kStop;
constexpr TAction P = TRecordingAutomation::kPause;
constexpr TAction M = TRecordingAutomation::kSilenceMarker;

TEST(RecordingAutomation, LevelRules)
{
  struct TCase
  {
    const char* what;
    void (*set)(TRecordConfig&);
    bool paused;
    std::vector<float> levels;
    std::vector<TAction> expected;
  };
  const std::vector<float> tenQuiet(10, kQuiet);
  // Nine quiet hints on either side of a loud one: each run reaches 900 ms, so neither completes
  // the 1000 ms, though together they would.
  std::vector<float> quietWithABlip(9, kQuiet);
  quietWithABlip.push_back(kLoud);
  quietWithABlip.insert(quietWithABlip.end(), 9, kQuiet);
  const TCase cases[] = {
      {"sound below the threshold keeps waiting; the first at it resumes, once",
       [](TRecordConfig& c) { c.autoStartOnSound = true; },
       true,
       {0.05f, 0.1f, kLoud, kQuiet},
       {N, R, N, N}},
      {"a second sound after an automatic start does nothing while paused again by hand",
       [](TRecordConfig& c) { c.autoStartOnSound = true; },
       true,
       {kLoud, kLoud},
       {R, N}},
      {"a second of silence stops",
       [](TRecordConfig& c) { c.autoStopOnSilence = true; },
       false,
       tenQuiet,
       {N, N, N, N, N, N, N, N, N, S}},
      {"a louder block starts the silence again", [](TRecordConfig& c) { c.autoStopOnSilence = true; }, false,
       quietWithABlip, std::vector<TAction>(19, N)},
      {"silence pauses, sound starts again",
       [](TRecordConfig& c) {
         // Needs both rules: the pause clears the mark of an earlier automatic start, and that
         // lets the loud hint after it resume.
         c.autoPauseOnSilence = true;
         c.autoStartOnSound = true;
       },
       false,
       [&] {
         std::vector<float> l = tenQuiet;
         l.push_back(kLoud);
         return l;
       }(),
       {N, N, N, N, N, N, N, N, N, P, R}},
      {"one marker per silence, however long", [](TRecordConfig& c) { c.markersAtSilence = true; }, false,
       [&] {
         // The silence goes on for 20 hints after its marker. The loud hint then sets the counter
         // back to 0, and ten more quiet ones make a second silence.
         std::vector<float> l(30, kQuiet);
         l.push_back(kLoud);
         l.insert(l.end(), 10, kQuiet);
         return l;
       }(),
       [] {
         std::vector<TAction> a(41, N);
         // Hint 9 completes the first 1000 ms. The loud hint is number 30, so the second silence
         // runs from 31 to 40.
         a[9] = M;
         a[40] = M;
         return a;
       }()},
      {"no rule: nothing", [](TRecordConfig&) {}, false, tenQuiet, std::vector<TAction>(10, N)},
  };
  for (const TCase& c : cases) {
    TRecordingAutomation automation;
    automation.Reset();
    EXPECT_EQ(Feed(Config(c.set), TState{true, c.paused, true}, c.levels, automation), c.expected) << c.what;
  }
}

TEST(RecordingAutomation, AStopIsAskedForOnceUntilTheNextStart)
{
  TRecordingAutomation automation;
  const TRecordConfig config = Config([](TRecordConfig& c) { c.autoStopOnSilence = true; });
  const TState running{true, false, true};
  std::vector<TAction> actions;
  // The state stays running although a stop was asked for. In 2500 ms of silence the counter alone
  // would reach 1000 ms twice; the pending flag holds back the second stop.
  for (int i = 0; i < 25; ++i)
    actions.push_back(automation.ProcessLevelHint(config, running, 100, kQuiet).action);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), S), 1);
  automation.Reset();
  for (int i = 0; i < 10; ++i)
    actions.push_back(automation.ProcessLevelHint(config, running, 100, kQuiet).action);
  // The list still holds the actions from before the reset, so 2 means one stop for each
  // recording.
  EXPECT_EQ(std::count(actions.begin(), actions.end(), S), 2);
}

TEST(RecordingAutomation, AResumedPauseMarksWhereTheRecordingGoesOn)
{
  TRecordingAutomation automation;
  const TRecordConfig config = Config([](TRecordConfig& c) {
    c.autoStartOnSound = true;
    c.autoPauseOnSilence = true;
    c.markersAtPause = true;
  });
  EXPECT_FALSE(automation.ProcessLevelHint(config, {true, true, false}, 100, kLoud).pauseMarker)
      << "nothing recorded yet";
  // The first hint already used up the automatic start. Without the reset the second hint would
  // not resume, and so would ask for no marker.
  automation.Reset();
  EXPECT_TRUE(automation.ProcessLevelHint(config, {true, true, true}, 100, kLoud).pauseMarker);
}

TEST(RecordingAutomation, TimedStartAndStop)
{
  const QDateTime now(QDate(2026, 3, 10), QTime(11, 0, 0));
  TRecordConfig config;
  config.autoStartOnTime = true;
  config.autoStopOnTime = true;
  config.startTime.SetSeconds(12 * 3600);
  config.duration.SetSeconds(300);
  EXPECT_EQ(TRecordingAutomation::StartTimeFor(config, now), QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
  config.startTomorrow = true;
  EXPECT_EQ(TRecordingAutomation::StartTimeFor(config, now), QDateTime(QDate(2026, 3, 11), QTime(12, 0)));
  config.startTomorrow = false;

  // The clock starts at 11:00, so the timed start at 12:00 is 3600 s away. The first stop time,
  // 11:05, passes while the recording still waits: it is not looked at during a pause, and the
  // start moves it to 12:05, or 3900 s.
  TRecordingAutomation automation;
  automation.ComputeTimes(config, now);
  EXPECT_EQ(automation.StopTime(), now.addSecs(300));
  // Stays paused even after the resume, so that the later call at 3700 s tests the mark of the
  // automatic start and not the state.
  const TState waiting{true, true, false};
  EXPECT_EQ(automation.ProcessTime(config, waiting, now.addSecs(3599)), N);
  EXPECT_EQ(automation.ProcessTime(config, waiting, now.addSecs(3600)), R);
  EXPECT_EQ(automation.StopTime(), now.addSecs(3900)) << "the duration counts from the start";
  EXPECT_EQ(automation.ProcessTime(config, waiting, now.addSecs(3700)), N) << "one automatic start";
  const TState running{true, false, true};
  EXPECT_EQ(automation.ProcessTime(config, running, now.addSecs(3899)), N);
  EXPECT_EQ(automation.ProcessTime(config, running, now.addSecs(3900)), S);
  EXPECT_EQ(automation.ProcessTime(config, running, now.addSecs(3901)), N) << "one stop";
  // Both times have long passed, but without a file being written the timer asks for nothing.
  EXPECT_EQ(automation.ProcessTime(config, {false, false, false}, now.addSecs(9999)), N);
}

} // namespace
