// A montage played by the playback engine to the simulated device: what
// the device's outputs get is, frame for frame, what an offline pull of the
// same stream gives, less or more the frames a nudge of the playback skips
// or waits.

#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/montage/MontagePlayCommands.h"
#include "engine/montage/MontagePlaybackAnswers.h"
#include "engine/montage/TMontagePlaybackAgent.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/tests/MainThreadWaits.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/montage/EffectOperations.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/TDspUnit.h"
#include "model/montage/TPluginSlot.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

using namespace StreamFixture;

namespace {

constexpr frame_t kLength = 30000;

class MontagePlaysToDevice : public TEngineFixture
{
protected:
  void SetUp() override
  {
    m_source = &m_tap;
    TEngineFixture::SetUp();
    StartPlaybackThreads();
    ASSERT_TRUE(EnsureAudioDevice());
    Config().m_outputPorts = {{0, 1}};
    Config().m_fade = false; // the first frames played are the montage's own
    UseDevice("sim:out?block=256&rate=44100");
    ASSERT_TRUE(ExistingStreamingEngine());
  }
  void TearDown() override
  {
    StopPlayback();
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    TEngineFixture::TearDown();
  }

  // Plays the whole montage from its start, tapping the outputs, until the
  // playback has ended and the tap holds more than length frames.
  void PlayWholeMontage(TMontage& montage, frame_t length)
  {
    TPlaybackRequest request;
    request.document = &montage;
    request.agent = std::make_unique<TMontagePlaybackAgent>();
    request.channelMask = 3;
    request.playRange.startMode = kPlayStartFile;
    request.playRange.endMode = kPlayEndFile;
    request.playFrom = request.reference = 0;
    m_tap.TapOutputs();
    ASSERT_TRUE(StartPlayback(request));
    ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning() && m_tap.TappedFrames() > length; }));
    m_tap.StopTap();
  }

  TStreamerProbe m_tap{{.engine = &m_playbackDevice, .tapFrames = 44100 * 3}};
};

// Ends the playback before a test's own montage goes: the playback thread
// lets go of its stream of the montage only as it ends.
struct TPlaybackEndsFirst
{
  ~TPlaybackEndsFirst()
  {
    StopPlayback();
    EndPlaybackCommandThread();
  }
};

} // namespace

// What the outputs carried, from the first frame where the expected stream
// sounds, compared with it frame for frame.
void ExpectPlayed(TStreamerProbe& tap, const TPulled& offline)
{
  std::optional<qint64> onset;
  for (int port = 0; port < 2; ++port) {
    SCOPED_TRACE(testing::Message() << "output " << port);
    const std::vector<float> out = tap.TappedPort(port);
    const auto sound = std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
    ASSERT_TRUE(sound != out.end()) << "sounds";
    // The fade-in starts at silence: line up the first sounding frames.
    const auto& expected = offline.channels[size_t(port)];
    const qint64 silent =
        std::find_if(expected.begin(), expected.end(), [](float v) { return v != 0.0f; }) - expected.begin();
    const qint64 at = (sound - out.begin()) - silent;
    ASSERT_GE(at, 0);
    if (!onset)
      onset = at;
    EXPECT_EQ(at, *onset) << "in step with the other output";
    ASSERT_GE(qint64(out.size()), at + offline.Length());
    const std::vector<float> got(out.begin() + at, out.begin() + at + offline.Length());
    EXPECT_EQ(got, expected);
  }
}

TEST_F(MontagePlaysToDevice, TheDeviceGetsWhatTheOfflineStreamGives)
{
  std::vector<std::unique_ptr<TGeneratedMedia>> media;
  for (int i = 0; i < 3; ++i)
    media.push_back(std::make_unique<TGeneratedMedia>(float(i + 1), 2, 100000, 44100));
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  THostInstallation hosts;
  AddTracks(montage, 3);
  TClip* first = AddClip(montage, *media[0], 0, 0, 0, 20000);
  first->ResetVolumeEnvelope(true, false); // the default fades
  TClip* second = AddClip(montage, *media[1], 1, 5000, 300, 25000, 1);
  second->SetPanValue(0.5f);
  AddPlugin(montage, *second, hosts, [](TTestPlugin& p) { p.latency = 512; });
  AddClip(montage, *media[2], 2, 12000, 0, 18000);
  montage.GetTrack(2)->ExchangeGain(0.5f);
  // The montage ends with its last clip: no room after it.
  for (TClip* clip : montage.Clips())
    clip->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  ASSERT_EQ(montage.GetLength(), kLength);

  const TPulled offline = Pull(montage, {}, 0, kLength, 2048);
  ASSERT_EQ(offline.Length(), kLength);

  ASSERT_NO_FATAL_FAILURE(PlayWholeMontage(montage, kLength));
  // The playback's thread lets go of the stream just after the device's
  // stream closes, which is what the playing waited for.
  EXPECT_TRUE(RunMainThreadUntil([&] { return !montage.IsStreaming(); }))
      << "the stream ended with the playback";

  ExpectPlayed(m_tap, offline);
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
}

