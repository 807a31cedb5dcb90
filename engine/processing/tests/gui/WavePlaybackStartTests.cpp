/*
 * Checks how a play command on an audio file turns into a TPlaybackRequest, and what a start
 * answers when it cannot go ahead. Some tests call TWavePlaybackStarter::PrepareRequest directly
 * with a play kind, a hint and a length, then read the range, positions and flags it leaves in the
 * request and the wave. Others go through free functions such as StartPlayingDocument, which look
 * for a registered document kind first, so these tests install one with TScopedPlayableKind.
 * Registrations, the recording starter and the antagonist task work for as long as they are in
 * scope, so braces and declaration order decide which answer a start gives.
 */
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TWavePlaybackAgent.h"
#include "engine/processing/TWavePlaybackStarter.h"
#include "engine/processing/tests/TFakePlaybackTransport.h"
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "framework/appkit/PlaybackAntagonists.h"
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr frame_t kLength = 88200; // two seconds at 44100 Hz
// The last frame is 88199 and a quarter second is 11025 frames, which gives 77174. With the cursor
// on this frame play goes back to 0; one frame earlier, at 77173, it still starts at the cursor.
constexpr frame_t kRewind = kLength - 1 - 44100 / 4;

// A stereo file of silence shown in a view, so that its cursor stays put.
struct TShownWave
{
  explicit TShownWave(frame_t frames)
  {
    // Each channel gets the same length. With 0 frames the file stays empty, which the test of
    // empty files relies on.
    for (TVirtualWave& channel : wave.GetChannels())
      channel.AppendSilence(frames);
    // The wave is already constructed here, although it is declared below: members are initialised
    // before the constructor body runs. The view can therefore take its address.
    view = new TTestDocumentView(&wave);
  }
  // Two channels, so that channel mask 3 covers the whole file, at the rate the quarter second in
  // kRewind is counted for.
  TWave wave{TSamplePattern(0, 2, false, 44100), false, "Take"};
  TTestDocumentView* view;
};

// One row of the table: the state to set on the transport and the wave, the arguments for
// PrepareRequest, then the expected result. The rows are filled by position, so a field added or
// moved here must be added or moved in them too.
struct TKindCase
{
  const char* name;
  EPlayKind kind;
  frame_t cursor;
  TFrameRange selection; // empty: none
  bool loop;
  qint32 loopCount;
  // -1 means no hint. The check of playFrom takes 0 and above as a position.
  frame_t hint;
  frame_t length;
  // The expected range: start mode, start, end mode, end, loop count.
  qint32 startMode;
  // Compared only when startMode is 0; the rows with another start mode carry a 0 that is not
  // looked at.
  frame_t start;
  qint32 endMode;
  // Compared only for end modes 0 and 8. Both rows that use them have hint 500 and length 100, so
  // they expect 500 + 100 = 600.
  frame_t end;
  // With looping on, one less than the transport's loop count: 3 expects 2. A count of 0 expects
  // kEndlessLoops.
  qint32 expectedLoops;
};

} // namespace

