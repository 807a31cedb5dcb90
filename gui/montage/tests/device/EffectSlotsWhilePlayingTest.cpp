// The effect slots of a playing montage changed through its effects model,
// played to the simulated device: a plug-in put into a slot, or taken out
// of it, stops the playback and starts it again where it was, so that the
// device hears the old chain, at most a gap of silence, and the new chain
// from the frame the playback had reached, with nothing in between.

#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/montage/MontagePlayCommands.h"
#include "engine/montage/MontagePlaybackAnswers.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPluginFactories.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/tests/MainThreadWaits.h"
#include "gui/montage/TDspUnitModel.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/montage/EffectClipboard.h"
#include "model/montage/TDspUnit.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace StreamFixture;

namespace {

// Every frame of the medium says which frame it is: frame / 2^20, exact in
// float, on both channels.
class TRampMedia : public TAbstractMedia
{
public:
  explicit TRampMedia(frame_t length) : TAbstractMedia(nullptr), m_length(length) {}
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = TSamplePattern(kFloatFormat, 2, true, 44100);
    return true;
  }
  frame_t GetMediaLength() const override { return m_length; }
  int ReadBlockCached(TMultiFileBuffer*, int, frame_t start, int count, quint64 mask, float** buffers,
                      int column, const TFileAccessOptions*, bool, int, bool) override
  {
    for (int c = 0; c < 2; ++c)
      if ((mask >> c) & 1 && buffers[c])
        for (int i = 0; i < count; ++i)
          buffers[c][column + i] = start + i < m_length ? float(start + i) / kScale : 0.0f;
    return count;
  }
  void ReleaseCachedIterators(int) override {}

  static constexpr float kScale = 1048576.0f;

private:
  frame_t m_length;
};

// The medium's one clip from the montage's start, without fades.
TClip* AddRampClip(TMontage& montage, TRampMedia& media)
{
  auto* clip = new TClip(&montage);
  clip->MediaReference().SetMedia(&media);
  clip->SetSourceRange(TFrameRange(0, media.GetMediaLength() - 1));
  TChannelSet channels;
  channels.SetMask(3);
  clip->SetChannelSet(channels);
  montage.PlaceClip(clip, nullptr, 0, 0, false, false);
  clip->Envelopes().clear();
  clip->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  return clip;
}

// A stretch of the device's output heard through one chain: the frames
// it carried, in order.
struct THeardRun
{
  float offset = 0; // what the chain adds
  std::vector<qint64> frames;
};

// The output cut into runs by the offset each frame carries (0 for the
// first chain, 4 for the second); silent frames end a run. Sounding frames
// of no chain make it fail.
std::vector<THeardRun> RunsOf(const std::vector<float>& out, bool& unknown)
{
  std::vector<THeardRun> runs;
  unknown = false;
  bool inRun = false;
  for (float v : out) {
    if (v == 0.0f) {
      inRun = false;
      continue;
    }
    const float offset = v >= 4.0f ? 4.0f : 0.0f;
    const double frame = double(v - offset) * TRampMedia::kScale;
    if (frame < 0 || frame != std::floor(frame) || (offset == 0 && v >= 1.0f)) {
      unknown = true;
      continue;
    }
    if (!inRun || runs.back().offset != offset)
      runs.push_back({offset, {}});
    inRun = true;
    runs.back().frames.push_back(qint64(frame));
  }
  return runs;
}

class EffectSlotsWhilePlaying : public TEngineFixture
{
protected:
  void SetUp() override
  {
    m_source = &m_tap;
    TEngineFixture::SetUp();
    StartPlaybackThreads();
    ASSERT_TRUE(EnsureAudioDevice());
    Config().m_outputPorts = {{0, 1}};
    Config().m_fade = false; // the frames played are the montage's own
    UseDevice("sim:out?block=256&rate=44100");
    ASSERT_TRUE(ExistingStreamingEngine());
    InstallMontageStreamAnswers();
    m_previousEngine = SetAudioEngine(&m_engine);
    m_engine.AddInternalPlugIn(TestPlugin(), QString(), QString(), TPluginFactories());
  }
  void TearDown() override
  {
    StopPlayback();
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    RemoveMontageStreamAnswers();
    SetAudioEngine(m_previousEngine);
    TEngineFixture::TearDown();
  }

