#pragma once

// Scalar types that travel through the whole audio code: frame positions,
// the user-action flag of cursor and selection signals, and frame ranges.

#include <QMetaType>
#include <QtGlobal>

// A signed 64-bit sample-frame position or count.
using frame_t = qint64;

// True when a cursor or selection change comes from the user.
using BUserAction = bool;

// A pair of frames, the last one included; empty when last < first.
struct TFrameRange
{
  frame_t first = 0;
  frame_t last = -1;

  TFrameRange() = default;
  TFrameRange(frame_t f, frame_t l) : first(f), last(l) {}

  bool IsEmpty() const { return last < first; }
  frame_t Length() const { return IsEmpty() ? 0 : last - first + 1; }
  bool Contains(frame_t position) const { return position >= first && position <= last; }
  bool operator==(const TFrameRange&) const = default;
};

// Registers "frame_t" and "BUserAction" as meta type names so that they can be
// used in queued signal connections. Safe to call more than once and from
// any thread; the application calls it at start-up.
void RegisterAudioCoreMetaTypes();
