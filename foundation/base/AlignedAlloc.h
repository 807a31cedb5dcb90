#pragma once

#include <cstddef>
#include <cstdint>

// Blocks at a chosen alignment for the audio processors. The alignment must be
// a power of two of at least 2, otherwise the answer is null. When the system
// has no memory, throws the text "Not enough memory!" (a const char*).
void* AlignedAlloc(size_t size, uint32_t alignment);
// Frees a block of AlignedAlloc; null frees nothing. Always true.
bool AlignedFree(void* pointer);
