/*
 * Works out, without moving anything, how far clips must shift when a dragged block changes places
 * with the clips between it and a target. BlockOf gathers the block; ComputeClipReorder then
 * measures the extents of the block and of the passed clips and derives one offset for each of
 * them and one for what lies behind. Tracks play no part: the clips of the whole montage are
 * compared by their times alone.
 */
#include "model/montage/ClipReordering.h"

#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <set>

namespace {

bool IsMovable(const TClip& clip)
{
  return !clip.HasFlag(TClip::kLocked) && !clip.HasFlag(TClip::kTimeLocked);
}

// The dragged clip, the selected ones and every member of their groups.
std::set<const TClip*> BlockOf(const TMontage& montage, const TClip& dragged)
{
  std::set<const TClip*> block{&dragged};
  std::set<int> groups;
  for (const TClip* clip : montage.Clips())
    if (clip == &dragged || (clip->IsSelected() && IsMovable(*clip))) {
      block.insert(clip);
      // Id 0 stands for no group; collecting it would pull every movable ungrouped clip into the
      // block.
      if (clip->GetGroupId() != 0)
        groups.insert(clip->GetGroupId());
    }
  for (const TClip* clip : montage.Clips())
    if (IsMovable(*clip) && groups.count(clip->GetGroupId()))
      block.insert(clip);
  return block;
}

} // namespace

std::vector<TClipShift> ComputeClipReorder(const TMontage& montage, const TClip& dragged, const TClip& target,
                                           frame_t gap)
{
  const std::set<const TClip*> block = BlockOf(montage, dragged);
  if (!IsMovable(dragged) || block.count(&target))
    return {};
  frame_t blockStart = dragged.GetClipStart(), blockEnd = dragged.GetClipEnd();
  for (const TClip* clip : block) {
    blockStart = std::min(blockStart, clip->GetClipStart());
    blockEnd = std::max(blockEnd, clip->GetClipEnd());
  }
  const bool earlier = target.GetClipStart() < blockStart;
  // The clips the block passes: from the target up to the block, or from
  // behind the block's start up to the target.
  const auto passed = [&](const TClip& clip) {
    const frame_t start = clip.GetClipStart();
    return earlier ? start >= target.GetClipStart() && start < blockStart
                   : start > blockStart && start <= target.GetClipStart();
  };
  // The target counts here even when it is locked and will not move itself.
  frame_t passedStart = target.GetClipStart(), passedEnd = target.GetClipEnd();
  for (const TClip* clip : montage.Clips())
    if (!block.count(clip) && IsMovable(*clip) && passed(*clip)) {
      passedStart = std::min(passedStart, clip->GetClipStart());
      passedEnd = std::max(passedEnd, clip->GetClipEnd());
    }
  // Ends are inclusive, hence the + 1. With gap 10, the target at 0 to 99, another clip at 100 to
  // 199 and the block at 200 to 299, the block moves by -200, the passed clips by 299 - 200 + 1 +
  // 10 - 0 = 110, and what lies behind by 309 - 299 = 10.
  frame_t blockOffset = 0, passedOffset = 0, behindOffset = 0;
  if (earlier) {
    blockOffset = passedStart - blockStart;
    passedOffset = blockEnd + blockOffset + 1 + gap - passedStart;
    behindOffset = passedEnd + passedOffset - std::max(blockEnd, passedEnd);
  } else {
    passedOffset = blockStart - passedStart;
    blockOffset = passedEnd + passedOffset + 1 + gap - blockStart;
    behindOffset = blockEnd + blockOffset - std::max(blockEnd, passedEnd);
  }
  const frame_t lastMoved = std::max(blockEnd, passedEnd);
  std::vector<TClipShift> shifts;
  for (TClip* clip : montage.Clips()) {
    frame_t offset = 0;
    if (block.count(clip))
      offset = blockOffset;
    else if (!IsMovable(*clip))
      continue;
    else if (passed(*clip))
      offset = passedOffset;
    else if (clip->GetClipStart() > lastMoved)
      offset = behindOffset;
    if (offset != 0)
      shifts.push_back({clip, offset});
  }
  return shifts;
}
