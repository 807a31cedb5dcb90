#pragma once
// The access options every reader and writer of audio files fills before it
// builds a multi-file buffer or a segment iterator: mode flags, block size,
// the buffer's cache mode and a limit.
#include <cstdint>

struct TFileAccessOptions
{
  static constexpr uint32_t kShortReads = 0x1; // a short read registers a smaller block
  static constexpr uint32_t kStreaming = 0x2;  // streaming access (playback)
  // The process-wide cache mode and the limit most callers pass.
  static constexpr int32_t kDefaultCacheMode = 2;
  static constexpr int32_t kNoLimit = int32_t(0xC0000000);

  uint32_t mode = 0;
  int64_t blockSize = 65536;
  int32_t cacheMode = kDefaultCacheMode;
  int32_t limit = kNoLimit;

  // A block size above 0 stays; 0 takes the mode's default (65536, or 32768
  // for the modes with 0x1 and 0x4 and one of 0x10 or 0x20); a negative size
  // caps that default at -size rounded up to a multiple of 32768. Streaming
  // modes and mode 9 always take 65536.
  void Init(uint32_t newMode, int64_t size, int32_t newLimit, int32_t newCacheMode);
};