TEST(WavePlaybackStart, EachPlayKindBuildsItsRange)
{
  using enum EPlayKind;
  const qint32 endless = TPlayRange::kEndlessLoops;
  // For kFromCursor and kLoop the selection decides the looping end mode: 6 with the selection 100
  // to 199, 5 with the empty one {0, -1}. The start differs between the two kinds: with that
  // selection and the cursor at 50, kFromCursor starts at 50 and kLoop at 100.
  const TKindCase cases[] = {
      {"from the cursor", kFromCursor, 1000, {0, -1}, false, 0, -1, 0, 0, 1000, 1, 0, endless},
      {"a quarter second before the end plays from 0",
       kFromCursor,
       kRewind,
       {0, -1},
       false,
       0,
       -1,
       0,
       0,
       0,
       1,
       0,
       endless},
      {"just before that from the cursor",
       kFromCursor,
       kRewind - 1,
       {0, -1},
       false,
       0,
       -1,
       0,
       0,
       kRewind - 1,
       1,
       0,
       endless},
      {"looping a selection three times", kFromCursor, 50, {100, 199}, true, 3, -1, 0, 0, 50, 6, 0, 2},
      {"looping the file endlessly keeps the count",
       kFromCursor,
       50,
       {0, -1},
       true,
       0,
       -1,
       0,
       0,
       50,
       5,
       0,
       endless},
      {"kind 2 plays to the end even when looping",
       kFromCursorToEnd,
       50,
       {100, 199},
       true,
       0,
       -1,
       0,
       0,
       50,
       1,
       0,
       endless},
      {"from the hint", kFromHintToEnd, 50, {0, -1}, false, 0, 700, 0, 0, 700, 1, 0, endless},
      {"the selection", kSelection, 50, {100, 199}, false, 0, -1, 0, 3, 0, 3, 0, endless},
      {"no selection keeps the default", kSelection, 50, {0, -1}, false, 0, -1, 0, 1, 0, 1, 0, endless},
      {"length frames from the hint", kRange, 50, {0, -1}, false, 0, 500, 100, 0, 500, 0, 600, endless},
      {"looping the selection", kLoop, 50, {100, 199}, false, 0, -1, 0, 0, 100, 6, 0, endless},
      {"looping the file from the cursor", kLoop, 50, {0, -1}, false, 0, -1, 0, 0, 50, 5, 0, endless},
      {"looping length frames", kLoopRange, 50, {0, -1}, false, 0, 500, 100, 0, 500, 8, 600, endless},
      {"other kinds take the hint", kDefault, 50, {0, -1}, false, 0, 300, 0, 0, 300, 1, 0, endless},
  };
  for (const TKindCase& c : cases) {
    // The same checks run for all rows, so only this name tells which row failed.
    SCOPED_TRACE(c.name);
    // Transport, wave and request are new for each row. A play-start position left over from an
    // earlier row would spoil the playFrom check, which expects a first play.
    TFakePlaybackTransport transport;
    transport.m_choices.m_loop = c.loop;
    transport.m_choices.m_loopCount = c.loopCount;
    transport.Lend(true);
    TShownWave shown(kLength);
    TWave& wave = shown.wave;
    wave.SetCursorPosition(c.cursor, false);
    wave.SetSelection(c.selection.first, c.selection.last, 3, false, false);
    TPlaybackRequest request;
    // An ASSERT, because the checks below would read a request that was not filled in.
    ASSERT_EQ(TWavePlaybackStarter::PrepareRequest(wave, true, c.kind, c.hint, c.length, nullptr, nullptr,
                                                   nullptr, request),
              TWavePlaybackStarter::kReady);
    EXPECT_EQ(request.playRange.startMode, c.startMode);
    if (c.startMode == 0) {
      EXPECT_EQ(request.playRange.start, c.start);
    }
    EXPECT_EQ(request.playRange.endMode, c.endMode);
    if (c.endMode == 0 || c.endMode == 8) {
      EXPECT_EQ(request.playRange.end, c.end);
    }
    EXPECT_EQ(request.playRange.loopCount, c.expectedLoops);
    EXPECT_EQ(request.document.data(), &wave);
    EXPECT_EQ(request.channelMask, 3u);
    EXPECT_EQ(request.formatCode, 0x40111);
    EXPECT_TRUE(request.queueRoad); // the document uses the master section and the request asks for it
    EXPECT_FALSE(request.quiet);
    // playFrom follows the cursor even where the range does not: with the cursor at 77174 the
    // range starts at 0 while playFrom stays 77174.
    EXPECT_EQ(request.playFrom, c.hint >= 0 ? c.hint : c.cursor); // the first play starts at the cursor
  }
}

