#pragma once

#include "foundation/base/filesystem/Change.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace FS::Detail {

// Flags of a raw file event; a batch can carry several on one event.
namespace EventFlag {
inline constexpr std::uint32_t created = 0x100;
inline constexpr std::uint32_t removed = 0x200;
inline constexpr std::uint32_t inodeMetadata = 0x400;
inline constexpr std::uint32_t renamed = 0x800;
inline constexpr std::uint32_t modified = 0x1000;
inline constexpr std::uint32_t extendedAttributes = 0x8000;
} // namespace EventFlag

// One event of the file-event source. The two halves of a rename carry
// consecutive ids, the old path first.
struct RawEvent
{
  Zodu::Path path;
  std::uint32_t flags = 0;
  std::uint64_t id = 0;
};

using ExistsTest = std::function<bool(const Zodu::Path&)>;

// Turns raw events into changes, in event order: an item that exists again
// after it was removed counts as added, a rename pair becomes one rename
// (or an addition when the first half also created the item), and a lone
// rename half is an addition or a removal, whichever the item's existence
// tells.
void CollectChanges(const std::vector<RawEvent>& events, const ExistsTest& exists,
                    Structures::ArrayList<Change>& changes);

} // namespace FS::Detail
