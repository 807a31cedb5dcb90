// Throughput of the sample conversion kernels, each printed as ours over a
// memcpy of as many bytes as the larger of the kernel's two sides, the one
// it reads or the one it writes: a kernel cannot move its data faster than
// a copy of that side (1.0 = as fast as memcpy; the aim is 2.0 or less).
// The row names the side. Two sizes: blocks of 4096 stereo frames, the size
// playback and rendering use, which stay in the processor cache (where
// memcpy runs at cache speed), and 1M stereo frames, which do not; and
// blocks of 4096 frames of 6 and 8 channels (5.1 and 7.1) for a few formats.

#include "bench/RatioReporter.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {
// The samples from the start of a cache line, as the program allocates its
// channel buffers and its file buffers and as the memcpy yardstick has its
// bytes: where malloc's 16 bytes put them, every wide load and store of a
// kernel splits a line, a cost the program does not pay. Like the
// yardstick's, the buffers lie at different places within a page, so that
// a kernel's loads and stores are not taken for one another (4K aliasing).
template <class T> struct TLineAligned
{
  using value_type = T;
  static constexpr size_t kLine = 64;
  static constexpr size_t kPage = 4096;
  TLineAligned() = default;
  template <class U> TLineAligned(const TLineAligned<U>&) {}
  T* allocate(size_t n)
  {
    // The line before the samples keeps the block's address; each buffer
    // starts 17 lines further into its page than the one before, four apart.
    static size_t made = 0;
    const size_t skew = kLine + (made++ % 4) * 17 * kLine;
    auto* block =
        static_cast<uint8_t*>(std::aligned_alloc(kPage, (skew + n * sizeof(T) + kPage - 1) / kPage * kPage));
    if (!block)
      throw std::bad_alloc();
    std::memcpy(block + skew - sizeof block, &block, sizeof block);
    return reinterpret_cast<T*>(block + skew);
  }
  void deallocate(T* p, size_t)
  {
    uint8_t* block;
    std::memcpy(&block, reinterpret_cast<uint8_t*>(p) - sizeof block, sizeof block);
    std::free(block);
  }
  template <class U> bool operator==(const TLineAligned<U>&) const { return true; }
};
template <class T> using TLineVector = std::vector<T, TLineAligned<T>>;

constexpr int kSizes[] = {4096, 1 << 20};
constexpr int kStereo = 2;
constexpr int kWideFrames = 4096;
constexpr double kAim = 2.0;

struct TFormatCase
{
  const char* name;
  qint32 code;
};
const TFormatCase kFormats[] = {
    {"int16 LE", kFormatInt16LE},     {"int16 BE", kFormatInt16BE},     {"int24 LE", kFormatInt24LE},
    {"int24 BE", kFormatInt24BE},     {"int32 LE", kFormatInt32LE},     {"int32 BE", kFormatInt32BE},
    {"float32 LE", kFormatFloat32LE}, {"float32 BE", kFormatFloat32BE}, {"float64 LE", kFormatFloat64LE},
    {"float64 BE", kFormatFloat64BE},
};

struct TData
{
  int channels;
  std::vector<TLineVector<float>> floats;
  std::vector<float*> pointers;
  TLineVector<uint8_t> stored;
  // One contiguous buffer per channel for the non-interleaved layout.
  std::vector<TLineVector<uint8_t>> planar;

  int frames;

  TData(qint32 code, int kFrames, int channelCount)
      : channels(channelCount), floats(channelCount, TLineVector<float>(kFrames)), pointers(channels),
        stored(size_t(kFrames) * channels * SampleBytesOfCode(code)),
        planar(channels, TLineVector<uint8_t>(size_t(kFrames) * SampleBytesOfCode(code))), frames(kFrames)
  {
    for (int c = 0; c < channels; ++c) {
      for (int i = 0; i < kFrames; ++i)
        floats[c][i] = 0.9f * std::sin(0.01f * float(i) * float(c + 1));
      pointers[c] = floats[c].data();
    }
    ConvertFromFloat(pointers.data(), channels, kFrames, stored.data(), code);
    for (int c = 0; c < channels; ++c) {
      const float* one[] = {pointers[c]};
      ConvertFromFloat(one, 1, kFrames, planar[c].data(), code);
    }
  }
};

// The memcpy yardstick copies between two halves of one buffer placed half a
// page apart modulo 4 KiB: a source and destination whose addresses differ by
// a small amount modulo 4 KiB make the processor mistake stores for loads of
// the same address (4K aliasing), which slows memcpy many times over and
// would flatter every kernel measured against it.
constexpr size_t kPage = 4096;
constexpr size_t kAnchorSkew = kPage / 2 + 64;

void Memcpy(benchmark::State& state, size_t bytes)
{
  const size_t span = (bytes + kPage - 1) / kPage * kPage;
  std::vector<uint8_t> buffer(2 * span + 2 * kPage, 1);
  uint8_t* source =
      reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(buffer.data()) + kPage - 1) / kPage * kPage);
  uint8_t* destination = source + span + kAnchorSkew;
  for (auto _ : state) {
    std::memcpy(destination, source, bytes);
    benchmark::DoNotOptimize(destination);
    benchmark::ClobberMemory();
  }
}