// One wave and one request pass through all the steps, so their order matters: each call finds the
// cursor, selection and flags the steps before it left behind.
TEST(WavePlaybackStart, PositionsAndFlagsTheKindsLeave)
{
  TShownWave shown(kLength);
  TWave& wave = shown.wave;
  TPlaybackRequest request;

  // The first play sets the play-start position at the cursor.
  wave.SetCursorPosition(400, false);
  ASSERT_EQ(TWavePlaybackStarter::PrepareRequest(wave, false, EPlayKind::kDefault, -1, 0, nullptr, nullptr,
                                                 nullptr, request),
            TWavePlaybackStarter::kReady);
  EXPECT_EQ(wave.GetPlayStartPosition(), 400);
  EXPECT_EQ(request.playFrom, 400);
  EXPECT_EQ(wave.GetResumePosition(), 400); // not playing: it resumes from the cursor
  // The second argument was false, and that alone keeps the request off the queue road; the wave's
  // own master section setting is still untouched.
  EXPECT_FALSE(request.queueRoad);

  wave.SetSelection(100, 199, 3, false, false);
  TWavePlaybackStarter::PrepareRequest(wave, false, EPlayKind::kSelection, -1, 0, nullptr, nullptr, nullptr,
                                       request);
  // The first frame of the selection, not the cursor, which is still at 400.
  EXPECT_EQ(wave.GetPlayStartPosition(), 100);
  TWavePlaybackStarter::PrepareRequest(wave, false, EPlayKind::kRange, 900, 10, nullptr, nullptr, nullptr,
                                       request);
  // The hint wins over the selection from 100 to 199, which is still set.
  EXPECT_EQ(wave.GetPlayStartPosition(), 900);

  // Kind 3 plays the pattern without the document, off the queue road.
  TWavePlaybackStarter::PrepareRequest(wave, true, EPlayKind::kStreamPattern, -1, 0, nullptr, nullptr,
                                       nullptr, request);
  EXPECT_EQ(request.document.data(), nullptr);
  EXPECT_EQ(request.GetSourceKind(), EPlaybackSourceKind::kCdTrack);
  EXPECT_EQ(request.pattern.GetChannelCount(), 2);
  EXPECT_FALSE(request.queueRoad);
  EXPECT_EQ(request.streamOptionByte, 1);

  TWavePlaybackStarter::PrepareRequest(wave, true, EPlayKind::kPrepareOnly, -1, 0, nullptr, nullptr, nullptr,
                                       request);
  EXPECT_TRUE(request.prepareOnly);

  // Without the master section the request does not take the queue road.
  wave.SetUseMasterSection(false);
  TWavePlaybackStarter::PrepareRequest(wave, true, EPlayKind::kDefault, -1, 0, nullptr, nullptr, nullptr,
                                       request);
  // This time the second argument is true and the wave's setting is off, so the queue road needs
  // both.
  EXPECT_FALSE(request.queueRoad);
}

// Emptiness is answered before blocking: a file that is both gives kNothingToPlay for the kinds in
// the loop. Only kRebuildChain, which does not mind an empty file, gets as far as the block.
TEST(WavePlaybackStart, EmptyFilesAndBlockingDocuments)
{
  // For the StartPlayingDocument calls at the end, which go by the registered kind. PrepareRequest
  // works without one.
  const TScopedPlayableKind audioFiles(AudioFilePlayableKind());
  TShownWave empty(0);
  TPlaybackRequest request;
  empty.wave.SetBlockingState(1);
  for (EPlayKind kind : {EPlayKind::kDefault, EPlayKind::kFromCursor, EPlayKind::kFromCursorToEnd,
                         EPlayKind::kFromHintToEnd, EPlayKind::kSelection, EPlayKind::kRange,
                         EPlayKind::kLoop, EPlayKind::kLoopRange, EPlayKind::kPrepareOnly})
    EXPECT_EQ(TWavePlaybackStarter::PrepareRequest(empty.wave, true, kind, -1, 0, nullptr, nullptr, nullptr,
                                                   request),
              TWavePlaybackStarter::kNothingToPlay)
        << int(kind);
  EXPECT_EQ(TWavePlaybackStarter::PrepareRequest(empty.wave, true, EPlayKind::kRebuildChain, -1, 0, nullptr,
                                                 nullptr, nullptr, request),
            TWavePlaybackStarter::kBlocked);
  empty.wave.SetBlockingState(0);
  // Kind 12 plays even an empty file, quietly, through the queue road.
  empty.wave.SetUseMasterSection(false);
  // The second argument is false and the master section is off, which keeps kDefault off the queue
  // road. This kind takes it regardless.
  ASSERT_EQ(TWavePlaybackStarter::PrepareRequest(empty.wave, false, EPlayKind::kRebuildChain, -1, 0, nullptr,
                                                 nullptr, nullptr, request),
            TWavePlaybackStarter::kReady);
  EXPECT_TRUE(request.quiet);
  EXPECT_TRUE(request.signalFlag);
  EXPECT_TRUE(request.queueRoad);

  TShownWave blocked(1000);
  blocked.wave.SetBlockingState(1);
  EXPECT_EQ(TWavePlaybackStarter::PrepareRequest(blocked.wave, true, EPlayKind::kFromCursor, -1, 0, nullptr,
                                                 nullptr, nullptr, request),
            TWavePlaybackStarter::kBlocked);
  // A blocked file fails the start, but an empty one counts as success: having nothing to play is
  // no error for the caller.
  EXPECT_FALSE(StartPlayingDocument(blocked.wave, true, EPlayKind::kFromCursor, -1, 0));
  EXPECT_TRUE(StartPlayingDocument(empty.wave, true, EPlayKind::kFromCursor, -1, 0));
}

