// What the montage does around a stream: the end of what is heard (a muted
// clip's tail does not reach past the others), and switching off the
// plug-ins of the clips that took part, of the tracks and of the output.
#include "engine/montage/MontageStreamClips.h"
#include "engine/montage/tests/MontageStreamFixture.h"

#include <gtest/gtest.h>

using namespace StreamFixture;

namespace {

struct MontageStreamSupport : ::testing::Test
{
  TGeneratedMedia media{1.0f, 2, 100000};
  TGeneratedMedia above{1.0f, 2, 100000}, below{2.0f, 2, 100000};
  TMontage montage{nullptr, TSamplePattern(kFloatFormat, 2, true, 48000), 0, QString()};
  THostInstallation hosts;
};

TEST_F(MontageStreamSupport, AMutedClipsTailDoesNotExtendTheAudibleEnd)
{
  AddTracks(montage, 2);
  AddClip(montage, media, 0, 0, 0, 10000);
  TClip* muted = AddClip(montage, media, 1, 5000, 0, 5000);
  AddPlugin(
      montage, *muted, hosts, [](TTestPlugin&) {}, 0, 1.0f, 20000);
  EXPECT_EQ(GetEndWithTails(montage), 9999 + 20000 + 1) << "the tail rings past the other clip";
  muted->SetFlags(muted->GetFlags() | TClip::kMuted);
  EXPECT_EQ(GetEndWithTails(montage), 10000);
  EXPECT_EQ(GetEndWithTails(montage, false), 10000);
  muted->SetFlags(muted->GetFlags() & ~TClip::kMuted);
  montage.GetTrack(1)->SetMute(true, false);
  EXPECT_EQ(GetEndWithTails(montage), 10000) << "nor on a muted track";
}

TEST_F(MontageStreamSupport, SwitchingOffReachesTheMarkedClipsTheTracksAndTheOutput)
{
  AddTracks(montage, 2);
  TClip* marked = AddClip(montage, media, 0, 0, 0, 1000);
  TClip* other = AddClip(montage, media, 1, 50000, 0, 1000);
  std::vector<TTestPlugin*> plugins = {AddPlugin(montage, *marked, hosts, {}),
                                       AddPlugin(montage, *other, hosts, {}),
                                       AddPlugin(montage, *montage.GetTrack(0), hosts, {}),
                                       AddPlugin(montage, montage.OutputTrack(), hosts, {})};
  for (TTestPlugin* plugin : plugins)
    plugin->SwitchOnForStream();
  TClipMarking marking;
  marking.range = TFrameRange(0, 999);
  ASSERT_EQ(MarkClipsForStreaming(montage, marking), 1);
  SwitchOffAllPlugins(montage);
  EXPECT_FALSE(plugins[0]->switchedOn);
  EXPECT_TRUE(plugins[1]->switchedOn) << "a clip that took no part";
  EXPECT_FALSE(plugins[2]->switchedOn);
  EXPECT_FALSE(plugins[3]->switchedOn);
}

// A track routed to the one above sends its clips to the plug-ins there
// that take a carrier input, in the same pass: routed there only, it is not
// heard itself; routed both ways, it is heard too.
TEST_F(MontageStreamSupport, ATrackRoutedUpIsTheCarrierOfThePluginsOfTheTrackAbove)
{
  AddTracks(montage, 2);
  AddClip(montage, above, 0, 0, 0, 5000);
  AddClip(montage, below, 1, 1000, 0, 3000);
  TTestPlugin* sidechained =
      AddPlugin(montage, *montage.Clips().At(0), hosts, [](TTestPlugin& p) { p.carrier = true; });
  ASSERT_TRUE(sidechained);
  for (const int mode : {1, 2, 0}) {
    SCOPED_TRACE(testing::Message() << "routing mode " << mode);
    montage.GetTrack(1)->SetRoutingMode(mode);
    UpdateTrackRouting(montage);
    TMontageStreamOptions options;
    options.rendering = true;
    const TPulled pulled = Pull(montage, options, 0, 5000, 1000);
    ASSERT_EQ(pulled.Length(), 5000);
    for (int c = 0; c < 2; ++c)
      for (frame_t i = 0; i < 5000; ++i) {
        const float sent = i >= 1000 && i < 4000 ? below.Sample(c, i - 1000) : 0.0f;
        const float carried = mode != 0 ? sent : 0.0f;
        const float heard = mode != 1 ? sent : 0.0f;
        ASSERT_EQ(pulled.channels[size_t(c)][size_t(i)], above.Sample(c, i) + carried + heard)
            << "channel " << c << " frame " << i;
      }
  }
}

// The carrier a clip's plug-in is told of is the track below's, routed up
// and not muted, as mono or stereo; without one the plug-in does not run.
TEST_F(MontageStreamSupport, APluginWithACarrierInputRunsOnlyWhileOneIsConnected)
{
  AddTracks(montage, 1);
  montage.CreateTrack(1, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  AddClip(montage, above, 0, 0, 0, 5000);
  TTestPlugin* sidechained = AddPlugin(montage, *montage.Clips().At(0), hosts, [](TTestPlugin& p) {
    p.carrier = true;
    p.scale = 0.5f;
  });
  ASSERT_TRUE(sidechained);
  const struct
  {
    int routing;
    int belowChannels;
    bool belowMuted;
    int carrier;
  } cases[] = {
      {1, 1, false, 1},
      {2, 2, false, 2},
      {0, 2, false, 0},
      {1, 2, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "routing " << c.routing << ", " << c.belowChannels << " channels"
                                    << (c.belowMuted ? ", muted" : ""));
    TAudioTrack& lower = *montage.GetTrack(1);
    lower.SetChannelCount(c.belowChannels);
    (void)lower.SetMute(c.belowMuted, false);
    lower.SetRoutingMode(c.routing);
    UpdateTrackRouting(montage);
    TMontageStreamOptions options;
    options.rendering = true;
    const TPulled pulled = Pull(montage, options, 0, 2000, 1000);
    EXPECT_EQ(sidechained->carrierChannels, c.carrier);
    const float gain = c.carrier != 0 ? 0.5f : 1.0f; // the plug-in's scale, where it runs
    EXPECT_EQ(pulled.channels[0][100], above.Sample(0, 100) * gain);
  }
}

} // namespace
