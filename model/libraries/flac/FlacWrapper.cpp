/*
 * Gathers the FLAC functions into one table that a single exported call hands out or takes back.
 */
#include "model/libraries/flac/FlacWrapper.h"

#include "model/libraries/flac/FlacDecoder.h"
#include "model/libraries/flac/FlacEncoder.h"

namespace {

// The entries must stay in the order of EFlacWrapperSlot, which gives their indexes: slot 4 is
// FlacOpenEncoder.
void* g_table[kFlacSlotCount] = {
    reinterpret_cast<void*>(&FlacReadProperties), reinterpret_cast<void*>(&FlacOpenDecoder),
    reinterpret_cast<void*>(&FlacCloseDecoder),   reinterpret_cast<void*>(&FlacDecodeFrames),
    reinterpret_cast<void*>(&FlacOpenEncoder),    reinterpret_cast<void*>(&FlacCloseEncoder),
    reinterpret_cast<void*>(&FlacEncodeFrames)};

} // namespace

extern "C" __attribute__((visibility("default"))) void InitOrEndFlacWrapper(void*** table)
{
  if (!table)
    return;
  *table = *table ? nullptr : g_table;
}
