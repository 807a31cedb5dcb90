/*
 * Checks the sound of a montage's stream sample by sample. The tests fill small montages with
 * generated media, whose Sample gives the value of a frame, pull the stream in blocks of chosen
 * sizes and compare the result with a sum worked out separately. Most of them go through the
 * fixture's Pull. Those that need a loop, meters or CD ranges drive a TMontageStreamer by hand in
 * a fixed order: build it under the montage's mutex, set its ranges, call Prepare, then Read. Test
 * plug-ins with a known latency, echo, scale or fault stand in the chains, so that what they
 * change in a sample can be foretold.
 */
#include "engine/montage/tests/MontageStreamFixture.h"

#include "engine/montage/MontageStreamClips.h"
#include "model/audio/LevelMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace StreamFixture;

namespace {

// A clip's part of the expected mix: its file's channels at the frame,
// a mono clip on both sides.
struct TExpectedClip
{
  const TGeneratedMedia* media;
  frame_t start;
  frame_t sourceFirst;
  frame_t length;
  // For each side, the channel of the file that feeds it: {0, 0} puts a mono file on both sides,
  // {1, 1} the right channel alone.
  int fileChannel[2];
  float gain[2] = {1.0f, 1.0f};
  // For each side, the channel of the mix it is added to; -1 leaves the side out.
  int out[2] = {0, 1};

  // The clip covers start up to, but not including, start + length, and is silent elsewhere. With
  // start 1500 and sourceFirst 100, frame 1600 reads the file's frame 200.
  float At(int side, frame_t frame) const
  {
    if (frame < start || frame >= start + length)
      return 0.0f;
    return media->Sample(fileChannel[side], sourceFirst + frame - start) * gain[side];
  }
};

// The mix covers the frames from `from` up to, but not including, `to`, and index 0 of each
// channel is the frame `from`. The clips are added as floats in the order of the list; as rounding
// can depend on that order, it may matter to a comparison with a tolerance of 0.
std::vector<std::vector<float>> ExpectedMix(const std::vector<TExpectedClip>& clips, int channels,
                                            frame_t from, frame_t to)
{
  std::vector<std::vector<float>> mix(size_t(channels), std::vector<float>(size_t(to - from), 0.0f));
  for (frame_t t = from; t < to; ++t)
    for (const TExpectedClip& clip : clips)
      for (int side = 0; side < 2; ++side)
        if (clip.out[side] >= 0)
          mix[size_t(clip.out[side])][size_t(t - from)] += clip.At(side, t);
  return mix;
}

// The first frame where the stream and the expectation differ by more than
// the tolerance, or -1.
frame_t FirstDifference(const TPulled& pulled, const std::vector<std::vector<float>>& expected,
                        float tolerance)
{
  // Goes through one channel after the other, so the frame returned belongs to the first channel
  // that differs, and a later channel may differ earlier. It counts from the start of the pull,
  // not of the montage. The negated <= makes a NaN count as a difference. The sizes come from the
  // expectation, so the pull must have at least as many channels and frames.
  for (size_t c = 0; c < expected.size(); ++c)
    for (size_t i = 0; i < expected[c].size(); ++i)
      if (!(std::fabs(pulled.channels[c][i] - expected[c][i]) <= tolerance))
        return frame_t(i);
  return -1;
}

struct MontageStream : ::testing::Test
{
  MontageStream() : montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 48000), 0, QString()) {}
  // The clips' media outlive the montages that use them.
  TGeneratedMedia& Make(float tag, int channels, frame_t length)
  {
    // Each medium has its own allocation, so the references handed out earlier stay valid when the
    // vector grows.
    media.push_back(std::make_unique<TGeneratedMedia>(tag, channels, length));
    return *media.back();
  }
  // Must stay declared before the montage: members are destroyed in reverse order, so the montage
  // goes first and its clips never point to a medium already gone.
  std::vector<std::unique_ptr<TGeneratedMedia>> media;
  TMontage montage;
};

} // namespace

