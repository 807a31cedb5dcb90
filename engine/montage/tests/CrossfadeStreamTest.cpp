// Two clips that a drag made overlap, crossfaded automatically, as the
// streamer mixes them: in the overlap each frame is the first clip's sample
// through its fade-out plus the second's through its fade-in; outside it
// each clip plays alone and untouched.
#include "engine/montage/tests/MontageStreamFixture.h"

#include "model/audio/TEnvelopeSet.h"
#include "model/montage/ClipFades.h"
#include "model/montage/TCrossfadeSession.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace StreamFixture;

namespace {

constexpr frame_t kClipLength = 6000;

struct CrossfadeStream : ::testing::Test
{
  CrossfadeStream() : montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 48000), 0, QString())
  {
    AddTracks(montage, 1);
  }
  // A clip of the medium's first frames with a volume envelope and no fades.
  TClip* Place(TGeneratedMedia& media, frame_t start)
  {
    TClip* clip = AddClip(montage, media, 0, start, 0, kClipLength);
    clip->SetFadeReferenceRange(clip->GetSourceRange());
    clip->ResetVolumeEnvelope(false, false);
    ClipFades::SetFadeInLength(*clip, 0, true, nullptr, 0);
    ClipFades::SetFadeOutLength(*clip, 0, true, nullptr, 0);
    return clip;
  }
  // The clip's volume at a montage frame, by its envelope.
  static double Volume(TClip& clip, frame_t frame)
  {
    const int index = FindEnvelopeIndexOfFunction(clip.Envelopes(), kEnvelopeVolumeBoth);
    return index < 0 ? 1.0 : clip.Envelopes()[size_t(index)].ValueAt(double(frame - clip.GetClipStart()));
  }

  // The clips' media outlive the montage.
  TGeneratedMedia first{1.0f, 2, 20000}, second{2.0f, 2, 20000};
  TMontage montage;
};

} // namespace

TEST_F(CrossfadeStream, TheOverlapMixesBothClipsThroughTheirFadeCurvesAndTheRestPlaysUntouched)
{
  TClip* earlier = Place(first, 0);
  TClip* later = Place(second, 9000);
  montage.Options().crossfadeModeOverride = kCrossfadeFreeOverlap;
  constexpr frame_t kLaterStart = 4000; // the overlap: 4000 to 5999
  {
    QMutexLocker lock(montage.GetMutex());
    TCrossfadeSession session(montage);
    later->SetPosition(TFrameRange(kLaterStart, kLaterStart + kClipLength - 1));
    (void)session.LinkCrossfadePartners(*later, kCrossfadeAnyClip, nullptr, true, true);
    (void)session.UpdateAutoCrossfades(false, 0, nullptr, false);
  }
  const frame_t overlap = kClipLength - kLaterStart;
  ASSERT_EQ(ClipFades::GetFadeOutLength(*earlier), overlap);
  ASSERT_EQ(ClipFades::GetFadeInLength(*later), overlap);
  RecomputeEnvelopeSet(earlier->Envelopes());
  RecomputeEnvelopeSet(later->Envelopes());
  // The curves themselves: the fade-out falls from full to silence over the
  // overlap, the fade-in rises the same way.
  EXPECT_DOUBLE_EQ(Volume(*earlier, kLaterStart - 1), 1.0);
  EXPECT_NEAR(Volume(*earlier, kClipLength - 1), 0.0, 1e-3);
  EXPECT_NEAR(Volume(*later, kLaterStart), 0.0, 1e-3);
  EXPECT_DOUBLE_EQ(Volume(*later, kClipLength), 1.0);
  for (frame_t t = kLaterStart + 1; t < kClipLength; ++t) {
    ASSERT_LE(Volume(*earlier, t), Volume(*earlier, t - 1)) << "frame " << t;
    ASSERT_GE(Volume(*later, t), Volume(*later, t - 1)) << "frame " << t;
  }

  const frame_t end = kLaterStart + kClipLength;
  for (int block : {512, 1000, 4096}) {
    SCOPED_TRACE(testing::Message() << "blocks of " << block);
    const TPulled pulled = Pull(montage, {}, 0, end, block);
    ASSERT_EQ(pulled.Length(), end);
    for (int c = 0; c < 2; ++c)
      for (frame_t t = 0; t < end; ++t) {
        const float heard = pulled.channels[size_t(c)][size_t(t)];
        if (t < kLaterStart) {
          ASSERT_EQ(heard, first.Sample(c, t)) << "the first clip alone, frame " << t;
        } else if (t >= kClipLength) {
          ASSERT_EQ(heard, second.Sample(c, t - kLaterStart)) << "the second clip alone, frame " << t;
        } else {
          const double mixed = first.Sample(c, t) * Volume(*earlier, t) +
                               second.Sample(c, t - kLaterStart) * Volume(*later, t);
          ASSERT_NEAR(heard, mixed, 2e-6) << "channel " << c << " frame " << t;
        }
      }
  }
}
