#pragma once

#include <QCursor>
#include <QRect>

#include <optional>

class TMarker;

// What lies under a point of a wave scene: the zones it falls in, the mouse
// cursor they ask for (none when no zone chose one), and the marker under it.
struct TWaveHit
{
  enum EFlag
  {
    kFirstChannel = 0x1,
    kSecondChannel = 0x2,
    kLowerHalf = 0x4,
    kUpperHalf = 0x8,
    kInsideSelection = 0x10,
    kSelectionStartEdge = 0x20,
    kSelectionEndEdge = 0x40,
    kTimeRuler = 0x80,
    kMarkerBar = 0x100,
    kMarkerGlyph = 0x200,
    kMarkerLabel = 0x400,
    kRangeLeftEdge = 0x800,
    kRangeRightEdge = 0x1000,
    kRangeBody = 0x2000,
    kCursorLine = 0x4000,
    kLeftOfScene = 0x8000,
    kRightOfScene = 0x10000,
    kChannelBits = kFirstChannel | kSecondChannel,
    kRangeBits = kRangeLeftEdge | kRangeRightEdge | kRangeBody,
    kEdgeBits = kSelectionStartEdge | kSelectionEndEdge
  };

  int flags = 0;
  std::optional<QCursor> cursor;
  TMarker* marker = nullptr;
  QRect glyph;
};

// The channels a press in these zones edits: the upper half of the first
// band the first channel, the lower half of the second band the second, the
// zone between them both; no band bit gives the first channel.
int ChannelMaskFromHitFlags(int flags);