// The last clip ends at 1500 + 6000 = 7500, so the final 500 frames of the range also check that
// silence is delivered up to its end. The tolerance of 0 allows no rounding differences between
// block sizes.
TEST_F(MontageStream, ClipsWithoutPluginsMixToTheExactSumAtOnceInEveryBlockSize)
{
  AddTracks(montage, 3);
  TGeneratedMedia& stereo = Make(1.0f, 2, 100000);
  TGeneratedMedia& mono = Make(0.5f, 1, 100000);
  TGeneratedMedia& other = Make(2.0f, 2, 100000);
  AddClip(montage, stereo, 0, 0, 0, 5000);
  AddClip(montage, stereo, 0, 4000, 20000, 3000); // overlaps the clip before: both add up
  AddClip(montage, mono, 1, 1500, 100, 6000, 1);  // a mono clip on a stereo track
  AddClip(montage, other, 2, 2500, 700, 2000, 2); // the right channel alone, heard on both
  const std::vector<TExpectedClip> expected{{&stereo, 0, 0, 5000, {0, 1}},
                                            {&stereo, 4000, 20000, 3000, {0, 1}},
                                            {&mono, 1500, 100, 6000, {0, 0}},
                                            {&other, 2500, 700, 2000, {1, 1}}};
  // 7777 is more than the 8000 - 1234 = 6766 frames left from the second start, so there the first
  // read is cut to 6766.
  for (int block : {512, 1000, 2048, 4096, 7777}) {
    for (frame_t from : {frame_t(0), frame_t(1234)}) {
      SCOPED_TRACE(testing::Message() << "blocks of " << block << " from " << from);
      const TPulled pulled = Pull(montage, {}, from, 8000, block);
      EXPECT_EQ(pulled.latency, 0);
      EXPECT_EQ(pulled.firstRead, std::min<frame_t>(block, 8000 - from)) << "no latency: frames at once";
      ASSERT_EQ(pulled.Length(), 8000 - from);
      EXPECT_EQ(FirstDifference(pulled, ExpectedMix(expected, 2, from, 8000), 0.0f), -1);
    }
  }
}

TEST_F(MontageStream, FadesEnvelopesGainsAndPanLawsShapeEachClip)
{
  AddTracks(montage, 2);
  TGeneratedMedia& media = Make(1.0f, 2, 50000);
  TClip* faded = AddClip(montage, media, 0, 0, 0, 4000);
  // Fade in over 1000 frames, hold, fade out over the last 1000.
  TEnvelope volume;
  volume.SetFunction(0x20002);
  // The positions count from the clip's start. The fade out ends on the last frame, 3999, and so
  // has 999 steps, not 1000; the expected ramp below divides by 999 for that reason.
  volume.Points() = {{0, 0.0f, 0}, {1000, 1.0f, 0}, {3000, 1.0f, 0}, {3999, 0.0f, 0}};
  volume.Recompute();
  faded->Envelopes().push_back(volume);
  faded->SetGain(0.5f);

  struct TPanCase
  {
    int law;
    float pan;
    double left, right; // the law's channel gains, worked out by hand
  };
  // The angle for a pan of 1.5 is 3/8 pi, which makes the gains about 1.307 on the left and 0.541
  // on the right. At the centre, 1.0, the angle would be pi/4 and both gains 1.
  const double angle = (1.5 - 1.0) * M_PI / 4.0 + M_PI / 4.0;
  // A pan above 1 favours the left and one below 1 the right. Law 2 at 0.5 halves the left and
  // raises the right to 1 + 0.5 * 2/3, about 1.333; law 3 at 1.5 gives 1.5 and 0.5, while law 0
  // only lowers the right.
  for (const TPanCase& row : {TPanCase{0, 1.5f, 1.0, 0.5}, TPanCase{2, 0.5f, 0.5, 1.0 + 0.5 * 2.0 / 3.0},
                              TPanCase{3, 1.5f, 1.5, 0.5},
                              TPanCase{1, 1.5f, M_SQRT2 * std::sin(angle), M_SQRT2 * std::cos(angle)}}) {
    SCOPED_TRACE(testing::Message() << "pan law " << row.law);
    TClip* panned = AddClip(montage, media, 1, 500, 9000, 2000);
    panned->SetPanMode(row.law);
    panned->SetPanValue(row.pan);
    montage.GetTrack(1)->ExchangeGain(0.25f); // the track's gain, centre pan
    const TPulled pulled = Pull(montage, {}, 0, 4000, 1024);
    ASSERT_EQ(pulled.Length(), 4000);
    // The frames lie on both sides of the edges: 999 and 1000 where the fade in ends, 2499 and
    // 2500 where the panned clip does. At 600 the faded clip has 0.6 * 0.5 = 0.3 of its level, and
    // the panned clip adds its file's frame 9100.
    for (frame_t t : {frame_t(0), frame_t(250), frame_t(999), frame_t(1000), frame_t(2500), frame_t(3499),
                      frame_t(3999), frame_t(600), frame_t(2499), frame_t(2500)}) {
      double ramp = 1.0;
      if (t < 1000)
        ramp = double(t) / 1000.0;
      else if (t > 3000)
        ramp = 1.0 - double(t - 3000) / 999.0;
      for (int c = 0; c < 2; ++c) {
        double want = media.Sample(c, t) * ramp * 0.5;
        if (t >= 500 && t < 2500)
          want += media.Sample(c, 9000 + t - 500) * (c == 0 ? row.left : row.right) * 0.25;
        EXPECT_NEAR(pulled.channels[size_t(c)][size_t(t)], want, 1e-5) << "frame " << t << " channel " << c;
      }
    }
    // Without this the panned clips of earlier rows would add up on track 1. Once detached, the
    // clip is the test's to delete.
    montage.DetachClip(panned, false, false);
    delete panned;
  }

  // With envelopes bypassed the clip plays flat.
  TMontageStreamOptions flat;
  flat.bypassEnvelopes = true;
  const TPulled pulled = Pull(montage, flat, 0, 100, 100);
  // With the fade in, frame 10 would be at a hundredth of its level. The clip's gain of 0.5 is not
  // an envelope and still applies.
  EXPECT_FLOAT_EQ(pulled.channels[0][10], media.Sample(0, 10) * 0.5f);
}

