#pragma once

// The address of an effect chain inside a montage: a clip by its id, a track
// by its index, or the output. Found again after edits by that key.

#include "model/montage/TDspUnit.h"

class TMontage;

class TDspUnitLocation
{
public:
  TDspUnitLocation() = default;
  explicit TDspUnitLocation(const TDspUnit* chain) { Set(chain); }
  void Set(const TDspUnit* chain);

  TDspUnit* Find(TMontage& montage) const;
  TDspUnit* Resolve(TMontage* montage) const { return montage ? Find(*montage) : nullptr; }
  bool IsTrackUnit(const TDspUnit* chain, TMontage& montage) const;
  bool IsEmpty() const { return kind < 0; }
  bool operator==(const TDspUnitLocation& other) const { return key == other.key && kind == other.kind; }

  int key = 0;   // clip id, track index, 0 for the output
  int kind = -1; // TDspUnit::EKind; -1 no chain
};
