// The built-in ducker in a clip's slot, run by the montage's own plug-in
// hosting as the program runs it: the track below, routed up, is its
// carrier, so the clip is lowered while the carrier sounds; without a
// carrier connected the ducker does not run at all.

#include "engine/montage/tests/MontageStreamFixture.h"

#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/montage/MontagePluginAnswers.h"
#include "engine/plugins/scan/InternalPluginModules.h"
#include "engine/processing/TAudioEngine.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace StreamFixture;

namespace {

TPluginRef DuckerRef()
{
  return TPluginRef::Create(QStringLiteral("Zizuzi"), kPluginTypeQbx2, QByteArray("zizuzi-in-a-clip"));
}

struct MontageCarrierSlot : ::testing::Test
{
  MontageCarrierSlot()
  {
    previousEngine = SetAudioEngine(&engine);
    InstallHostedPluginAnswers();
    InstallMontagePluginAnswers();
    SetInternalPluginFolder(QStringLiteral(SONMIRA_BUILTIN_MODULE_DIR));
    engine.AddExternalPlugIn(DuckerRef(), QStringLiteral("Qbx2InternalPlugin/Zizuzi"),
                             QStringLiteral("Vantorell"), QString());
  }
  ~MontageCarrierSlot() override
  {
    for (TClip* clip : montage.Clips())
      clip->Slots().DeleteAll();
    RemoveMontagePluginAnswers();
    RemoveHostedPluginAnswers();
    SetAudioEngine(previousEngine);
  }

  TAudioEngine engine;
  TAudioEngine* previousEngine = nullptr;
  // The clips' media outlive the montage that uses them.
  TGeneratedMedia voice{0.25f, 2, 100000}, music{2.0f, 2, 100000};
  TMontage montage{nullptr, TSamplePattern(kFloatFormat, 2, true, 48000), 0, QString()};
};

} // namespace

TEST_F(MontageCarrierSlot, TheDuckerLowersTheClipWhileTheTrackBelowSounds)
{
  AddTracks(montage, 2);
  TClip* clip = AddClip(montage, voice, 0, 0, 0, 24000);
  AddClip(montage, music, 1, 6000, 0, 18000);
  TPluginSlot slot;
  (void)slot.SetPlugin(montage, DuckerRef(), clip->GetPluginContext());
  clip->SetSlot(slot, -1, false);
  ASSERT_NE(clip->Slots().At(0)->GetHostedPlugin(), nullptr) << "the ducker runs";

  // Routed up only: the music is not heard, it only lowers the voice, by
  // the ducker's 3 dB once its 0.1 s fall is over.
  montage.GetTrack(1)->SetRoutingMode(1);
  UpdateTrackRouting(montage);
  TMontageStreamOptions options;
  options.rendering = true;
  const TPulled ducked = Pull(montage, options, 0, 24000, 2048);
  ASSERT_EQ(ducked.Length(), 24000);
  const float lowered = float(std::pow(10.0, -3.0 / 20.0));
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(ducked.channels[size_t(c)][3000], voice.Sample(c, 3000)) << "before the music";
    EXPECT_NEAR(ducked.channels[size_t(c)][20000], voice.Sample(c, 20000) * lowered, 1e-5)
        << "under the music";
  }

  // Not routed: no carrier, the ducker does not run and the music is heard.
  montage.GetTrack(1)->SetRoutingMode(0);
  UpdateTrackRouting(montage);
  const TPulled mixed = Pull(montage, options, 0, 24000, 2048);
  for (int c = 0; c < 2; ++c)
    EXPECT_EQ(mixed.channels[size_t(c)][20000], voice.Sample(c, 20000) + music.Sample(c, 14000));
}
