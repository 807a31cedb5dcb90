#include "engine/cd/freedb/CddbDiscId.h"

namespace Cddb {

namespace {

// The last frame a disc of 99 minutes can have; keeps the sums in range.
constexpr int32_t kMaxFrame = 100 * 60 * kFramesPerSecond;

int DigitSum(int value)
{
  int sum = 0;
  for (; value > 0; value /= 10)
    sum += value % 10;
  return sum;
}

int Seconds(int32_t sector)
{
  return (sector + kPregapFrames) / kFramesPerSecond;
}

} // namespace

bool TTableOfContents::IsValid() const
{
  if (trackStarts.isEmpty() || trackStarts.size() > kMaxTracks || trackStarts.first() < 0)
    return false;
  for (int i = 1; i < trackStarts.size(); ++i) {
    if (trackStarts[i] <= trackStarts[i - 1])
      return false;
  }
  return leadOut > trackStarts.last() && leadOut <= kMaxFrame;
}

uint32_t DiscId(const TTableOfContents& toc)
{
  if (!toc.IsValid())
    return 0;
  int sum = 0;
  for (int32_t start : toc.trackStarts)
    sum += DigitSum(Seconds(start));
  const uint32_t length = uint32_t(Seconds(toc.leadOut) - Seconds(toc.trackStarts.first()));
  return uint32_t(sum % 255) << 24 | length << 8 | uint32_t(toc.trackStarts.size());
}

DiscIdentity IdentityFromToc(const TTableOfContents& toc)
{
  DiscIdentity identity{};
  const uint32_t id = DiscId(toc);
  if (id == 0)
    return identity;
  const int count = int(toc.trackStarts.size());
  identity[0] = int32_t(id);
  identity[1] = count;
  for (int i = 0; i < count; ++i)
    identity[size_t(i) + 2] = toc.trackStarts[i] + kPregapFrames;
  identity[size_t(count) + 2] = Seconds(toc.leadOut);
  return identity;
}

} // namespace Cddb
