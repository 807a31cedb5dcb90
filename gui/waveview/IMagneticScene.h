#pragma once

#include "gui/waveview/IMagnetScene.h"

#include <QPoint>

class QObject;

// What a magnetic mouse action needs of its scene beyond the magnets: the
// channels under the pointer, the columns' samples, the snap indicator and
// global coordinates.
class IMagneticScene : public IMagnetScene
{
public:
  // The object whose lifetime the action watches.
  virtual QObject* SceneObject() = 0;
  // ownBand: the position lies within the action's reference range.
  virtual int ChannelMaskAt(QPoint point, bool ownBand) const = 0;
  virtual frame_t ColumnToLastSample(int column) const = 0;
  // The snap indicator line at the column for the channel mask (0 hides it).
  virtual void SetSnapIndicator(int column, int mask) = 0;
  virtual QPoint MapToGlobal(QPoint point) const = 0;
};
