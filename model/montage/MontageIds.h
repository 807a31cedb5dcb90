#pragma once

// The four process-wide counters a montage's objects take their ids from.
// Each next id is taken atomically; a reader that meets a stored id raises
// the counter to it, so a new id never repeats one that was read or copied.

enum class EMontageCounter
{
  kClip,    // clip ids ("uid" of a clip)
  kChain,   // effect-chain serials
  kSlot,    // plug-in slot serials
  kUsedFile // used-file ids ("uid" of a used file)
};

int NextMontageId(EMontageCounter counter);
// The counter becomes at least value (the next id is larger).
void RaiseMontageId(EMontageCounter counter, int value);
// The largest group id read so far; raised by every clip read.
int GetLargestClipGroup();
void RaiseClipGroup(int group);
