// The restoration bundle's entry points: its list of methods, and the
// repair of one selection of every channel by the method asked for.
#include "engine/restorer/TRestorationMethodInfo.h"
#include "engine/restorer/library/RestorationMethods.h"

#include <algorithm>

namespace {

// Context lengths are in milliseconds. A nonzero order is the number of neighbouring samples each
// predicted sample is computed from.
struct TMethod
{
  int id;
  const char* name;
  const char* description;
  int beforeMs, afterMs;
  int order; // 0: linear interpolation
};

// The position in this table is the method number that process takes, while the id is what callers
// look up: id 17 sits at index 2.
const TMethod kMethods[] = {
    {0, "Linear Interpolation", "Draw a straight line between the first and last selected samples.", 0, 0, 0},
    {16, "Optimal for Small Clicks - 1 ms", "Optimal redraw for clicks smaller than 1 ms.", 10, 10, 24},
    {17, "Optimal for Common Clicks - 3 ms", "Optimal redraw for clicks smaller than 3 ms.", 30, 30, 48},
};
constexpr int kMethodCount = static_cast<int>(sizeof(kMethods) / sizeof(kMethods[0]));

} // namespace

extern "C" {

// Nothing needs setting up, but the entry must exist, as IsUsable asks for all three.
__attribute__((visibility("default"))) void init(uint64_t, TRestorationResultCallback) {}

__attribute__((visibility("default"))) void getMethodDescription(TRestorationMethodInfo* info)
{
  if (!info || info->index < 0 || info->index >= kMethodCount)
    return;
  const TMethod& method = kMethods[info->index];
  info->name = method.name;
  info->description = method.description;
  info->id = method.id;
  info->contextBeforeMs = method.beforeMs;
  info->contextAfterMs = method.afterMs;
}

// Repairs the channels in place and answers 0 on success. When one channel fails, those before it
// stay redrawn, and RepairBuffers restores them.
__attribute__((visibility("default"))) int process(int, float** channels, int channelCount, int sampleRate,
                                                   int offset, int length, int method, int* extendBefore,
                                                   int* extendAfter)
{
  if (!channels || channelCount < 1 || method < 0 || method >= kMethodCount || length < 1 || offset < 0)
    return 1;
  const TMethod& chosen = kMethods[method];
  // Must equal the buffer length the caller allocated. The fixed 100 frames alone cover the 2 * 48
  // + 1 = 97 samples that the highest order needs.
  const int frames = offset + length + chosen.afterMs * sampleRate / 1000 + 100;
  for (int c = 0; c < channelCount; ++c) {
    if (chosen.order == 0) {
      RepairByLinearInterpolation(channels[c], offset, length);
    } else if (!RepairByPrediction(channels[c], frames, offset, length, chosen.order)) {
      return 1;
    }
  }
  // Neither repair touches samples outside the selection, so there is nothing to extend.
  if (extendBefore)
    *extendBefore = 0;
  if (extendAfter)
    *extendAfter = 0;
  return 0;
}

} // extern "C"
