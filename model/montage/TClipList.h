#pragma once

// The montage's owning list of clips, in insertion order. Its reader makes
// each entry as a new clip of the montage being read.

#include "foundation/core/TDoubleList.h"
#include "model/montage/TClip.h"

class TClipList : public TFlexList<TClip>
{
public:
  TClipList();
};
