#pragma once

#include "foundation/core/TUndoMemento.h"
#include "model/audio/TEnvelopeSet.h"

// One state of the envelope editor's undo history: a copy of the whole
// envelope list. The copies keep no curve tables (they are rebuilt when the
// state is put back), so a long history costs little.
class TEnvelopeMemento : public TUndoMemento
{
public:
  explicit TEnvelopeMemento(const TEnvelopeSet& envelopes);

  // Same count and pairwise equal envelopes; the selection does not count.
  bool IsEqual(const TUndoMemento& other) const override;
  qint64 GetMemorySize() const override { return 56; }

  const TEnvelopeSet& Envelopes() const { return m_envelopes; }

private:
  TEnvelopeSet m_envelopes;
};
