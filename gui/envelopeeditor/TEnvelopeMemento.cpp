/*
 * Copies an envelope set into an undo state, drops the copy's cached data at once, and compares
 * states by their envelopes.
 */
#include "gui/envelopeeditor/TEnvelopeMemento.h"

TEnvelopeMemento::TEnvelopeMemento(const TEnvelopeSet& envelopes)
    : TUndoMemento(QString(), 0, false, true), m_envelopes(envelopes)
{
  ClearEnvelopeSetCaches(m_envelopes);
}

bool TEnvelopeMemento::IsEqual(const TUndoMemento& other) const
{
  // The cast gives null for a memento of another class, which then counts as different.
  const auto* memento = dynamic_cast<const TEnvelopeMemento*>(&other);
  return memento && EnvelopeSetsEqual(m_envelopes, memento->m_envelopes);
}
