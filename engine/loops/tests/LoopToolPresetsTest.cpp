/*
 * Moves the settings of both loop tools away from their defaults, sends them through their stored
 * bytes and checks that they come back equal, that a reset restores the defaults and that a clone
 * matches its source.
 */
#include "engine/loops/LoopToolPresets.h"

#include <gtest/gtest.h>

namespace {

template <class T> void ExpectRoundTrip(const T& changed)
{
  T fresh;
  // Guards the checks below: if the changed values equalled the defaults, a FromBytes that read
  // nothing would still pass.
  ASSERT_TRUE(fresh.IsDifferent(changed));
  ASSERT_TRUE(fresh.FromBytes(changed.ToBytes()));
  EXPECT_FALSE(fresh.IsDifferent(changed));
  EXPECT_TRUE(fresh.ResetToDefaults());
  EXPECT_FALSE(fresh.IsDifferent(T()));
  EXPECT_FALSE(changed.Clone()->IsDifferent(changed));
}

} // namespace

TEST(LoopToolPresets, KeepEveryValue)
{
  TXFadeLooperConfig tweaker;
  tweaker.m_searchAccuracy = 3;
  tweaker.m_desiredMatch = 950;
  tweaker.m_crossfades = {false, true, 12.5, 33.25, 10, 90};
  ExpectRoundTrip(tweaker);
  // The two crossfades are stored apart: changing only the post-loop one
  // is a difference that survives the stored form.
  TXFadeLooperConfig post;
  post.m_crossfades.postLoopShape = 1;
  ExpectRoundTrip(post);

  TLooperUniformizerConfig uniformizer;
  uniformizer.m_settings = {false, 17, true, true, false, 12, 88, false, 7.125, 100};
  ExpectRoundTrip(uniformizer);

  EXPECT_EQ(TXFadeLooperConfig().m_crossfades.loopLength, 20.0);
  EXPECT_EQ(TLooperUniformizerConfig().m_settings.slices, 5);
}