TEST_F(MontagePlaysToDevice, ThePlayCommandStartsOverNearTheEndAndAnEmptyMontagePlaysNothing)
{
  InstallMontageStreamAnswers();
  TGeneratedMedia media(1.0f, 2, 100000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  EXPECT_TRUE(StartPlayingDocument(montage, false, EPlayKind::kDefault, 0, 0))
      << "nothing to play is no refusal";
  EXPECT_FALSE(IsPlaybackRunning());

  TClip* clip = AddClip(montage, media, 0, 0, 0, 20000);
  clip->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  const TPulled offline = Pull(montage, {}, 0, 20000, 2048);
  // A tenth of a second before the end: playing from the cursor starts over.
  montage.SetCursorPosition(20000 - 4410, true);
  m_tap.TapOutputs();
  ASSERT_TRUE(StartPlayingDocument(montage, false, EPlayKind::kFromCursor, -1, 0));
  ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning() && m_tap.TappedFrames() > 20000; }));
  m_tap.StopTap();
  ExpectPlayed(m_tap, offline);
  RemoveMontageStreamAnswers();
}

// Playing a clip plays it alone over its range; the pre-roll starts earlier
// with the clip still alone, and the part inside the selection plays alone.
TEST_F(MontagePlaysToDevice, APlayedClipIsHeardAloneOverItsRangeWithOrWithoutThePreRoll)
{
  InstallMontageStreamAnswers();
  TGeneratedMedia under(1.0f, 2, 100000, 44100), over(2.0f, 2, 100000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  AddTracks(montage, 2);
  AddClip(montage, under, 0, 0, 0, 30000);
  TClip* clip = AddClip(montage, over, 1, 10000, 0, 8000);
  for (TClip* each : montage.Clips())
    each->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  TMontageStreamOptions alone;
  alone.singleClip = clip;

  struct TCase
  {
    const char* name;
    std::function<TStatus()> play;
    frame_t from, to;
  };
  const TCase cases[] = {
      {"without pre-roll", [&] { return PlayClip(montage, *clip, -1); }, 10000, 18000},
      {"with a pre-roll", [&] { return PlayClip(montage, *clip, 2000); }, 8000, 18000},
      {"inside the selection",
       [&] {
         montage.SetSelection(12000, 13999, false);
         return PlayClipSelection(montage, *clip);
       },
       12000, 14000},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.name);
    const TPulled offline = Pull(montage, alone, row.from, row.to, 2048);
    m_tap.TapOutputs();
    ASSERT_TRUE(row.play());
    ASSERT_TRUE(RunMainThreadUntil([&] { return IsPlaybackRunning(); }));
    ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning(); }));
    m_tap.StopTap();
    // What sounds is the clip's own audio alone, frame for frame, and only
    // over the clip's part of the range.
    const std::vector<float> out = m_tap.TappedPort(0);
    const qint64 sounding = std::count_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
    EXPECT_EQ(sounding, row.to - std::max<frame_t>(row.from, 10000));
    std::vector<float> expected = offline.channels[0];
    expected.erase(std::remove(expected.begin(), expected.end(), 0.0f), expected.end());
    std::vector<float> heard = out;
    heard.erase(std::remove(heard.begin(), heard.end(), 0.0f), heard.end());
    EXPECT_EQ(heard, expected);
  }
  EXPECT_TRUE(PlayFrom(montage, 0));
  ASSERT_TRUE(RunMainThreadUntil([&] { return IsPlaybackRunning(); }));
  StopPlayback();
  RemoveMontageStreamAnswers();
}

