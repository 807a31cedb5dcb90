/*
 * Tells CD tracks apart, orders them by start within one source, and duplicates them.
 */
#include "model/cd/TCdTrack.h"

int TCdTrack::Compare(const TCdTrack& other, bool exact) const
{
  if (exact) {
    // Both extra flags stay out, so a clone with its flag cleared still equals the original.
    const bool same = source == other.source && name == other.name && pauseFrames == other.pauseFrames &&
                      pauseSamples == other.pauseSamples && start == other.start && length == other.length &&
                      position == other.position && copyProtected == other.copyProtected &&
                      emphasis == other.emphasis && isrc == other.isrc && comment == other.comment;
    return same ? 0 : -1;
  }
  if (source != other.source)
    return -1;
  // Starts 10 and 4 give 1.
  const qint64 d = start - other.start;
  return d > 0 ? 1 : d == 0 ? 0 : -1;
}

TObject* TCdTrack::Clone() const
{
  auto* copy = new TCdTrack(*this);
  copy->transientFlag = false;
  return copy;
}
