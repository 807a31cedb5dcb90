#pragma once

#include "framework/appkit/TViewMemento.h"

#include <QByteArray>

// The view's part of a memento read from a file. Only the view knows what
// is inside, so the section is kept as it was stored until the view reads
// it into a memento of its own kind (ReadInto). It is not written again:
// a document grabs a new memento from its views when it is closed.
class TStoredViewMemento : public TViewMemento
{
public:
  // Keeps the stream's current section.
  bool RestoreState(const TTaggedInputStream& stream) override;
  // Reads the kept section into the target; false, and the target as it
  // was, when nothing is kept or the target does not read it.
  bool ReadInto(TViewMemento& target) const;

private:
  QByteArray m_stored;
};
