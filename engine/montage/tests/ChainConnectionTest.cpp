// Connecting the effect chains before a stream: each plug-in is offered the
// channels it will get, what it gives goes to the next, and a plug-in that
// cannot take them is bypassed, disconnected and told of once, while the
// audio passes it unchanged.
#include "engine/montage/MontageStreamChains.h"
#include "engine/montage/MontageStreamNotices.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "model/montage/TPluginSlotList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace StreamFixture;

namespace {

// What the streams told of refused plug-ins while it lives.
struct TToldRefusals
{
  TToldRefusals()
  {
    connection = QObject::connect(&TMontageStreamNotices::Instance(),
                                  &TMontageStreamNotices::SignalPluginCannotBeConnected,
                                  [this](const QString& name, int channels) {
                                    std::lock_guard<std::mutex> lock(guard);
                                    told.push_back({name, channels});
                                  });
  }
  ~TToldRefusals() { QObject::disconnect(connection); }
  std::vector<TRefusedPlugin> Told()
  {
    std::lock_guard<std::mutex> lock(guard);
    return told;
  }

  QMetaObject::Connection connection;
  std::mutex guard;
  std::vector<TRefusedPlugin> told;
};

struct MontageChainConnection : ::testing::Test
{
  TGeneratedMedia& Make(float tag, int channels, frame_t length)
  {
    media.push_back(std::make_unique<TGeneratedMedia>(tag, channels, length));
    return *media.back();
  }
  // A plug-in of version 3 that refuses the channel counts of the mask (bit
  // 1 mono, bit 2 stereo) and, where it runs, multiplies by 100.
  TTestPlugin* AddVersion3(TDspUnit& chain, int refused)
  {
    return AddPlugin(montage, chain, hosts, [refused](TTestPlugin& p) {
      p.version3 = true;
      p.refusedChannels = refused;
      p.scale = 100.0f;
    });
  }

  // The clips' media outlive the montage.
  std::vector<std::unique_ptr<TGeneratedMedia>> media;
  TMontage montage{nullptr, TSamplePattern(kFloatFormat, 2, true, 48000), 0, QString()};
  THostInstallation hosts;
};

constexpr int kRefusesMono = 1 << 1;
constexpr int kRefusesStereo = 1 << 2;

} // namespace

// Clip, track and output chains whose plug-ins refuse what they are
// offered: every frame is the clips' plain sum, each refused slot is left
// bypassed and disconnected, and each is told once, with the channels it
// was offered, however often the montage streams.
TEST_F(MontageChainConnection, ARefusedPluginIsBypassedTheAudioPassesUnchangedAndItIsToldOnce)
{
  TToldRefusals refusals;
  AddTracks(montage, 2);
  TGeneratedMedia& stereo = Make(1.0f, 2, 20000);
  TGeneratedMedia& mono = Make(2.0f, 1, 20000);
  TClip* stereoClip = AddClip(montage, stereo, 0, 0, 0, 6000);
  TClip* monoClip = AddClip(montage, mono, 1, 1000, 50, 4000, 1);
  TTestPlugin* onStereoClip = AddVersion3(*stereoClip, kRefusesStereo);
  TTestPlugin* onMonoClip = AddVersion3(*monoClip, kRefusesMono);
  AddVersion3(*montage.GetTrack(0), kRefusesStereo);
  AddVersion3(montage.OutputTrack(), kRefusesStereo);
  const std::vector<TPluginSlot*> chainSlots = {stereoClip->Slots().At(0), monoClip->Slots().At(0),
                                                montage.GetTrack(0)->Slots().At(0),
                                                montage.OutputTrack().Slots().At(0)};

  for (int stream = 0; stream < 2; ++stream) {
    SCOPED_TRACE(testing::Message() << "stream " << stream);
    TMontageStreamOptions options;
    options.rendering = stream == 1;
    for (int block : {512, 3000}) {
      const TPulled pulled = Pull(montage, options, 0, 6000, block);
      ASSERT_EQ(pulled.Length(), 6000);
      EXPECT_EQ(pulled.latency, 0);
      for (int c = 0; c < 2; ++c)
        for (frame_t t = 0; t < 6000; ++t) {
          const float heard =
              stereo.Sample(c, t) + (t >= 1000 && t < 5000 ? mono.Sample(0, t - 1000 + 50) : 0.0f);
          ASSERT_EQ(pulled.channels[size_t(c)][size_t(t)], heard) << "channel " << c << " frame " << t;
        }
    }
  }
  for (TPluginSlot* slot : chainSlots) {
    EXPECT_TRUE(slot->IsBypassed());
    EXPECT_TRUE(slot->IsDisconnected());
  }
  EXPECT_FALSE(onStereoClip->switchedOn) << "a refused plug-in is not started";
  EXPECT_EQ(onMonoClip->offered, std::vector<int>(4, 1)) << "a mono clip offers one channel, every stream";
  EXPECT_EQ(onStereoClip->offered, std::vector<int>(4, 2));
  const std::vector<TRefusedPlugin> told = refusals.Told();
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[0].name, QStringLiteral("Test"));
  std::vector<int> channels;
  for (const TRefusedPlugin& plugin : told)
    channels.push_back(plugin.channels);
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(channels, std::vector<int>({1, 2, 2, 2}));

  // Started again, a plug-in that still refuses is told of again.
  chainSlots[0]->SetDisconnected(false);
  (void)Pull(montage, {}, 0, 100, 100);
  EXPECT_EQ(refusals.Told().size(), 5u);
}

