#pragma once
// The 48-byte record that the application and the restoration bundle
// exchange through "getMethodDescription": the application zeroes it and
// sets the index, the bundle fills the rest. The layout is fixed (64-bit
// pointers, little-endian), so both sides compile this one header.
#include <cstdint>

struct TRestorationMethodInfo
{
  const char* name;        // UTF-8; null or empty: no method at this index
  const char* description; // UTF-8, may be null
  int32_t index;           // asked for by the application
  int32_t id;              // the method's stable number
  int32_t reserved;
  int32_t contextBeforeMs; // context the method needs before the selection
  int32_t contextAfterMs;  // and after it
  uint8_t unused[12];
};
static_assert(sizeof(TRestorationMethodInfo) == 48, "the bundle's record is 48 bytes");

// The result callback handed to "init": channel pointers, channel count,
// sample rate, frame count; answers 0.
using TRestorationResultCallback = int (*)(float**, int, int, int);

// The bundle's three entry points.
using TRestorationInit = void (*)(uint64_t windowId, TRestorationResultCallback callback);
using TRestorationDescribe = void (*)(TRestorationMethodInfo* info);
using TRestorationProcess = int (*)(int reserved, float** channels, int channelCount, int sampleRate,
                                    int offset, int length, int method, int* extendBefore, int* extendAfter);
