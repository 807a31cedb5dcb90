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

} // namespace