// A range given while the montage plays: a position outside it moves to
// its start; without a playback nothing happens.
TEST_F(MontagePlaysToDevice, ARangeGivenWhileTheMontagePlaysMovesThePlaybackIntoIt)
{
  InstallMontageStreamAnswers();
  TDocumentPlaybackAnswer playbackAnswer;
  TScopedHook<THook<IAudioPlaybackHook>> answered{g_audioPlaybackHook, &playbackAnswer};
  TGeneratedMedia media(1.0f, 2, 400000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  AddClip(montage, media, 0, 0, 0, 300000)->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  TPlayRange range;
  range.startMode = 0;
  range.endMode = 0;
  range.start = 200000;
  range.end = 299999;
  UpdatePlaybackForRange(montage, &range);
  EXPECT_FALSE(IsPlaybackRunning()) << "nothing plays, nothing starts";

  ASSERT_TRUE(PlayFrom(montage, 0));
  // Playing means sounding: the document counts as played while its
  // stream is still being opened, and a move before that has nothing to move.
  ASSERT_TRUE(RunMainThreadUntil([&] { return IsPlaybackRunning() && montage.GetPlaybackPosition() > 0; }))
      << montage.GetPlaybackPosition();
  UpdatePlaybackForRange(montage, &range);
  EXPECT_TRUE(RunMainThreadUntil([&] { return montage.GetPlaybackPosition() >= 200000; }))
      << montage.GetPlaybackPosition();
  StopPlayback();
  RemoveMontageStreamAnswers();
}

// The frames a port carried that come from the medium tagged `tag`.
qint64 FramesOfTag(const std::vector<float>& port, size_t from, float tag)
{
  return std::count_if(port.begin() + qint64(from), port.end(),
                       [tag](float v) { return v >= tag && v < tag + 0.25f; });
}

// A loop edge moved while the montage loops between its loop markers: what
// the device plays from then on stays inside the new loop, and a position
// left outside it goes back to the loop's start.
TEST_F(MontagePlaysToDevice, AMovedLoopMarkerTakesThePlayingLoopWithIt)
{
  TDocumentPlaybackAnswer playbackAnswer;
  TScopedHook<THook<IAudioPlaybackHook>> answered{g_audioPlaybackHook, &playbackAnswer};
  TGeneratedMedia first(1.0f, 2, 100000, 44100), second(2.0f, 2, 100000, 44100),
      third(3.0f, 2, 100000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  AddClip(montage, first, 0, 0, 0, 12000);
  AddClip(montage, second, 0, 12000, 0, 4000);
  AddClip(montage, third, 0, 16000, 0, 14000);
  for (TClip* clip : montage.Clips())
    clip->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  auto start = std::make_unique<TMarker>(QStringLiteral("L"), QString(), 10000, kMarkerLoopStart);
  auto end = std::make_unique<TMarker>(QStringLiteral("L"), QString(), 20000, kMarkerLoopEnd);
  TMarker* loopEnd = end.get();
  ASSERT_TRUE(WasDone(TOp_AddMarker::Submit(montage, std::move(start), nullptr)));
  ASSERT_TRUE(WasDone(TOp_AddMarker::Submit(montage, std::move(end), nullptr)));

  TPlaybackRequest request;
  request.document = &montage;
  request.agent = std::make_unique<TMontagePlaybackAgent>();
  request.channelMask = 3;
  request.playRange.startMode = kPlayStartFile;
  request.playRange.endMode = kPlayLoopMarkers;
  request.playRange.SetLoopCount(TPlayRange::kEndlessLoops);
  request.playFrom = request.reference = 10000;
  m_tap.TapOutputs();
  ASSERT_TRUE(StartPlayback(request));
  // The old loop reaches into the third clip; then its end moves to where
  // the second clip ends.
  ASSERT_TRUE(RunMainThreadUntil([&] { return FramesOfTag(m_tap.TappedPort(0), 0, 3.0f) > 0; }))
      << "the old loop reached into the third clip";
  ASSERT_TRUE(WasDone(TOp_MoveMarker::Submit(montage, loopEnd->GetUniqueId(), 16000, false)));
  // Once what was queued before the move has played, two turns of the new
  // loop (6000 frames each) hold both its clips and nothing of the third.
  m_tap.TapOutputs();
  const bool inside = RunMainThreadUntil([&] {
    const std::vector<float> out = m_tap.TappedPort(0);
    if (out.size() < 12000)
      return false;
    const size_t from = out.size() - 12000;
    return FramesOfTag(out, from, 3.0f) == 0 && FramesOfTag(out, from, 1.0f) > 0 &&
           FramesOfTag(out, from, 2.0f) > 0;
  });
  m_tap.StopTap();
  StopPlayback();
  EXPECT_TRUE(inside) << "the playback stays inside the new loop";
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
}

// A nudge of the running playback: forwards, the device skips that many of
// the montage's frames and plays on from there; backwards, it plays that
// many silent frames and then goes on where it was. The position reported
// follows; a montage that does not play is not nudged.
TEST_F(MontagePlaysToDevice, ANudgedPlaybackSkipsOrWaitsByTheNudgedFrames)
{
  InstallMontageStreamAnswers();
  TDocumentPlaybackAnswer playback;
  TScopedHook<THook<IAudioPlaybackHook>> answered{g_audioPlaybackHook, &playback};
  constexpr frame_t kClip = 60000, kSkip = 1000, kWait = 700;
  TGeneratedMedia media(1.0f, 2, 100000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  AddClip(montage, media, 0, 0, 0, kClip)->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  EXPECT_FALSE(playback.NudgePlayback(montage, kSkip)) << "nothing plays";

  m_tap.TapOutputs();
  ASSERT_TRUE(PlayFrom(montage, 0));
  ASSERT_TRUE(RunMainThreadUntil([&] { return montage.GetPlaybackPosition() > 10000; }));
  const frame_t early = montage.GetPlaybackPosition();
  ASSERT_TRUE(playback.NudgePlayback(montage, kSkip));
  ASSERT_TRUE(RunMainThreadUntil([&] { return montage.GetPlaybackPosition() > 30000; }));
  EXPECT_GT(montage.GetPlaybackPosition(), early + kSkip);
  ASSERT_TRUE(playback.NudgePlayback(montage, -kWait));
  ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning(); }));
  m_tap.StopTap();

  // The clip's frame under each sounding output frame (its pattern repeats
  // every 512 frames), and the silence between its first and last frames.
  const std::vector<float> out = m_tap.TappedPort(0);
  const auto sound = [](float v) { return v != 0.0f; };
  const auto first = std::find_if(out.begin(), out.end(), sound);
  ASSERT_TRUE(first != out.end());
  const auto last = std::find_if(out.rbegin(), out.rend(), sound).base();
  qint64 sounding = 0, silent = 0;
  std::vector<int> jumps;
  int previous = -1;
  for (auto it = first; it != last; ++it) {
    if (*it == 0.0f) {
      ++silent;
      continue;
    }
    ++sounding;
    const int frame = int(std::lround((*it - 1.0f) * 4096.0f));
    ASSERT_EQ(*it, Value(1.0f, 0, frame)) << "a frame of the clip";
    if (previous >= 0 && frame != (previous + 1) % 512)
      jumps.push_back((frame - previous + 512) % 512);
    previous = frame;
  }
  EXPECT_EQ(sounding, kClip - kSkip) << "the skipped frames were not played";
  EXPECT_EQ(silent, kWait) << "the wait was played as silence";
  EXPECT_EQ(jumps, std::vector<int>{int((kSkip + 1) % 512)}) << "one skip, and after the wait no frame lost";
  RemoveMontageStreamAnswers();
}

