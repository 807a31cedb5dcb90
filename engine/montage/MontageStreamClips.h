#pragma once

// Which clips of a montage a stream plays and how far it reaches: the
// stream marks on the clips, the end of the audible clips with their
// plug-in tails, and the channels a clip reads of its file.

#include "model/audio/AudioTypes.h"

class TClip;
class TMontage;

// What MarkClipsForStreaming marks.
struct TClipMarking
{
  TFrameRange range{0, -1};          // clips overlapping it (all clips with allClips)
  const TClip* singleClip = nullptr; // this clip alone
  int track = -1;                    // only clips of this track; -1 all
  bool allClips = false;
  bool selectedOnly = false;
};

// Clears every stream mark, then marks the clips the marking asks for.
// Answers how many were marked. Under the montage lock.
int MarkClipsForStreaming(TMontage& montage, const TClipMarking& marking);

// One past the largest end, plug-in latency and tails included (unless
// withTails is off), of the clips that are heard (not muted, not on a
// muted track). Under the lock.
frame_t GetEndWithTails(const TMontage& montage, bool withTails = true);

// The channels a stream of the montage mixes and delivers: two for a mono
// or stereo montage, else the montage's own.
int GetProcessingChannelCount(const TMontage& montage);

// The clip's latency and tail through its own chain, in frames.
int ClipChainTail(const TClip& clip);

// The channels of its file the clip plays: its own mask, or the first two
// channels when it has none.
quint64 ClipChannelMask(const TClip& clip);

class TPluginSlot;

// Switches off the plug-ins of the marked clips', the audio tracks' and
// the output's chains (a stream has ended or a rendering takes them over).
// Under the montage lock.
void SwitchOffAllPlugins(TMontage& montage);
// Closes the plug-in editors of every clip, track and the output but the
// slot to keep (null: none), which is brought forward. Main thread.
void CloseAllPluginWindows(TMontage& montage, const TPluginSlot* keep);
