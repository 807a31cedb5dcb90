#include "foundation/base/filesystem/ChangeEvents.h"

namespace FS::Detail {

namespace {

constexpr std::uint32_t kChangedBits =
    EventFlag::inodeMetadata | EventFlag::modified | EventFlag::extendedAttributes;
// A rename partner carries the rename bit and none of these.
constexpr std::uint32_t kPartnerMask = EventFlag::removed | kChangedBits | EventFlag::renamed;

ChangeKind kindOf(std::uint32_t flags)
{
  if (flags & EventFlag::removed)
    return ChangeKind::removed;
  if (flags & kChangedBits)
    return ChangeKind::modified;
  if (flags & EventFlag::renamed)
    return ChangeKind::renamed;
  if (flags & EventFlag::created)
    return ChangeKind::added;
  return ChangeKind::other;
}

} // namespace

void CollectChanges(const std::vector<RawEvent>& events, const ExistsTest& exists,
                    Structures::ArrayList<Change>& changes)
{
  for (std::size_t i = 0; i < events.size();) {
    const RawEvent& event = events[i];
    std::uint32_t flags = event.flags;
    if ((flags & (EventFlag::created | EventFlag::removed)) && exists(event.path))
      flags &= ~EventFlag::removed;
    ChangeKind kind = kindOf(flags);
    if (kind == ChangeKind::renamed && i + 1 < events.size()) {
      const RawEvent& next = events[i + 1];
      if (next.id == event.id + 1 && (next.flags & kPartnerMask) == EventFlag::renamed) {
        if ((flags & (EventFlag::created | EventFlag::renamed)) == (EventFlag::created | EventFlag::renamed))
          changes.add(Change{ChangeKind::added, next.path, {}});
        else
          changes.add(Change{ChangeKind::renamed, next.path, event.path});
        i += 2;
        continue;
      }
    }
    if (kind == ChangeKind::renamed)
      kind = exists(event.path) ? ChangeKind::added : ChangeKind::removed;
    changes.add(Change{kind, event.path, {}});
    ++i;
  }
}

} // namespace FS::Detail
