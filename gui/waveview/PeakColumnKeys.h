#pragma once

// The extremes of a run of whole columns of equal width taken from a peak
// pyramid in passes that go forward through the records: the records of
// each column's whole blocks of the coarsest level, then of its head and
// tail one level finer a pass, compared as integer keys of their binary16
// bits (which order as the values do, -0 below +0) in vectors. The records
// on both sides of a column boundary lie in one block of the level above,
// read once for both columns, and a boundary whose record of the level
// above lies within both columns is not followed further down.

#include "model/audio/AudioTypes.h"

#include <cstdint>

// One level of the pyramid: records of every channel, 2^shift frames each.
struct TPeakKeyLevel
{
  int shift = 0;
  const char* records = nullptr;
  int64_t recordCount = 0;
};

struct TPeakColumnKeysRequest
{
  // Finest first; each level's block a power of two times the one below.
  const TPeakKeyLevel* levels = nullptr;
  int levelCount = 0;
  int recordBytes = 0;
  // The channel of the record each lane takes; one or two lanes.
  int channels[2] = {};
  int lanes = 1;
  // File frame of the first column, frames a column, columns.
  frame_t from = 0;
  frame_t width = 0;
  int columns = 0;
};

// What a column of a lane holds: the binary16 bits of its greatest maximum
// and least minimum (from -65504 and 65504 on), unless it needs the values:
// where it has samples below the finest block that its records do not show
// to lie within them, or where an extreme is a zero (of equal zeros the
// first in the column's order gives the sign, which keys do not tell).
struct TPeakColumnKey
{
  uint16_t maxBits = 0;
  uint16_t minBits = 0;
  bool needsValues = false;
  // Needs them only for the sign of a zero: the keys hold its records.
  bool onlyZeroSign = false;
};

// The key of binary16 bits: their order is that of the values.
constexpr int PeakKeyOfBits(uint16_t bits)
{
  return int(int16_t(bits) ^ ((int16_t(bits) >> 15) & 0x7FFF));
}
// The bits of a key, the inverse of PeakKeyOfBits.
constexpr uint16_t PeakBitsOfKey(int key)
{
  return uint16_t(PeakKeyOfBits(uint16_t(key)));
}

// Fills out[lane * columns + c] for every column; false (nothing written)
// where the layout has no vector form here (record sizes other than 1, 2
// or 4 channels, a block of the level above smaller than a vector or
// larger than the kernel takes, or a processor without the vector unit).
// Every level must hold the records of every frame of the columns.
bool ReducePeakColumnKeys(const TPeakColumnKeysRequest& request, TPeakColumnKey* out);
