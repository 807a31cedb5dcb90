/*
 * Swaps a block's bytes for a fresh copy held in host memory.
 */
#include "model/formats/HostBytes.h"

#include <cstring>

bool SetHostBytes(FIO_TBytes& block, const QByteArray& bytes, const FIO_THostInfo& host)
{
  void* data = nullptr;
  if (!bytes.isEmpty()) {
    data = host.allocate(int32_t(bytes.size() + 1), 0);
    if (!data)
      return false;
    std::memcpy(data, bytes.constData(), size_t(bytes.size()) + 1);
  }
  // The old bytes go only once the copy exists, so a failed allocation loses nothing.
  host.release(block.data);
  block.data = data;
  // The size leaves out the closing zero: 3 bytes occupy 4 but report 3.
  block.size = int32_t(bytes.size());
  return true;
}
