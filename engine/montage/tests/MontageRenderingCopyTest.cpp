// The copy that a rendering or a CD writing reads: the whole montage or one
// clip of it, with plug-ins of its own that run, so that its stream is the
// montage's.
#include "engine/montage/MontageRenderingCopy.h"
#include "engine/montage/tests/MontageStreamFixture.h"

#include <gtest/gtest.h>

using namespace StreamFixture;

namespace {

// Pulls the montage first and its copy afterwards, over the same frames with the same options, and
// wants equal samples with no tolerance.
TEST(MontageRenderingCopy, TheCopyRunsPluginsOfItsOwnAndStreamsAsTheMontage)
{
  TGeneratedMedia stereo{0.0f, 2, 30000, 44100};
  TGeneratedMedia mono{0.125f, 1, 30000, 44100};
  THostInstallation hosts;
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QStringLiteral("Mix"));
  AddTracks(montage, 2);
  TClip* first = AddClip(montage, stereo, 0, 0, 0, 12000);
  TClip* second = AddClip(montage, mono, 1, 6000, 0, 9000, 1);
  // An input of 1 comes out as 0.75 at once and as 0.5 again 300 frames later. The host keeps this
  // function, so a plug-in it creates later for a copy is set up alike.
  const auto echo = [](TTestPlugin& p) { p.echo = 300, p.echoGain = 0.5f, p.scale = 0.75f; };
  TTestPlugin* own = AddPlugin(montage, *second, hosts, echo, 0, 1.0f, 1000);
  for (TClip* clip : montage.Clips())
    clip->SetEndExtension(0);
  montage.UpdateRangeFromClips();
  ASSERT_TRUE(montage.GetOptions().renderFromCopy);
  EXPECT_TRUE(RendersFromCopy(montage));

  TMontageStreamOptions rendering;
  rendering.rendering = true;
  // The second clip ends at 15000 and its tail at 16000, so the 17000 frames also take in what
  // follows the tail.
  rendering.markRange = TFrameRange(0, 16999);
  const TPulled expected = Pull(montage, rendering, 0, 17000, 1024);

  TResult<std::unique_ptr<TMontage>> copy = CreateRenderingCopy(montage);
  ASSERT_TRUE(copy) << copy.Error().text.toStdString();
  TMontage& whole = *copy.Value();
  EXPECT_TRUE(whole.IsRenderingCopy()) << "it owns no file of the montage";
  ASSERT_EQ(whole.Clips().Count(), 2);
  const TPluginSlot& slot = *whole.Clips().At(1)->Slots().At(0);
  // Checked before the comparison with the montage's own plug-in, which a null pointer would also
  // pass.
  ASSERT_TRUE(slot.GetHostedPlugin()) << "the copy's plug-in runs";
  EXPECT_NE(slot.GetHostedPlugin(), own) << "and is not the montage's";
  EXPECT_EQ(Pull(whole, rendering, 0, 17000, 1024).channels, expected.channels);

  // Given a clip, the copy holds that one alone, still at its place in the montage.
  TResult<std::unique_ptr<TMontage>> one = CreateRenderingCopy(montage, first);
  ASSERT_TRUE(one);
  ASSERT_EQ(one.Value()->Clips().Count(), 1);
  EXPECT_EQ(one.Value()->Clips().At(0)->GetPosition(), first->GetPosition());
}

} // namespace
