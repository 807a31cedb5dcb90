#pragma once
// The host table of the codec benchmarks: files are blocks of memory, so the
// figures hold the codecs' own work and not the disk's.
#include "model/file/FioApi.h"

#include <cstdlib>
#include <cstring>
#include <vector>

struct TBenchMemory
{
  std::vector<unsigned char> bytes;
  size_t at = 0; // read position for libraries that read on their own
};

inline int32_t BenchRead(FIO_TSource source, int64_t position, void* buffer, int32_t length)
{
  auto* memory = static_cast<TBenchMemory*>(source);
  if (position < 0 || position + length > int64_t(memory->bytes.size()))
    return -1;
  std::memcpy(buffer, memory->bytes.data() + position, size_t(length));
  return 0;
}

inline int32_t BenchWrite(void* writer, int64_t position, const void* data, int32_t length)
{
  auto* memory = static_cast<TBenchMemory*>(writer);
  if (memory->bytes.size() < size_t(position + length))
    memory->bytes.resize(size_t(position + length));
  std::memcpy(memory->bytes.data() + position, data, size_t(length));
  return 0;
}

inline int64_t BenchSize(FIO_TSource source)
{
  return int64_t(static_cast<TBenchMemory*>(source)->bytes.size());
}

inline void* BenchAllocate(int32_t size, int32_t zero)
{
  return zero ? std::calloc(1, size_t(size)) : std::malloc(size_t(size));
}

inline void* BenchReallocate(void* block, int32_t size)
{
  return std::realloc(block, size_t(size));
}

inline const FIO_THostInfo& BenchMemoryHost()
{
  static const FIO_THostInfo host{
      9, 0, 35, 642, BenchRead, BenchWrite, BenchSize, nullptr, BenchAllocate, BenchReallocate, std::free, 0};
  return host;
}

// The record a registration callback fills for its first format.
inline FIO_TFormatInfo BenchFormatRecord(FIO_TInitPlugin callback)
{
  FIO_TFormatInfo record{};
  callback(0, &BenchMemoryHost(), &record);
  return record;
}
