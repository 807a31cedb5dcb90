#pragma once

#include "model/audio/AudioTypes.h"

#include <QCursor>
#include <QPoint>
#include <QRect>

// What lies under the mouse in the envelope editor's scene.
struct TEnvelopeHit
{
  enum EKind : int
  {
    kNone = 0, // no hit test made (the mouse left the scene)
    kNothing = 1,
    kPoint = 2,
    kSegment = 3,
  };

  int kind = kNone;
  QRect handle; // the point's handle
  QCursor cursor;
  frame_t frame = 0; // counted from the first frame shown
  int point = -1;    // the point, or the first point of the segment
  int envelope = -1;
  QPoint projection; // of the mouse onto the segment
  double value = 0;  // display value, -1 ... 1 over the whole area
  bool upperLane = true;
};