TEST_F(MontageStream, APanEnvelopeOfTwoPointsAtOneLeavesTheStaticPanAlone)
{
  TGeneratedMedia& media = Make(1.0f, 2, 1000);
  TClip* clip = AddClip(montage, media, 0, 0, 0, 1000);
  clip->SetPanMode(3);
  clip->SetPanValue(1.5f);
  TEnvelope pan;
  pan.SetFunction(0x10001);
  pan.Points() = {{0, 1.0f, 0}, {999, 1.0f, 0}};
  pan.Recompute();
  clip->Envelopes().push_back(pan);
  TPulled pulled = Pull(montage, {}, 0, 1000, 1000);
  // The envelope's value of 1 is neutral, so the static pan's gains under law 3 remain: 1.5 on the
  // left and 0.5 on the right.
  EXPECT_FLOAT_EQ(pulled.channels[0][7], media.Sample(0, 7) * 1.5f);
  EXPECT_FLOAT_EQ(pulled.channels[1][7], media.Sample(1, 7) * 0.5f);

  // A pan envelope that moves pans by the law: hard to the first channel at 2.
  clip->Envelopes().back().Points() = {{0, 2.0f, 0}, {999, 2.0f, 0}};
  // As after setting the points above, the envelope is recomputed before the stream uses it.
  clip->Envelopes().back().Recompute();
  pulled = Pull(montage, {}, 0, 1000, 1000);
  // The envelope's gains multiply the static ones instead of replacing them: 2 * 1.5 = 3 on the
  // left, and 0 * 0.5 = 0 on the right.
  EXPECT_FLOAT_EQ(pulled.channels[0][7], media.Sample(0, 7) * 2.0f * 1.5f);
  EXPECT_FLOAT_EQ(pulled.channels[1][7], 0.0f);
}

TEST_F(MontageStream, ASixChannelMontageRoutesEachTrackChannelWhereItsEntriesSay)
{
  TMontage six(nullptr, TSamplePattern(kFloatFormat, 6, true, 48000), 0, QString());
  AddTracks(six, 3);
  // Each side of the track has two entries, either of which may be -1 for none. The left goes to
  // channel 4, the right to 5 and 2.
  six.GetTrack(0)->SetDispatch({{{4, -1}, {5, 2}}});  // right also to channel 2
  six.GetTrack(1)->SetDispatch({{{3, 9}, {-1, -1}}}); // 9 is no channel: ignored
  TGeneratedMedia& a = Make(1.0f, 2, 10000);
  TGeneratedMedia& b = Make(2.0f, 2, 10000);
  TGeneratedMedia& c = Make(3.0f, 2, 10000);
  AddClip(six, a, 0, 0, 0, 3000);
  AddClip(six, b, 1, 100, 50, 3000);
  AddClip(six, c, 2, 200, 70, 3000);
  const TPulled pulled = Pull(six, {}, 0, 3500, 512);
  ASSERT_EQ(pulled.channels.size(), 6u);
  ASSERT_EQ(pulled.Length(), 3500);
  // An expected clip has one target per side, so the first track's clip is listed twice: once for
  // channels 4 and 5, and once for the right side's second target, channel 2, with its left side
  // left out. The third track keeps its default entries, which lead to channels 0 and 1.
  std::vector<TExpectedClip> expected{{&a, 0, 0, 3000, {0, 1}},
                                      {&a, 0, 0, 3000, {0, 1}},
                                      {&b, 100, 50, 3000, {0, 1}},
                                      {&c, 200, 70, 3000, {0, 1}}};
  expected[0].out[0] = 4;
  expected[0].out[1] = 5;
  expected[1].out[0] = -1;
  expected[1].out[1] = 2;
  expected[2].out[0] = 3;
  expected[2].out[1] = -1;
  EXPECT_EQ(FirstDifference(pulled, ExpectedMix(expected, 6, 0, 3500), 0.0f), -1);
}

