#pragma once

// The undo history of a podcast. Its edits (a page of the form written
// back, an episode added, moved or pasted) are told to it after they are
// done: it keeps the podcast as it stood at the last step and records that
// state when the podcast now differs from it, so undo puts the whole
// podcast back as it was. Consecutive edits of one kind and item (the
// keystrokes of one field) can fold into one step.

#include "foundation/core/TUndoable.h"
#include "model/podcast/TPodcast.h"

#include <functional>

class TPodcastHistory : public TUndoable
{
public:
  // restore puts a recorded state back into the podcast and tells its views.
  TPodcastHistory(const TPodcast& podcast, std::function<void(const TPodcast&)> restore);
  ~TPodcastHistory() override;

  // The podcast as it stands is the state the next step starts from.
  void ResetReference();
  // Records the change since the last step as one step called name; none
  // when nothing changed. A mergeKey other than 0 folds the change into the
  // step before when that one was recorded with the same key and is still
  // the last.
  void RecordEdit(const QString& name, qint64 mergeKey = 0);

protected:
  std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento& memento, bool redo) override;

private:
  const TPodcast& m_podcast;
  std::function<void(const TPodcast&)> m_restore;
  TPodcast m_reference;
  qint64 m_lastKey = 0;
  const TUndoMemento* m_lastStep = nullptr;
};