  static TPluginRef TestPlugin() { return TPluginRef::Create(QStringLiteral("Test"), 7, "1234"); }

  // Taps the outputs while the montage plays on for a while, then runs the
  // change and taps on; what the left output carried.
  std::vector<float> HeardAround(TMontage& montage, const std::function<void()>& change, frame_t& stoppedAt)
  {
    m_tap.TapOutputs();
    const auto playedOn = [&](qint64 frames) {
      const qint64 from = m_tap.TappedFrames();
      return RunMainThreadUntil([&] { return m_tap.TappedFrames() > from + frames; });
    };
    EXPECT_TRUE(playedOn(8192));
    stoppedAt = montage.GetPlaybackPosition();
    change();
    EXPECT_TRUE(RunMainThreadUntil([] { return IsPlaybackRunning(); })) << "the playback runs again";
    EXPECT_TRUE(playedOn(16384));
    m_tap.StopTap();
    return m_tap.TappedPort(0);
  }

  // The montage plays from its start, and the effects model shows the
  // clip's chain.
  TDspUnitModel& PlayWithClipShown(TMontage& montage, TClip& clip)
  {
    TDspUnitModel& model = DspUnitModelOf(montage);
    model.SetDspUnit(TDspUnitLocation(&clip), true);
    EXPECT_TRUE(PlayFrom(montage, 0));
    EXPECT_TRUE(RunMainThreadUntil([&] { return IsPlaybackRunning() && montage.GetPlaybackPosition() > 0; }));
    return model;
  }

  TStreamerProbe m_tap{{.engine = &m_playbackDevice, .tapFrames = 44100 * 4}};
  TAudioEngine m_engine;
  TAudioEngine* m_previousEngine = nullptr;
  TDocumentPlaybackAnswer m_playback;
  TScopedHook<THook<IAudioPlaybackHook>> m_answered{g_audioPlaybackHook, &m_playback};
  THostInstallation hosts;
};

// Ends the playback before a test's own montage goes.
struct TPlaybackEndsFirst
{
  ~TPlaybackEndsFirst()
  {
    StopPlayback();
    EndPlaybackCommandThread();
  }
};

// Ends the playback: its stream of the montage, which switches the slots'
// plug-ins off as it goes, is gone once the stop returns, so the slots can
// be deleted right after.
void EndPlaybackAndItsStream(TMontage& montage)
{
  ASSERT_TRUE(StopPlayback());
  QMutexLocker lock(montage.GetMutex());
  EXPECT_FALSE(montage.IsStreaming());
}

// What the device heard around a change of the chain: the first chain up
// to some frame, then the second from where the playback stood when the
// change began, each run without a frame skipped or played twice.
void ExpectRestartedWhereItWas(const std::vector<float>& out, frame_t stoppedAt)
{
  bool unknown = false;
  const std::vector<THeardRun> runs = RunsOf(out, unknown);
  EXPECT_FALSE(unknown) << "every sounding frame is one chain's";
  ASSERT_EQ(runs.size(), 2u) << "the old chain, then the new one";
  EXPECT_EQ(runs[0].offset, 0.0f);
  EXPECT_EQ(runs[1].offset, 4.0f);
  for (const THeardRun& run : runs) {
    SCOPED_TRACE(run.offset);
    ASSERT_GT(run.frames.size(), 4096u);
    for (size_t i = 1; i < run.frames.size(); ++i)
      ASSERT_EQ(run.frames[i], run.frames[i - 1] + 1) << "frame by frame, at " << i;
  }
  // The playback starts again at the position it had reached: what had
  // been heard is heard again through the new chain from there on.
  // (the position was read just before the change, a block or two away)
  EXPECT_NEAR(double(runs[1].frames.front()), double(stoppedAt), 1024.0);
  EXPECT_LE(runs[1].frames.front(), runs[0].frames.back() + 1) << "nothing skipped";
}

} // namespace

