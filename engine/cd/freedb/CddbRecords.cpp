#include "engine/cd/freedb/CddbRecords.h"

#include <algorithm>

namespace Cddb {

void DiscInfo::Clear()
{
  discId = 0;
  revision = 0;
  categoryIndex = 0;
  year = 0;
  discLength = 0;
  trackCount = 0;
  artist.clear();
  title.clear();
  category.clear();
}

void DiscInfo::SetFromDiscIdentity(const DiscIdentity& identity)
{
  if (identity[0] == 0)
    return;
  const int count = std::clamp(int(identity[1]), 0, kMaxTracks);
  discId = uint32_t(identity[0]);
  trackCount = count;
  discLength = identity[size_t(count) + 2];
  if (tracks.size() < count)
    tracks.resize(count);
  for (int i = 0; i < count; ++i)
    tracks[i].frameOffset = identity[size_t(i) + 2];
}

} // namespace Cddb