// The engine's starts answer why they did not start: a blocking document
// silently, a refusal of the engine with the user's text.
TEST(WavePlaybackStart, StartsAnswerWhyTheyDidNotStart)
{
  // Without a registered kind StartPlayingDocument would fail silently as well, and its check in
  // the first loop would pass for the wrong reason.
  const TScopedPlayableKind audioFiles(AudioFilePlayableKind());
  TShownWave blocked(1000);
  blocked.wave.SetBlockingState(1);
  // The braced list is built whole before the loop body runs, so all three starts have been made
  // when the first one is checked.
  for (const TStatus& started : {StartPlayableDocument(blocked.wave, {.kind = EPlayKind::kFromCursor}),
                                 StartPlayingDocument(blocked.wave, true, EPlayKind::kFromCursor, -1, 0),
                                 TWavePlaybackStarter::StartChannels(blocked.wave, 0, 3)}) {
    ASSERT_FALSE(started);
    EXPECT_TRUE(started.Error().IsSilent());
  }

  TShownWave shown(1000);
  // Held until the end of the test. While it lives, starts on a wave that is not blocked are
  // refused too, but with a text instead of silently.
  const TPlaybackAntagonistTask rendering;
  for (const TStatus& started : {StartPlayingDocument(shown.wave, true, EPlayKind::kFromCursor, -1, 0),
                                 StartPlayingDocumentRange(shown.wave, DefaultPlayRange(shown.wave)),
                                 TWavePlaybackStarter::StartChannels(shown.wave, 0, 3)}) {
    ASSERT_FALSE(started);
    EXPECT_TRUE(started.Error().text.contains("KEDU input")) << started.Error().text.toStdString();
  }
}

// The views' tests put a recording starter in place of the engine's: it
// takes every kind of start while it lives, and the engine's own answers
// again once it is gone (a blocking document, silently refused).
TEST(WavePlaybackStart, ARecordingStarterTakesTheStartsForItsLifetime)
{
  const TScopedPlayableKind audioFiles(AudioFilePlayableKind());
  TShownWave blocked(1000);
  blocked.wave.SetBlockingState(1);
  {
    // The wave is blocked on purpose: the engine's own starter would refuse it, so a true answer
    // shows that the recorder took the start.
    TTestWavePlaybackStarts recorded;
    EXPECT_TRUE(StartPlayingDocument(blocked.wave, true, EPlayKind::kRange, 10, 20));
    EXPECT_TRUE(StartPlayingDocumentRange(blocked.wave, DefaultPlayRange(blocked.wave)));
    EXPECT_TRUE(StartPlayingChannels(blocked.wave, 5, 1));
    // Checked with ASSERT, since the entries are indexed below.
    ASSERT_EQ(recorded.starts.size(), 3u);
    EXPECT_EQ(recorded.starts[0].kind, EPlayKind::kRange);
    EXPECT_EQ(recorded.starts[0].length, 20);
    // A start by range is recorded as kDefault. A start by channels has no kind at all and is
    // recognised by its channel mask.
    EXPECT_EQ(recorded.starts[1].kind, EPlayKind::kDefault);
    EXPECT_FALSE(recorded.starts[2].kind);
    EXPECT_EQ(recorded.starts[2].channels, 1u);
    EXPECT_EQ(recorded.playing, &blocked.wave);
  }
  // The recorder went at the closing brace, so the same call that succeeded above now reaches the
  // engine and its block.
  const TStatus refused = StartPlayingDocument(blocked.wave, true, EPlayKind::kRange, 10, 20);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().IsSilent());
}

