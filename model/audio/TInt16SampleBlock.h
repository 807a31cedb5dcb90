#pragma once
// An aligned, owning block of 16-bit samples with guard words around the
// data, so that an overrun by its users shows as a broken guard. Encoders
// collect interleaved frames in it.
#include <cstdint>

constexpr uint32_t kInt16BufferHeadGuard = 0x5B474F44;
constexpr uint32_t kInt16BufferTailGuard = 0x474F445D;

struct TAlignedInt16Buffer
{
  int16_t* data = nullptr; // 32-byte aligned, at least 4 bytes into raw
  void* raw = nullptr;     // 2 x count + 40 bytes
  int32_t count = 0;

  // A new zero-filled block of the count (unchanged when it has that count).
  // False when memory runs out; the old block is then kept.
  static bool Allocate(TAlignedInt16Buffer& buffer, int32_t count);
  // Keeps the contents up to the smaller count; the new tail is zero.
  static bool Resize(TAlignedInt16Buffer& buffer, int32_t count);
  // Whether both guard words are intact (true without a block).
  bool GuardsIntact() const;
};

struct TInt16SampleBlock
{
  TAlignedInt16Buffer buffer;
  int32_t channels = 0;
  int32_t frames = 0;
  int32_t counter = 0;
  int32_t fill = 0;
};

// Zero-fills and frees the block's data and clears all its fields.
void FreeInt16Buffer(TInt16SampleBlock& block);
