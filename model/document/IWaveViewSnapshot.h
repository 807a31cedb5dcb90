#pragma once
// The saved state of an audio-file view (zoom, scroll, cursor, selection) as
// undo steps and the memento of a closed file keep it; only the views know
// what is inside.

#include <memory>

class TTaggedInputStream;
class TTaggedOutputStream;

class IWaveViewSnapshot
{
public:
  virtual ~IWaveViewSnapshot() = default;
  virtual std::unique_ptr<IWaveViewSnapshot> Clone() const = 0;
  // The snapshot in the sub-section (section, index) of the stream's
  // current one, as a memento keeps it; nothing by default. Reading answers
  // whether the section existed.
  virtual void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  virtual bool RestoreState(TTaggedInputStream& stream, const char* section, int index);
};