TEST_F(MontageStream, MutedClipsAndTracksAddNothingAndTheirMetersStayAtZero)
{
  AddTracks(montage, 3);
  TGeneratedMedia& media = Make(1.0f, 2, 10000);
  AddClip(montage, media, 0, 0, 0, 4000);
  TClip* mutedClip = AddClip(montage, media, 1, 0, 100, 4000);
  mutedClip->SetFlags(mutedClip->GetFlags() | TClip::kMuted);
  AddClip(montage, media, 2, 0, 200, 4000);
  montage.GetTrack(2)->SetMute(true, false);
  TMontageStreamer* streamer = nullptr;
  std::vector<float> meters;
  const TPulled pulled = Pull(montage, {}, 0, 4000, 2048, &streamer);
  EXPECT_EQ(FirstDifference(pulled, ExpectedMix({{&media, 0, 0, 4000, {0, 1}}}, 2, 0, 4000), 0.0f), -1);

  // The meters: an entry per Read, merged once playback reaches it.
  std::unique_ptr<TMontageStreamer> playing;
  {
    QMutexLocker lock(montage.GetMutex());
    playing = std::make_unique<TMontageStreamer>(montage, TMontageStreamOptions{});
  }
  {
    QMutexLocker lock(playing->GetRangeList().GetMutex());
    playing->GetRangeList().AddRange(0, 4000);
    playing->GetRangeList().Seek(0, true, true);
  }
  playing->Prepare();
  EXPECT_EQ(playing->GetPeakHistory().GetEntryCount(), 70) << "48000 x 3 / 2048";
  std::vector<float> left(1024), right(1024);
  float* out[] = {left.data(), right.data()};
  // The two reads make two entries, for the blocks starting at 0 and at 1024. The second becomes
  // due when the position reaches 1024, and an entry already merged is not counted again.
  ASSERT_EQ(playing->Read(out, 0, 1024, nullptr, {}), 1024);
  ASSERT_EQ(playing->Read(out, 0, 1024, nullptr, {}), 1024);
  EXPECT_EQ(playing->ReadTrackPeaks(0, meters), 1) << "the second block is not reached yet";
  EXPECT_EQ(playing->ReadTrackPeaks(1024, meters), 1);
  ASSERT_GE(meters.size(), 3u);
  EXPECT_GT(meters[0], 1.0f);
  EXPECT_EQ(meters[1], 0.0f) << "only its clip is muted, and that is all it has";
  EXPECT_EQ(meters[2], 0.0f);

  // The headers read the playing stream's peaks through the montage.
  ASSERT_EQ(playing->Read(out, 0, 1024, nullptr, {}), 1024);
  // The third block starts at 2048, so it is due at exactly that position. At 4096 nothing new has
  // been read, and the result is 0.
  std::vector<float> headers(3, 0.0f);
  EXPECT_EQ(TMontageStreamer::ReadPlayingTrackPeaks(montage, 2048, headers), 1);
  EXPECT_GT(headers[0], 1.0f);
  EXPECT_EQ(headers[2], 0.0f);
  EXPECT_EQ(TMontageStreamer::ReadPlayingTrackPeaks(montage, 4096, headers), 0) << "each block once";
  playing.reset();
  EXPECT_EQ(TMontageStreamer::ReadPlayingTrackPeaks(montage, 4096, headers), 0) << "no stream plays it";

  TMontage cd(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  TTrackPeakHistory history;
  history.Prepare(cd.GetSampleRate(), 1);
  // 44100 x 3 / 2048 is about 64.6, rounded down.
  EXPECT_EQ(history.GetEntryCount(), 64);
}

// The expected clips keep their places in the montage, so the track without a plug-in has to be
// held back by the same 512 frames and the delay must not show at the start of the output. Blocks
// of 100 are shorter than the latency, so several pass before the first delayed frame comes out.
TEST_F(MontageStream, AClipChainWithLatency512StaysAlignedWithTracksWithout)
{
  THostInstallation hosts;
  AddTracks(montage, 2);
  TGeneratedMedia& a = Make(1.0f, 2, 20000);
  TGeneratedMedia& b = Make(2.0f, 1, 20000);
  TClip* delayed = AddClip(montage, a, 0, 300, 0, 6000);
  AddClip(montage, b, 1, 0, 0, 7000, 1);
  AddPlugin(montage, *delayed, hosts, [](TTestPlugin& p) { p.latency = 512; });
  const std::vector<TExpectedClip> expected{{&a, 300, 0, 6000, {0, 1}}, {&b, 0, 0, 7000, {0, 0}}};
  for (int block : {100, 512, 2048, 3000}) {
    SCOPED_TRACE(testing::Message() << "blocks of " << block);
    const TPulled pulled = Pull(montage, {}, 0, 8000, block);
    EXPECT_EQ(pulled.latency, 512);
    ASSERT_EQ(pulled.Length(), 8000);
    EXPECT_EQ(FirstDifference(pulled, ExpectedMix(expected, 2, 0, 8000), 0.0f), -1);
  }
}

TEST_F(MontageStream, TrackAndOutputChainLatenciesAreCompensatedToo)
{
  THostInstallation hosts;
  AddTracks(montage, 2);
  TGeneratedMedia& a = Make(1.0f, 2, 20000);
  TGeneratedMedia& b = Make(2.0f, 2, 20000);
  TClip* first = AddClip(montage, a, 0, 0, 0, 5000);
  AddClip(montage, b, 1, 700, 33, 4000);
  AddPlugin(montage, *first, hosts, [](TTestPlugin& p) { p.latency = 100; });
  AddPlugin(montage, *montage.GetTrack(1), hosts, [](TTestPlugin& p) { p.latency = 777; });
  AddPlugin(montage, montage.OutputTrack(), hosts, [](TTestPlugin& p) { p.latency = 2500; });
  TMontageStreamOptions rendering;
  rendering.rendering = true;
  const TPulled pulled = Pull(montage, rendering, 0, 6000, 1000);
  // The clip's 100 and the track's 777 lie on different tracks and still add up, as clip chains,
  // track chains and the output chain are compensated stage by stage. The longest path of a single
  // clip would be only 777 + 2500 = 3277, not 3377.
  EXPECT_EQ(pulled.latency, 100 + 777 + 2500);
  ASSERT_EQ(pulled.Length(), 6000);
  EXPECT_EQ(FirstDifference(pulled,
                            ExpectedMix({{&a, 0, 0, 5000, {0, 1}}, {&b, 700, 33, 4000, {0, 1}}}, 2, 0, 6000),
                            0.0f),
            -1);
}

TEST_F(MontageStream, ARenderingDeliversTheTailsPastTheRangeAndAPlaybackJumpDropsThem)
{
  THostInstallation hosts;
  TGeneratedMedia& media = Make(1.0f, 2, 20000);
  TClip* clip = AddClip(montage, media, 0, 1000, 0, 1000);
  // An echo 300 frames later at half level, a tail of 1000 frames.
  AddPlugin(
      montage, *clip, hosts, [](TTestPlugin& p) { p.echo = 300, p.echoGain = 0.5f; }, 0, 1.0f, 1000);
  // The clip ends at 1000 + 1000 = 2000, and its tail of 1000 frames follows.
  EXPECT_EQ(GetEndWithTails(montage), 3000);
  TMontageStreamOptions rendering;
  rendering.rendering = true;
  TPulled pulled = Pull(montage, rendering, 0, 2000, 512);
  ASSERT_EQ(pulled.Length(), 3000) << "the range and the clip's tail";
  // Frame 2100 lies past the clip and carries the echo of its frame 2100 - 1000 - 300 = 800. The
  // last echo falls on 2299, so 2400 is silent although still within the tail.
  EXPECT_FLOAT_EQ(pulled.channels[0][2100], 0.5f * media.Sample(0, 800)) << "the echo rings on";
  EXPECT_FLOAT_EQ(pulled.channels[1][1500], media.Sample(1, 500) + 0.5f * media.Sample(1, 200));
  EXPECT_EQ(pulled.channels[0][2400], 0.0f);

  // A loop: the jump back to the start ends the ringing.
  std::unique_ptr<TMontageStreamer> playing;
  {
    QMutexLocker lock(montage.GetMutex());
    playing = std::make_unique<TMontageStreamer>(montage, TMontageStreamOptions{});
  }
  {
    QMutexLocker lock(playing->GetRangeList().GetMutex());
    playing->GetRangeList().AddRange(0, 2000);
    // A loop count of 1 means one jump back, so the range is heard twice.
    playing->GetRangeList().InsertLoop(0, 2000, 1);
    playing->GetRangeList().Seek(0, true, true);
  }
  playing->Prepare();
  // Larger than the 5000 frames expected, so that it is Read, not a full buffer, that ends the
  // loop below.
  std::vector<float> left(6000), right(6000);
  float* out[] = {left.data(), right.data()};
  int total = 0;
  for (int got; (got = playing->Read(out, total, std::min(512, 6000 - total), nullptr, {})) > 0;)
    total += got;
  EXPECT_EQ(total, 4000 + 1000) << "two rounds and the tail of the last";
  EXPECT_FLOAT_EQ(left[1500], media.Sample(0, 500) + 0.5f * media.Sample(0, 200));
  // Frame 2100 is frame 100 of the second round, before the clip begins at 1000. Had the chain
  // kept its state over the jump, the echo of the clip's frame 800 would sound here.
  EXPECT_EQ(left[2100], 0.0f) << "the second round starts without the first one's echo";
}

TEST_F(MontageStream, MasterGainActsBeforeOrAfterTheOutputChain)
{
  THostInstallation hosts;
  TGeneratedMedia& media = Make(1.0f, 2, 5000);
  AddClip(montage, media, 0, 0, 0, 1000);
  AddPlugin(montage, montage.OutputTrack(), hosts, [](TTestPlugin& p) { p.offset = 1.0f; });
  struct TCase
  {
    float gain;
    int position;
    float (*expected)(float);
  };
  // The offset of 1 tells the two orders apart. At position 0 the gain comes first and leaves the
  // offset whole, x * 0.5 + 1; at position 1 it halves the offset too, (x + 1) * 0.5. A gain of 1
  // gives the same either way.
  for (const TCase& row : {TCase{1.0f, 0, [](float x) { return x + 1.0f; }},
                           TCase{0.5f, 0, [](float x) { return x * 0.5f + 1.0f; }},
                           TCase{0.5f, 1, [](float x) { return (x + 1.0f) * 0.5f; }}}) {
    montage.OutputTrack().ExchangeGain(row.gain);
    montage.Properties().masterGainPosition = row.position;
    const TPulled pulled = Pull(montage, {}, 0, 1000, 1000);
    EXPECT_FLOAT_EQ(pulled.channels[0][123], row.expected(media.Sample(0, 123)))
        << row.gain << " at " << row.position;
  }
}

TEST_F(MontageStream, ChannelsAreFittedToEachPluginsInputs)
{
  THostInstallation hosts;
  AddTracks(montage, 3);
  TGeneratedMedia& stereo = Make(1.0f, 2, 5000);
  TGeneratedMedia& mono = Make(2.0f, 1, 5000);
  // A stereo clip through a mono-in, stereo-out plug-in: it gets the mid.
  TClip* a = AddClip(montage, stereo, 0, 0, 0, 1000);
  TTestPlugin* midPlugin = AddPlugin(montage, *a, hosts, [](TTestPlugin& p) { p.inputs = 1; });
  // A mono clip through a stereo plug-in that cannot take mono: on both.
  TClip* b = AddClip(montage, mono, 1, 0, 0, 1000, 1);
  TTestPlugin* both = AddPlugin(montage, *b, hosts, [](TTestPlugin& p) { p.scale = 2.0f; });
  // A stereo track through a mono-in, mono-out plug-in: skipped.
  AddClip(montage, stereo, 2, 0, 0, 1000);
  // The scale of 100 would show at once if the plug-in ran. Skipped, it lets the track's signal
  // through unchanged.
  AddPlugin(montage, *montage.GetTrack(2), hosts, [](TTestPlugin& p) {
    p.inputs = 1;
    p.outputs = 1;
    p.scale = 100.0f;
  });
  const TPulled pulled = Pull(montage, {}, 0, 1000, 1000);
  EXPECT_EQ(midPlugin->fedInputs, 1);
  EXPECT_EQ(both->fedInputs, 2);
  ASSERT_EQ(midPlugin->lastInput[0].size(), 1000u);
  // The mid is half the sum of both channels. As the plug-in has two outputs, it reaches both
  // sides of the mix.
  const float mid = (stereo.Sample(0, 5) + stereo.Sample(1, 5)) * 0.5f;
  EXPECT_FLOAT_EQ(midPlugin->lastInput[0][5], mid);
  EXPECT_FLOAT_EQ(both->lastInput[1][5], mono.Sample(0, 5));
  for (int c = 0; c < 2; ++c)
    EXPECT_FLOAT_EQ(pulled.channels[size_t(c)][5], mid + 2.0f * mono.Sample(0, 5) + stereo.Sample(c, 5));
}

TEST_F(MontageStream, TheMixModesBlendDryAndWetByTheSlotLevel)
{
  THostInstallation hosts;
  TGeneratedMedia& media = Make(1.0f, 2, 5000);
  struct TCase
  {
    int mode;
    float level;
    float wetShare; // of the plug-in's output (-x), the rest dry
    float dryShare;
  };
  // In mode 1 the level moves from dry to wet, so 0.5 gives half of each. In mode 2 the dry signal
  // stays whole and the level adds the wet one: at 0.25 the result is 1 - 0.25 = 0.75 of the
  // sample. The row for mode 3 expects equal halves at a level of 0.3.
  for (const TCase& row : {TCase{1, 1.0f, 1.0f, 0.0f}, TCase{1, 0.5f, 0.5f, 0.5f}, TCase{2, 0.0f, 0.0f, 1.0f},
                           TCase{2, 0.25f, 0.25f, 1.0f}, TCase{3, 0.3f, 0.5f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "mode " << row.mode << " level " << row.level);
    TClip* clip = AddClip(montage, media, 0, 0, 0, 3000);
    // A negating plug-in with latency 64: the dry signal must line up.
    AddPlugin(
        montage, *clip, hosts, [](TTestPlugin& p) { p.scale = -1.0f, p.latency = 64; }, row.mode, row.level);
    const TPulled pulled = Pull(montage, {}, 0, 3000, 700);
    // 63 and 64 lie on either side of the plug-in's latency. Where the shares are equal, dry and
    // wet must cancel to silence, which they do only if they are aligned to the frame.
    for (frame_t t : {frame_t(0), frame_t(63), frame_t(64), frame_t(1500), frame_t(2999)})
      EXPECT_NEAR(pulled.channels[0][size_t(t)], media.Sample(0, t) * (row.dryShare - row.wetShare), 1e-5)
          << "frame " << t;
    montage.DetachClip(clip, false, false);
    delete clip;
  }
}

TEST_F(MontageStream, AFailingPluginDropsItsClipsBlockAndTheStreamGoesOn)
{
  THostInstallation hosts;
  AddTracks(montage, 2);
  TGeneratedMedia& media = Make(1.0f, 2, 5000);
  TClip* broken = AddClip(montage, media, 0, 0, 0, 2000);
  AddClip(montage, media, 1, 0, 100, 2000);
  AddPlugin(montage, *broken, hosts, [](TTestPlugin& p) { p.fail = true; });
  const TPulled pulled = Pull(montage, {}, 0, 2000, 512);
  ASSERT_EQ(pulled.Length(), 2000);
  // Nothing of the failing clip is heard, not even its dry signal, while the other track is
  // complete in each block.
  EXPECT_EQ(FirstDifference(pulled, ExpectedMix({{&media, 0, 100, 2000, {0, 1}}}, 2, 0, 2000), 0.0f), -1);
}

TEST_F(MontageStream, ASingleClipOrATrackFilterPlaysThoseClipsAloneAndEveryFileForgetsTheStream)
{
  AddTracks(montage, 2);
  TGeneratedMedia& media = Make(1.0f, 2, 5000);
  TClip* alone = AddClip(montage, media, 0, 0, 0, 1000);
  AddClip(montage, media, 1, 0, 300, 1000);
  montage.GetTrack(0)->SetDispatch({{{1, -1}, {0, -1}}}); // swapped, but a clip alone plays as it is
  TMontageStreamOptions single;
  single.singleClip = alone;
  TPulled pulled = Pull(montage, single, 0, 1000, 256);
  EXPECT_EQ(FirstDifference(pulled, ExpectedMix({{&media, 0, 0, 1000, {0, 1}}}, 2, 0, 1000), 0.0f), -1);
  TMontageStreamOptions track;
  // The filter is a track's index, so the second clip alone is heard, on its own track's default
  // channels.
  track.trackFilter = 1;
  pulled = Pull(montage, track, 0, 1000, 256);
  EXPECT_EQ(FirstDifference(pulled, ExpectedMix({{&media, 0, 300, 1000, {0, 1}}}, 2, 0, 1000), 0.0f), -1);
  // Pull has returned by now, so the stream must have left nothing behind: the last reader that
  // read the file is among those released, the montage no longer counts as streaming and no clip
  // is still marked.
  ASSERT_FALSE(media.readers.empty());
  EXPECT_NE(std::find(media.released.begin(), media.released.end(), media.readers.back()),
            media.released.end());
  EXPECT_FALSE(montage.IsStreaming());
  for (TClip* clip : montage.Clips())
    EXPECT_FALSE(clip->GetMarks().markedForStream);
}

TEST_F(MontageStream, ATrackChainRingsOnOverTheSilenceAfterItsClips)
{
  THostInstallation hosts;
  AddTracks(montage, 2);
  TGeneratedMedia& media = Make(1.0f, 2, 5000);
  AddClip(montage, media, 0, 0, 0, 1000);
  AddClip(montage, media, 1, 0, 0, 3000); // a track without a chain, heard throughout
  // The echo comes later than the clip is long, so the track is silent from 1000 to 1499 and the
  // echo then fills 1500 to 2499. The chain has to be fed silence in blocks where its track has no
  // clip, or the echo would be lost.
  AddPlugin(montage, *montage.GetTrack(0), hosts, [](TTestPlugin& p) { p.echo = 1500, p.echoGain = 0.5f; });
  const TPulled pulled = Pull(montage, {}, 0, 3000, 512);
  ASSERT_EQ(pulled.Length(), 3000);
  for (frame_t t : {frame_t(500), frame_t(1600), frame_t(2499), frame_t(2600)}) {
    const float echo = t >= 1500 && t < 2500 ? 0.5f * media.Sample(0, t - 1500) : 0.0f;
    const float own = t < 1000 ? media.Sample(0, t) : 0.0f;
    EXPECT_FLOAT_EQ(pulled.channels[0][size_t(t)], own + echo + media.Sample(0, t)) << "frame " << t;
  }
}

TEST_F(MontageStream, AMidSidePairDecodesToLeftAndRightAndAMutedHalfLeavesTheOtherOnBoth)
{
  AddTracks(montage, 3);
  TGeneratedMedia& media = Make(1.0f, 2, 5000);
  // The links 4 and 5 make the first track the mid and the second the side.
  montage.GetTrack(0)->SetPairLink(4);
  montage.GetTrack(1)->SetPairLink(5);
  AddClip(montage, media, 0, 100, 0, 2000);
  AddClip(montage, media, 1, 100, 0, 2000);
  TGeneratedMedia& other = Make(2.0f, 2, 5000);
  AddClip(montage, other, 2, 0, 0, 2500); // an ordinary track beside the pair
  struct TCase
  {
    bool midMuted, sideMuted;
    const char* name;
  };
  for (const TCase& row : {TCase{false, false, "both heard"}, TCase{false, true, "the side muted"},
                           TCase{true, false, "the mid muted"}}) {
    SCOPED_TRACE(row.name);
    montage.GetTrack(0)->SetMute(row.midMuted, false);
    montage.GetTrack(1)->SetMute(row.sideMuted, false);
    const TPulled pulled = Pull(montage, {}, 0, 2500, 700);
    ASSERT_EQ(pulled.Length(), 2500);
    for (frame_t t : {frame_t(0), frame_t(100), frame_t(1234), frame_t(2099), frame_t(2100)}) {
      const float l = media.Sample(0, t - 100), r = media.Sample(1, t - 100);
      const bool inClip = t >= 100 && t < 2100;
      float left = 0, right = 0;
      if (inClip && !row.midMuted && !row.sideMuted) {
        left = l, right = r;
      } else if (inClip) {
        // The mid is (l + r) / 2 and the side (l - r) / 2, so their sum gives l and their
        // difference r. With one half muted there is nothing to add or subtract, and the other
        // half is heard alike on both channels.
        left = right = row.sideMuted ? (l + r) / 2 : (l - r) / 2;
      }
      EXPECT_NEAR(pulled.channels[0][size_t(t)], left + other.Sample(0, t), 1e-6) << "frame " << t;
      EXPECT_NEAR(pulled.channels[1][size_t(t)], right + other.Sample(1, t), 1e-6) << "frame " << t;
    }
  }
}

TEST_F(MontageStream, CdTrackRangesPlayOneAfterTheOther)
{
  TGeneratedMedia& media = Make(1.0f, 2, 10000);
  AddClip(montage, media, 0, 0, 0, 8000);
  TMontageStreamOptions rendering;
  rendering.rendering = true;
  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(montage.GetMutex());
    streamer = std::make_unique<TMontageStreamer>(montage, rendering);
  }
  // Each range is a start and a length, and the result is their total, 1000 + 500. This takes the
  // place of filling the range list by hand and comes before Prepare too.
  EXPECT_EQ(streamer->SetRangesFromCdTracks({{1000, 1000}, {5000, 500}}), 1500);
  streamer->Prepare();
  std::vector<float> left(2000), right(2000);
  float* out[] = {left.data(), right.data()};
  int total = 0;
  for (int got; (got = streamer->Read(out, total, std::min(300, 2000 - total), nullptr, {})) > 0;)
    total += got;
  ASSERT_EQ(total, 1500);
  // The samples are those at the seam: output frame 999 is the montage's frame 1999 and output
  // frame 1000 its frame 5000, with no gap or repeat between the ranges.
  EXPECT_EQ(left[0], media.Sample(0, 1000));
  EXPECT_EQ(left[999], media.Sample(0, 1999));
  EXPECT_EQ(right[1000], media.Sample(1, 5000)) << "the second track follows at once";
  EXPECT_EQ(right[1499], media.Sample(1, 5499));
}

TEST_F(MontageStream, AReadThatThrowsEndsTheStreamAsAFailedRead)
{
  // A medium whose reading throws, as a file that vanished or a decoder's
  // fault may: the reading thread is told by -1 and carries on.
  struct TThrowingMedia : TGeneratedMedia
  {
    using TGeneratedMedia::TGeneratedMedia;
    int ReadBlockCached(TMultiFileBuffer*, int, frame_t, int, quint64, float**, int,
                        const TFileAccessOptions*, bool, int, bool) override
    {
      throw std::runtime_error("the file went away");
    }
  };
  AddTracks(montage, 1);
  media.push_back(std::make_unique<TThrowingMedia>(1.0f, 2, 10000));
  AddClip(montage, *media.back(), 0, 0, 0, 5000);
  const TPulled pulled = Pull(montage, {}, 0, 5000, 1024);
  // The exception does not leave Read: the very first call returns -1, and no frames are
  // delivered, not even silence in place of the clip.
  EXPECT_EQ(pulled.firstRead, -1);
  EXPECT_EQ(pulled.Length(), 0);
}
