#pragma once

#include "model/audio/AudioTypes.h"

// What the magnet array reads of its scene: the visible samples, the
// channel area, the column conversions and the document's cursor and
// selection.
class IMagnetScene
{
public:
  virtual ~IMagnetScene() = default;

  virtual frame_t FirstVisibleSample() const = 0;
  virtual frame_t LastVisibleSample() const = 0;
  virtual int ChannelAreaTop() const = 0;
  virtual int ChannelAreaBottom() const = 0;
  virtual int SampleToColumn(frame_t pos) const = 0; // unclamped
  virtual int SampleToLastColumn(frame_t pos) const = 0;
  virtual frame_t ColumnToSample(int column) const = 0;

  virtual frame_t GetLength() const = 0;
  virtual frame_t GetCursor() const = 0;
  // [first, last]; last < first without a selection.
  virtual frame_t GetSelectionStart() const = 0;
  virtual frame_t GetSelectionEnd() const = 0;
  virtual bool IsChannelInSelection(int channel) const = 0;
};
