#pragma once

#include "model/audio/AudioTypes.h"

#include <QRect>

// The magnet list that the ruler and marker painters fill during a paint.
// A painter that finds its kind's bit clear in the filled-kinds mask sets
// it and adds its magnets; one that finds it set adds nothing, so each kind
// is added once per refresh.
class TAbstractMagnetArray
{
public:
  enum EKind
  {
    kTimeTick = 1,
    kMarker = 2,
    kRightSelectionEdge = 4,
    kLeftSelectionEdge = 8,
    kCursor = 16,
    kFileStart = 256,
    kSecondMarker = 512,
    kFileEnd = 2048,
    kDrop = 4096, // the dragged kind of a drop; never a magnet itself
  };

  virtual ~TAbstractMagnetArray() = default;

  virtual void Refresh(int kinds, bool onlyOwner, const void* owner) = 0;
  virtual void Add(int kind, frame_t position, const QRect& rect, const void* owner, int channel) = 0;

  int m_filledKinds = 0;
};
