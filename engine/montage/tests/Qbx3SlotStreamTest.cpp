#include "engine/montage/tests/MontageStreamFixture.h"

#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/montage/MontagePluginAnswers.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/plugins/qbx3/tests/fixtures/MonoGainFixture.h"
#include "engine/processing/TAudioEngine.h"
#include "model/montage/TClip.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace StreamFixture;

namespace {

TPluginRef GainRef()
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  return TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id);
}

// The montage's own plug-in hosting, as the program runs it, with the
// built-in version 3 gain registered.
struct MontageQbx3Slot : ::testing::Test
{
  MontageQbx3Slot()
  {
    previousEngine = SetAudioEngine(&engine);
    InstallHostedPluginAnswers();
    InstallMontagePluginAnswers();
    engine.AddExternalPlugIn(GainRef(), QStringLiteral("Qbx3InternalPlugin/PluginSet-1002"),
                             QStringLiteral("Vantorell"), QString());
  }
  ~MontageQbx3Slot() override
  {
    for (TDspUnit* chain : chains)
      chain->Slots().DeleteAll();
    RemoveMontagePluginAnswers();
    RemoveHostedPluginAnswers();
    SetAudioEngine(previousEngine);
  }
  void AddGain(TDspUnit& chain)
  {
    TPluginSlot slot;
    (void)slot.SetPlugin(montage, GainRef(), chain.GetPluginContext());
    chain.SetSlot(slot, -1, false);
    chains.push_back(&chain);
  }

  TAudioEngine engine;
  TAudioEngine* previousEngine = nullptr;
  // The clip's medium outlives the montage that uses it.
  TGeneratedMedia media{1.0f, 2, 100000};
  TGeneratedMedia monoMedia{3.0f, 1, 100000};
  TMontage montage{nullptr, TSamplePattern(kFloatFormat, 2, true, 48000), 0, QString()};
  std::vector<TDspUnit*> chains;
};

} // namespace

// The gain at 0 dB gives back what it is given: a chain of it on the clip,
// the track and the output is heard as the clip alone, in every block size,
// the streamer's longest included.
TEST_F(MontageQbx3Slot, PlaybackThroughTheBuiltInGainIsTheClipUnchanged)
{
  AddTracks(montage, 1);
  TClip* clip = AddClip(montage, media, 0, 0, 0, 6000);
  AddGain(*clip);
  AddGain(*montage.GetTrack(0));
  AddGain(montage.OutputTrack());
  ASSERT_NE(clip->Slots().At(0)->GetHostedPlugin(), nullptr) << "the gain runs";
  ASSERT_TRUE(clip->Slots().At(0)->IsActive());

  for (int block : {512, 2048, 4096}) {
    SCOPED_TRACE(testing::Message() << "blocks of " << block);
    const TPulled pulled = Pull(montage, {}, 0, 6000, block);
    ASSERT_EQ(pulled.channels.size(), 2u);
    ASSERT_EQ(pulled.Length(), 6000);
    int wrong = 0;
    for (int c = 0; c < 2; ++c)
      for (frame_t i = 0; i < 6000; ++i)
        wrong += !(std::fabs(pulled.channels[size_t(c)][size_t(i)] - media.Sample(c, i)) <= 1e-5f);
    EXPECT_EQ(wrong, 0) << "first frame " << pulled.channels[0][0] << " for " << media.Sample(0, 0);
  }
}

// An effect that takes only mono, run by the montage's own hosting: on a
// stereo clip it refuses its buses, so its slot is bypassed and the clip is
// heard unchanged; on a mono clip it takes them and runs (at 0 dB, the
// clip unchanged too).
TEST_F(MontageQbx3Slot, AnEffectThatTakesOnlyMonoIsBypassedOnAStereoClipAndRunsOnAMonoOne)
{
  char id[40] = {};
  kMonoGainClassId.toRegistryString(id);
  const TPluginRef mono = TPluginRef::Create(QStringLiteral("Mono Gain"), kPluginTypeQbx3, id);
  engine.AddExternalPlugIn(mono, QStringLiteral(SONMIRA_MONO_GAIN_MODULE), QStringLiteral("Fixture Mono"),
                           QString());
  AddTracks(montage, 2);
  TClip* stereoClip = AddClip(montage, media, 0, 0, 0, 5000);
  TClip* monoClip = AddClip(montage, monoMedia, 1, 0, 0, 5000, 1);
  for (TClip* clip : {stereoClip, monoClip}) {
    TPluginSlot slot;
    (void)slot.SetPlugin(montage, mono, clip->GetPluginContext());
    clip->SetSlot(slot, -1, false);
    chains.push_back(clip);
    ASSERT_NE(clip->Slots().At(0)->GetHostedPlugin(), nullptr) << "the effect runs";
  }
  const TPulled pulled = Pull(montage, {}, 0, 5000, 1024);
  ASSERT_EQ(pulled.Length(), 5000);
  EXPECT_TRUE(stereoClip->Slots().At(0)->IsDisconnected());
  EXPECT_TRUE(stereoClip->Slots().At(0)->IsBypassed());
  EXPECT_FALSE(monoClip->Slots().At(0)->IsDisconnected());
  EXPECT_FALSE(monoClip->Slots().At(0)->IsBypassed());
  int wrong = 0;
  for (int c = 0; c < 2; ++c)
    for (frame_t i = 0; i < 5000; ++i)
      wrong += pulled.channels[size_t(c)][size_t(i)] != media.Sample(c, i) + monoMedia.Sample(0, i);
  EXPECT_EQ(wrong, 0) << "the stereo clip passes, the mono clip goes through the gain at 0 dB";
}
