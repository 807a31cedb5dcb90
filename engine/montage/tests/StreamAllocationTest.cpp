/*
 * Streams a four-track montage with plug-ins and fades through a streamer and checks that the
 * reads after the first make no heap allocation. An allocator hook adds to a per-thread counter
 * only while a per-thread flag is set, so the test raises the flag around just the code it
 * measures.
 */
#include "engine/montage/tests/MontageStreamFixture.h"

#include <gtest/gtest.h>

#include <cstddef>

// The sanitizers' allocator tells of every allocation: a test counts those
// its thread makes while it streams. Without a sanitizer there is no
// such hook and the count is skipped.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;

void CountAllocation(const volatile void*, std::size_t)
{
  // This runs inside the allocator, so it must not allocate itself.
  if (t_counting)
    ++t_allocations;
}

void IgnoreFree(const volatile void*) {}
} // namespace

using namespace StreamFixture;

TEST(MontageStreamAllocation, BlocksAfterTheFirstAllocateNothingWithPluginsFadesAndClipsStartingLate)
{
  // The weak symbol's address is null when no sanitizer runtime is linked in.
  if (!__sanitizer_install_malloc_and_free_hooks)
    GTEST_SKIP() << "no sanitizer allocator to count allocations";
  // Static, so a repeated run in the same process does not install the hooks again.
  static const int installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree);
  ASSERT_NE(installed, 0);
  t_counting = true;
  auto probe = std::make_unique<std::vector<int>>(10);
  t_counting = false;
  ASSERT_GT(t_allocations, 0) << "the hook counts what this thread allocates";
  probe.reset();
  std::vector<std::unique_ptr<TGeneratedMedia>> media;
  for (int i = 0; i < 4; ++i)
    media.push_back(std::make_unique<TGeneratedMedia>(float(i), 2, 200000));
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 48000), 0, QString());
  THostInstallation hosts;
  AddTracks(montage, 4);
  // Clips start at 0, 30000, 60000 and 90000, so three of them begin during the counted reads; the
  // last ends at 140000, leaving 10000 frames without a clip.
  for (int t = 0; t < 4; ++t) {
    TClip* clip = AddClip(montage, *media[size_t(t)], t, 30000 * t, 0, 50000);
    clip->ResetVolumeEnvelope(true, false);
    if (t == 1)
      AddPlugin(
          montage, *clip, hosts, [](TTestPlugin& p) { p.latency = 512; }, 1, 0.5f, 2000);
  }
  AddPlugin(montage, *montage.GetTrack(2), hosts, [](TTestPlugin& p) { p.latency = 100; });
  AddPlugin(montage, montage.OutputTrack(), hosts, [](TTestPlugin& p) { p.latency = 64; });
  montage.OutputTrack().ExchangeGain(0.5f);

  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(montage.GetMutex());
    streamer = std::make_unique<TMontageStreamer>(montage, TMontageStreamOptions{});
  }
  {
    QMutexLocker lock(streamer->GetRangeList().GetMutex());
    streamer->GetRangeList().AddRange(0, 150000);
    streamer->GetRangeList().Seek(0, true, true);
  }
  streamer->Prepare();
  std::vector<float> left(512), right(512);
  float* out[] = {left.data(), right.data()};
  ASSERT_EQ(streamer->Read(out, 0, 512, nullptr, {}), 512);
  // The probe above left the counter above zero.
  t_allocations = 0;
  t_counting = true;
  long frames = 0;
  for (int got; (got = streamer->Read(out, 0, 512, nullptr, {})) > 0;)
    frames += got;
  t_counting = false;
  // 149488 frames take 291 full blocks and one of 496; a stream that ended early would make the
  // zero count meaningless.
  EXPECT_EQ(frames, 150000 - 512);
  EXPECT_EQ(t_allocations, 0);
}
