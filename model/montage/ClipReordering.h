#pragma once

#include "model/audio/AudioTypes.h"

#include <vector>

class TClip;
class TMontage;

// A clip and how far it moves.
struct TClipShift
{
  TClip* clip = nullptr;
  frame_t offset = 0;
};

// The moves that take the selected clips, the dragged one and the members
// of their groups, as one block to the place of the target clip (the CD
// window's reordering): onto an earlier target the block starts where the
// target started and the clips from the target up to the block follow it;
// onto a later target the clips the block passes take its place and the
// block follows the last of them. The gap (the montage's "dfm") lies
// between the block and those clips, and the clips behind keep their
// distance to the end of the moved part. Locked and time-locked clips stay
// and are not moved with the block. Empty when nothing moves: a target in
// the block, or a locked dragged clip.
std::vector<TClipShift> ComputeClipReorder(const TMontage& montage, const TClip& dragged, const TClip& target,
                                           frame_t gap);