// The chain of a playing clip changed under the playback, each change one
// undoable step: its slots put in another order, a slot bypassed, a slot
// given another plug-in. The playback runs on through every change, and
// what the device plays follows the chain as it stands. Channel 0 of the
// clip lies in [1, 1.125); each chain maps it into a range of its own.
TEST_F(MontagePlaysToDevice, AClipsChainChangedWhileItPlaysIsHeardAtOnceAndThePlaybackRunsOn)
{
  InstallMontageStreamAnswers();
  TDocumentPlaybackAnswer playback;
  TScopedHook<THook<IAudioPlaybackHook>> answered{g_audioPlaybackHook, &playback};
  THostInstallation hosts;
  TGeneratedMedia media(1.0f, 2, 400000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  TClip* clip = AddClip(montage, media, 0, 0, 0, 400000);
  clip->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  AddPlugin(montage, *clip, hosts, [](TTestPlugin& p) { p.scale = 0.5f; });
  AddPlugin(montage, *clip, hosts, [](TTestPlugin& p) { p.offset = 0.25f; });

  // The device plays the chain heard as [low, high) from some frame on.
  const auto heard = [&](float low, float high) {
    m_tap.TapOutputs();
    const bool reached = RunMainThreadUntil([&] {
      const std::vector<float> out = m_tap.TappedPort(0);
      return out.size() > 4096 &&
             std::all_of(out.end() - 2048, out.end(), [&](float v) { return v >= low && v < high; });
    });
    m_tap.StopTap();
    return reached;
  };
  ASSERT_TRUE(PlayFrom(montage, 0));
  ASSERT_TRUE(RunMainThreadUntil([&] { return IsPlaybackRunning() && montage.GetPlaybackPosition() > 0; }));
  EXPECT_TRUE(heard(0.75f, 0.8125f)) << "halved, then raised";
  const int steps = montage.GetNumUndoableOperations();

  ASSERT_TRUE(WasDone(TOp_SwapClipEffects::Submit(*clip, 0, 1)));
  EXPECT_TRUE(heard(0.625f, 0.6875f)) << "raised, then halved";

  // The slots change under the montage's lock, as the effects window
  // changes them, while the playback reads them.
  TPluginSlot& halving = *clip->Slots().At(1);
  const TPluginSlot beforeBypass(halving);
  {
    QMutexLocker lock(montage.GetMutex());
    halving.SetBypass(true);
  }
  TDspUnit::SubmitChangeEffect(montage, *clip, 1, beforeBypass);
  EXPECT_TRUE(heard(1.25f, 1.375f)) << "only raised";

  TPluginSlot& raising = *clip->Slots().At(0);
  const TPluginSlot beforeReplace(raising);
  hosts.host.configure = [](TTestPlugin& p) { p.scale = 2.0f; };
  {
    QMutexLocker lock(montage.GetMutex());
    ASSERT_TRUE(raising.SetPlugin(montage, TPluginRef::Create(QStringLiteral("Test"), 7, "1234"),
                                  EMontagePluginContext::kClip));
  }
  TDspUnit::SubmitChangeEffect(montage, *clip, 0, beforeReplace);
  EXPECT_TRUE(heard(2.0f, 2.25f)) << "doubled by the new plug-in";

  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 3);
  EXPECT_TRUE(IsPlaybackRunning()) << "the playback ran on through every change";
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
  StopPlayback();
  EXPECT_TRUE(RunMainThreadUntil([] { return !IsPlaybackRunning(); }));
  RemoveMontageStreamAnswers();
}

