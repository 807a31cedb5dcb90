#pragma once

#include <cstddef>
#include <cstdint>

// Sample-run helpers that are safe to call from an audio callback: they
// neither allocate nor block. Counts are in floats, not bytes.
void FastCopyEx(float* destination, const float* source, int64_t count); // runs must not overlap
void FastMoveEx(float* destination, const float* source, int64_t count); // runs may overlap
void FastZeroEx(float* destination, int64_t count);

// A block aligned on the memory page size, for buffers handed to devices and
// to unbuffered file reads. Answers nullptr when the memory cannot be had.
// Release it with FreePageAlignedMemory.
void* AllocPageAlignedMemory(size_t bytes);
void FreePageAlignedMemory(void* block);
size_t GetMemoryPageSize();