// Transform 0 leaves the requested mask alone, while 1 and 2 widen it to both channels: transform
// 2 with mask 2 gives a collector with mask 3.
TEST(WavePlaybackStart, AChannelTransformPlaysBothChannels)
{
  TShownWave shown(1000);
  TWavePlaybackAgent agent;
  frame_t sought = -1;
  TPlayRange range;
  for (const auto& [transform, mask, expected] : {std::tuple{0, 1ull, 1ull}, std::tuple{0, 2ull, 2ull},
                                                  std::tuple{1, 1ull, 3ull}, std::tuple{2, 2ull, 3ull}}) {
    std::unique_ptr<TSampleCollector> collector = agent.CreateSampleCollector(
        &shown.wave, mask, transform, range, 0, 0, -1, &sought, false, nullptr, -1);
    ASSERT_TRUE(collector);
    EXPECT_EQ(collector->GetChannelSet().GetMask(), expected) << transform << " " << mask;
    EXPECT_EQ(collector->GetDefaultTransform(), transform);
  }
  // Asked of the clone, to show that a copy of the agent keeps its kind.
  EXPECT_EQ(agent.Clone()->GetKind(), EPlaybackSourceKind::kAudioFile);
}

namespace {

// A kind that takes every document and refuses to play it, with a reason.
class TRefusingKind final : public IPlayableDocumentKind
{
public:
  bool IsKindOf(const TAudioObject&) const override { return true; }
  TStatus PrepareToPlay(TAudioObject&, const TPlayStart& start) override
  {
    // Noted before refusing, so that the test can tell which starts arrived and in what order.
    asked.push_back(start.kind);
    return TError{"Not now."};
  }
  // A refusal from PrepareToPlay ends the start before an agent is made, so the count has to stay
  // 0.
  void MakeAgent(TAudioObject&, TPlaybackRequest&) const override { ++agentsMade; }
  std::shared_ptr<const IRenderSource> MakeRenderSource(TAudioObject&, const TRenderReading&) const override
  {
    return nullptr;
  }
  std::vector<EPlayKind> asked;
  // Mutable because MakeAgent is const.
  mutable int agentsMade = 0;
};

} // namespace

// The registry plays a document by its kind: none registered, nothing plays
// and nothing is said; the kind registered last that takes the document
// decides, and its refusal reaches the caller before the document is touched.
TEST(WavePlaybackStart, TheRegisteredKindDecidesWhetherADocumentPlays)
{
  TShownWave shown(1000);
  shown.wave.SetCursorPosition(300, false);
  // Nothing is registered yet at this point; the registration below must stay after this call.
  const TStatus unknown = StartPlayingDocument(shown.wave, true, EPlayKind::kFromCursor, -1, 0);
  ASSERT_FALSE(unknown);
  EXPECT_TRUE(unknown.Error().IsSilent());

  const TScopedPlayableKind audioFiles(AudioFilePlayableKind());
  EXPECT_EQ(PlayableKindOf(shown.wave), &AudioFilePlayableKind());
  // Declared before its registration, so that it outlives it.
  TRefusingKind refusing;
  {
    const TScopedPlayableKind installed(refusing);
    EXPECT_EQ(PlayableKindOf(shown.wave), &refusing);
    for (const TStatus& refused : {StartPlayingDocument(shown.wave, true, EPlayKind::kSelection, -1, 0),
                                   StartPlayingDocumentRange(shown.wave, DefaultPlayRange(shown.wave))}) {
      ASSERT_FALSE(refused);
      EXPECT_EQ(refused.Error().text, "Not now.");
    }
    // The list above runs its starts from left to right, and the start by range asks with
    // kDefault.
    EXPECT_EQ(refusing.asked, (std::vector{EPlayKind::kSelection, EPlayKind::kDefault}));
    EXPECT_EQ(refusing.agentsMade, 0);
    // A kSelection start that goes ahead sets the play-start position, so the clear flag shows
    // that the refusal came first.
    EXPECT_FALSE(shown.wave.GetStateFlags() & TAudioObject::kStatePlayStartSet)
        << "the document is untouched";
  }
  // With the inner registration gone, the kind registered before it answers again.
  EXPECT_EQ(PlayableKindOf(shown.wave), &AudioFilePlayableKind());
}