// A plug-in that cannot take the clip's stereo is bypassed as the playback
// starts: the device gets the clip itself, to the sample.
TEST_F(MontagePlaysToDevice, ARefusedPluginIsBypassedAndTheDeviceGetsTheClipUnchanged)
{
  TGeneratedMedia media(1.0f, 2, 100000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  THostInstallation hosts;
  AddTracks(montage, 1);
  TClip* clip = AddClip(montage, media, 0, 0, 0, 20000);
  TTestPlugin* refusing = AddPlugin(montage, *clip, hosts, [](TTestPlugin& p) {
    p.version3 = true;
    p.refusedChannels = 1 << 2;
    p.scale = 100.0f;
  });
  clip->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  ASSERT_EQ(montage.GetLength(), 20000);
  TPulled expected;
  expected.channels.resize(2);
  for (int c = 0; c < 2; ++c)
    for (frame_t t = 0; t < 20000; ++t)
      expected.channels[size_t(c)].push_back(media.Sample(c, t));

  ASSERT_NO_FATAL_FAILURE(PlayWholeMontage(montage, 20000));

  ExpectPlayed(m_tap, expected);
  EXPECT_EQ(refusing->offered, std::vector<int>({2}));
  EXPECT_TRUE(clip->Slots().At(0)->IsDisconnected());
  EXPECT_TRUE(clip->Slots().At(0)->IsBypassed());
}