void FromFloat(benchmark::State& state, qint32 code, bool interleaved, int kFrames, int channels)
{
  TData data(code, kFrames, channels);
  for (auto _ : state) {
    if (interleaved) {
      ConvertFromFloat(data.pointers.data(), channels, kFrames, data.stored.data(), code);
    } else {
      for (int c = 0; c < channels; ++c) {
        const float* one[] = {data.pointers[c]};
        ConvertFromFloat(one, 1, kFrames, data.planar[c].data(), code);
      }
    }
    benchmark::DoNotOptimize(data.stored.data());
    benchmark::ClobberMemory();
  }
}

void ToFloat(benchmark::State& state, qint32 code, bool interleaved, int kFrames, int channels)
{
  TData data(code, kFrames, channels);
  for (auto _ : state) {
    if (interleaved) {
      ConvertToFloat(data.stored.data(), 0, channels, -1, kFrames, data.pointers.data(), 0, -1, code);
    } else {
      for (int c = 0; c < channels; ++c) {
        float* one[] = {data.pointers[c]};
        ConvertToFloat(data.planar[c].data(), 0, 1, -1, kFrames, one, 0, -1, code);
      }
    }
    benchmark::DoNotOptimize(data.pointers[0]);
    benchmark::ClobberMemory();
  }
}

std::string MemcpyName(size_t bytes)
{
  return "memcpy/" + std::to_string(bytes);
}

std::string KernelName(const char* direction, const TFormatCase& f, bool interleaved, int frames,
                       int channels = kStereo)
{
  return std::string(direction) + "/" + f.name + "/" +
         (channels != kStereo ? std::to_string(channels) + " ch " : std::string()) +
         (interleaved ? "interleaved" : "planar") + "/" + std::to_string(frames);
}

// The formats timed in wide frames as well.
const TFormatCase kWideFormats[] = {
    {"int16 LE", kFormatInt16LE}, {"int24 LE", kFormatInt24LE}, {"float32 LE", kFormatFloat32LE}};
constexpr int kWideChannels[] = {6, 8};

} // namespace

int main(int argc, char** argv)
{
  InitializeWithRepetitions(&argc, argv);
  std::map<size_t, bool> sizes;
  for (int frames : kSizes) {
    sizes[size_t(frames) * kStereo * sizeof(float)] = true;
    for (const TFormatCase& f : kFormats) {
      sizes[size_t(frames) * kStereo * SampleBytesOfCode(f.code)] = true;
      for (bool interleaved : {true, false}) {
        benchmark::RegisterBenchmark(KernelName("from float", f, interleaved, frames).c_str(), FromFloat,
                                     f.code, interleaved, frames, kStereo);
        benchmark::RegisterBenchmark(KernelName("to float", f, interleaved, frames).c_str(), ToFloat, f.code,
                                     interleaved, frames, kStereo);
      }
    }
  }
  for (int channels : kWideChannels)
    for (const TFormatCase& f : kWideFormats) {
      sizes[size_t(kWideFrames) * channels * sizeof(float)] = true;
      benchmark::RegisterBenchmark(KernelName("from float", f, true, kWideFrames, channels).c_str(),
                                   FromFloat, f.code, true, kWideFrames, channels);
      benchmark::RegisterBenchmark(KernelName("to float", f, true, kWideFrames, channels).c_str(), ToFloat,
                                   f.code, true, kWideFrames, channels);
    }
  for (const auto& [bytes, unused] : sizes)
    benchmark::RegisterBenchmark(MemcpyName(bytes).c_str(), Memcpy, bytes);

  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n");
  // "in": the anchor copies as many bytes as the kernel reads; "out": as
  // many as it writes.
  PrintRatioHeader("memcpy");
  for (int frames : kSizes) {
    for (const TFormatCase& f : kFormats) {
      for (bool interleaved : {true, false}) {
        for (const char* direction : {"from float", "to float"}) {
          const bool toFloat = direction[0] == 't';
          const size_t floatBytes = size_t(frames) * kStereo * sizeof(float);
          const size_t storedBytes = size_t(frames) * kStereo * SampleBytesOfCode(f.code);
          const size_t bytes = std::max(floatBytes, storedBytes);
          const bool input = (toFloat ? storedBytes : floatBytes) >= (toFloat ? floatBytes : storedBytes);
          const std::string name = KernelName(direction, f, interleaved, frames);
          if (reporter.Has(name) && reporter.Has(MemcpyName(bytes)))
            PrintRatioRow(name + (input ? " : in" : " : out"), reporter.Paired(name, MemcpyName(bytes)),
                          kAim);
        }
      }
    }
  }
  for (int channels : kWideChannels)
    for (const TFormatCase& f : kWideFormats)
      for (const char* direction : {"from float", "to float"}) {
        const size_t bytes = size_t(kWideFrames) * channels * sizeof(float);
        const std::string name = KernelName(direction, f, true, kWideFrames, channels);
        if (reporter.Has(name) && reporter.Has(MemcpyName(bytes)))
          PrintRatioRow(name + (direction[0] == 't' ? " : out" : " : in"),
                        reporter.Paired(name, MemcpyName(bytes)), kAim);
      }
  benchmark::Shutdown();
  return BenchExitStatus();
}
