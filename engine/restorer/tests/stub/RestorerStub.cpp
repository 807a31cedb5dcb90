// A restoration bundle for the tests: methods with ids that have no built-in
// text, context before and after, extensions past what was read, a repair
// that fails and one that changes nothing; it tells what it was handed.
#include "engine/restorer/TRestorationMethodInfo.h"

#include <cstring>

namespace {

struct TMethod
{
  int id;
  const char* name;
  const char* description;
  int beforeMs, afterMs;
};

const TMethod kMethods[] = {
    {0, "Stub Line", "A line.", 100, 0},
    {99, "Custom Method", "Custom description", 0, 0},
    {33, "Stub Replace", "Extends both ways.", 0, 50},
    {5, "Stub Nothing", "Changes nothing.", 0, 0},
};
constexpr int kCount = 4;

int g_inits = 0;
int g_offset = -1, g_length = -1, g_channels = -1;
// The first frames of each buffer channel (up to 2) and whether both
// channels were equal, as handed to the last process call.
float g_head[2][64];
bool g_channelsEqual = false;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void init(uint64_t, TRestorationResultCallback)
{
  ++g_inits;
}

__attribute__((visibility("default"))) void getMethodDescription(TRestorationMethodInfo* info)
{
  if (info->index < 0 || info->index >= kCount)
    return;
  const TMethod& m = kMethods[info->index];
  info->name = m.name;
  info->description = m.description;
  info->id = m.id;
  info->contextBeforeMs = m.beforeMs;
  info->contextAfterMs = m.afterMs;
}

__attribute__((visibility("default"))) int process(int, float** channels, int count, int rate, int offset,
                                                   int length, int method, int* before, int* after)
{
  g_offset = offset;
  g_length = length;
  g_channels = count;
  for (int c = 0; c < count && c < 2; ++c)
    std::memcpy(g_head[c], channels[c], sizeof g_head[c]);
  const int frames = offset + length + kMethods[method].afterMs * rate / 1000 + 100;
  g_channelsEqual = count >= 2 && std::memcmp(channels[0], channels[1], sizeof(float) * frames) == 0;
  switch (kMethods[method].id) {
  case 0:
    for (int c = 0; c < count; ++c)
      for (int i = 1; i < length - 1; ++i)
        channels[c][offset + i] =
            channels[c][offset] + (channels[c][offset + length - 1] - channels[c][offset]) * i / (length - 1);
    return 0;
  case 99:
    return 1;
  case 33: {
    // Changes 50 frames before and everything after, and claims more.
    const int from = offset >= 50 ? offset - 50 : 0;
    for (int c = 0; c < count; ++c)
      for (int i = from; i < frames; ++i)
        channels[c][i] = 0.25f;
    *before = 50;
    *after = 1000000;
    return 0;
  }
  default:
    return 0;
  }
}

__attribute__((visibility("default"))) int stubInits()
{
  return g_inits;
}

__attribute__((visibility("default"))) void stubLastCall(int* offset, int* length, int* channels,
                                                         float* head0, float* head1, bool* equal)
{
  *offset = g_offset;
  *length = g_length;
  *channels = g_channels;
  std::memcpy(head0, g_head[0], sizeof g_head[0]);
  std::memcpy(head1, g_head[1], sizeof g_head[1]);
  *equal = g_channelsEqual;
}

} // extern "C"
