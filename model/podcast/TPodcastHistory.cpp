/*
 * Undo steps here are copies of the whole podcast. RecordEdit runs after an edit and stores
 * m_reference, the state before it, then moves m_reference up to the present state.
 * RestoreUndoMemento gives a stored state to m_restore and returns the state it replaced, for the
 * way back.
 */
#include "model/podcast/TPodcastHistory.h"

namespace {

// The podcast on one side of a step, GUIDs kept.
class TPodcastMemento : public TUndoMemento
{
public:
  TPodcastMemento(const QString& name, const TPodcast& podcast)
      : TUndoMemento(name, 0, false, true), m_podcast(podcast)
  {
  }

  bool IsEqual(const TUndoMemento& other) const override
  {
    const auto* memento = dynamic_cast<const TPodcastMemento*>(&other);
    return memento && SamePodcastData(m_podcast, memento->m_podcast);
  }
  const TPodcast& Podcast() const { return m_podcast; }

private:
  TPodcast m_podcast;
};

} // namespace

TPodcastHistory::TPodcastHistory(const TPodcast& podcast, std::function<void(const TPodcast&)> restore)
    : m_podcast(podcast), m_restore(std::move(restore))
{
}

TPodcastHistory::~TPodcastHistory() = default;

void TPodcastHistory::ResetReference()
{
  m_reference = m_podcast;
  m_lastKey = 0;
  m_lastStep = nullptr;
}

void TPodcastHistory::RecordEdit(const QString& name, qint64 mergeKey)
{
  if (SamePodcastData(m_podcast, m_reference))
    return;
  // Typing "a", "ab", "abc" with one key stores a single state, the podcast before "a". After an
  // undo or another step, folding would hide a state the user can still reach.
  const bool merges = mergeKey != 0 && mergeKey == m_lastKey && m_lastStep &&
                      m_lastStep == GetLastUndoMemento() && !CanRedo();
  if (!merges) {
    AddToUndoList(std::make_unique<TPodcastMemento>(name, m_reference));
    m_lastStep = GetLastUndoMemento();
  }
  m_lastKey = mergeKey;
  m_reference = m_podcast;
}

std::unique_ptr<TUndoMemento> TPodcastHistory::RestoreUndoMemento(TUndoMemento& memento, bool)
{
  auto* state = dynamic_cast<TPodcastMemento*>(&memento);
  if (!state)
    return nullptr;
  // Must be taken before m_restore overwrites the podcast.
  auto counter = std::make_unique<TPodcastMemento>(memento.GetName(), m_podcast);
  m_restore(state->Podcast());
  // Otherwise the next RecordEdit would take the undo itself for an edit.
  ResetReference();
  return counter;
}