TEST_F(EffectSlotsWhilePlaying, APluginChosenForASlotRestartsThePlaybackWhereItWas)
{
  TRampMedia media(600000);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  TClip* clip = AddRampClip(montage, media);
  AddPlugin(montage, *clip, hosts, [](TTestPlugin&) {});
  // The track's plug-in changes nothing it plays; it tells how many
  // streams it was switched on for.
  TTestPlugin* onTheTrack = AddPlugin(montage, *montage.GetTrack(0), hosts, [](TTestPlugin&) {});
  TDspUnitModel& model = PlayWithClipShown(montage, *clip);
  ASSERT_EQ(onTheTrack->streamsStarted, 1);
  const int steps = montage.GetNumUndoableOperations();
  frame_t stoppedAt = 0;
  const std::vector<float> out = HeardAround(
      montage,
      [&] {
        hosts.host.configure = [](TTestPlugin& p) { p.offset = 4.0f; };
        ASSERT_TRUE(model.ApplyMenuChoice(0, TestPlugin().GetKey(), false));
      },
      stoppedAt);
  ExpectRestartedWhereItWas(out, stoppedAt);
  EXPECT_EQ(onTheTrack->streamsStarted, 2) << "the playback stopped and started again";
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1) << "one step";
  EXPECT_FALSE(montage.GetOptions().resetPluginsOnPlay);
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
  // The playback reads the slots: it ends before they go.
  EndPlaybackAndItsStream(montage);
  clip->Slots().DeleteAll();
  montage.GetTrack(0)->Slots().DeleteAll();
}

TEST_F(EffectSlotsWhilePlaying, APasteOverASlotAndARemovalRestartThePlaybackOnceEach)
{
  TRampMedia media(900000);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TPlaybackEndsFirst playbackEndsFirst;
  TClip* clip = AddRampClip(montage, media);
  AddPlugin(montage, *clip, hosts, [](TTestPlugin&) {});
  // The clipboard's plug-in adds 4 where it runs.
  ClearEffectClipboard();
  auto copied = std::make_unique<TPluginSlot>();
  hosts.host.configure = [](TTestPlugin& p) { p.offset = 4.0f; };
  // (another plug-in: the same one would go on running in the slot)
  ASSERT_TRUE(copied->SetPlugin(montage, TPluginRef::Create(QStringLiteral("Other"), 7, "5678"),
                                EMontagePluginContext::kClip));
  g_effectClipboard.Append(std::move(copied));
  TDspUnitModel& model = PlayWithClipShown(montage, *clip);
  frame_t stoppedAt = 0;
  std::vector<float> out = HeardAround(
      montage,
      [&] {
        model.SelectRow(0, false);
        model.Paste(true);
      },
      stoppedAt);
  {
    SCOPED_TRACE("paste");
    ExpectRestartedWhereItWas(out, stoppedAt);
  }

  // Taking the plug-in out: the rest plays dry, from where it was.
  out = HeardAround(
      montage, [&] { model.RemovePlugin(0); }, stoppedAt);
  bool unknown = false;
  const std::vector<THeardRun> runs = RunsOf(out, unknown);
  EXPECT_FALSE(unknown);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].offset, 4.0f);
  EXPECT_EQ(runs[1].offset, 0.0f);
  EXPECT_NEAR(double(runs[1].frames.front()), double(stoppedAt), 1024.0);
  EXPECT_LE(runs[1].frames.front(), runs[0].frames.back() + 1) << "nothing skipped";
  for (const THeardRun& run : runs)
    for (size_t i = 1; i < run.frames.size(); ++i)
      ASSERT_EQ(run.frames[i], run.frames[i - 1] + 1);
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
  ClearEffectClipboard();
  EndPlaybackAndItsStream(montage);
  clip->Slots().DeleteAll();
}