// What each slot is offered is what the one before gives: a plug-in that
// takes the channels gives its outputs on; a refused one, a bypassed
// effect of version 2 and such an effect that cannot change the channels
// hand on what they got.
TEST_F(MontageChainConnection, EachPluginIsOfferedWhatTheOneBeforeGives)
{
  struct TLink
  {
    bool version3;
    int refused;
    int inputs, outputs;
    bool mono;
    bool bypassed;
    int mixMode;
  };
  const struct
  {
    const char* what;
    int channels;
    TLink first;
    int offeredNext;
  } cases[] = {
      {"a stereo-out plug-in of version 3 on mono", 1, {true, 0, 1, 2, false, false, 0}, 2},
      {"a refused plug-in of version 3", 1, {true, kRefusesMono, 1, 2, false, false, 0}, 1},
      {"a bypassed effect", 1, {false, 0, 2, 2, false, true, 0}, 1},
      {"a stereo effect that cannot take mono", 1, {false, 0, 2, 2, false, false, 0}, 2},
      {"a stereo effect that can take mono", 1, {false, 0, 2, 2, true, false, 0}, 1},
      {"a mono effect on stereo", 2, {false, 0, 1, 1, false, false, 0}, 2},
      {"a mono effect crossfaded on stereo", 2, {false, 0, 1, 1, false, false, 1}, 2},
      {"a mono-in, stereo-out effect on stereo", 2, {false, 0, 1, 2, false, false, 0}, 2},
      {"a stereo-in, mono-out effect on stereo", 2, {false, 0, 2, 1, false, false, 0}, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    TTestPlugin* first = AddPlugin(montage, montage.OutputTrack(), hosts, [&](TTestPlugin& p) {
      p.version3 = row.first.version3;
      p.refusedChannels = row.first.refused;
      p.inputs = row.first.inputs;
      p.outputs = row.first.outputs;
      p.mono = row.first.mono;
    });
    TPluginSlotList& chainSlots = montage.OutputTrack().Slots();
    chainSlots.At(chainSlots.Count() - 1)->SetBypass(row.first.bypassed);
    chainSlots.At(chainSlots.Count() - 1)->SetMixMode(row.first.mixMode);
    TTestPlugin* next =
        AddPlugin(montage, montage.OutputTrack(), hosts, [](TTestPlugin& p) { p.version3 = true; });
    std::vector<TRefusedPlugin> refused;
    const int given = ConnectPluginChain(chainSlots, row.channels, 2, 0, &refused);
    EXPECT_EQ(first->offered, std::vector<int>({row.channels}));
    EXPECT_EQ(next->offered, std::vector<int>({row.offeredNext}));
    EXPECT_EQ(given, 2) << "the last takes what it is offered and gives stereo";
    EXPECT_EQ(refused.size(), row.first.refused ? 1u : 0u);
    EXPECT_EQ(first->switchedOn, !row.first.refused && !row.first.bypassed);
    chainSlots.DeleteAll();
  }
}
