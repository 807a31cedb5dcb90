/*
 * Settles the block size by precedence: an explicit size, then streaming or mode 9, then the
 * flags' default with its cap.
 */
#include "model/file/TFileAccessOptions.h"

void TFileAccessOptions::Init(uint32_t newMode, int64_t size, int32_t newLimit, int32_t newCacheMode)
{
  mode = newMode;
  limit = newLimit;
  cacheMode = newCacheMode;
  if (size > 0) {
    blockSize = size;
    return;
  }
  if ((newMode & kStreaming) || newMode == 9) {
    blockSize = 65536;
    return;
  }
  int64_t byDefault = 65536;
  if ((newMode & 0x1) && (newMode & 0x4) && (newMode & (0x10 | 0x20)))
    byDefault = 32768;
  blockSize = byDefault;
  // From 65536, size -20000 gives 32768; -40000 rounds back up to 65536.
  if (size < 0 && byDefault > -size)
    blockSize = (-size + 32767) / 32768 * 32768;
}
