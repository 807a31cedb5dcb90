#pragma once

#include "foundation/core/TUndoMemento.h"

#include <QString>

#include <climits>
#include <deque>
#include <functional>
#include <memory>

// Undo and redo lists of mementos for a document. An edit saves the state it
// replaces as a memento; undo asks the owner to restore it (the restore hook)
// and keeps the memento of the state that replaced, for redo, and the other
// way round. The owner also learns of every recorded step.
class TUndoable
{
public:
  // At most that many undo steps are kept; the oldest go first.
  explicit TUndoable(int maxUndoMementos = INT_MAX);
  virtual ~TUndoable();
  TUndoable(const TUndoable&) = delete;
  TUndoable& operator=(const TUndoable&) = delete;

  void SetMaxNumOfUndoMementos(int maxUndoMementos);

  // Records a step (taking ownership); the redo list is dropped. Calls the
  // step-recorded hook with the memento's quiet option.
  void AddToUndoList(TUndoMemento* memento);
  // Records the before-memento only when it differs from the after-state.
  // Takes ownership of before in both cases; after stays the caller's.
  bool AdoptMementoIfDifference(TUndoMemento* before, const TUndoMemento& after);

  // Undo or redo one step through the restore hook; false when there is none
  // or the step cannot be restored.
  bool UndoCurrentState();
  bool RedoLastUndoneState();

  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  int GetNumUndoMementos() const { return static_cast<int>(m_undo.size()); }
  int GetNumRedoMementos() const { return static_cast<int>(m_redo.size()); }
  // The most recent step, or null.
  const TUndoMemento* GetLastUndoMemento() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }
  TUndoMemento* GetLastUndoMemento() { return m_undo.empty() ? nullptr : m_undo.back().get(); }
  // The step the next redo restores, or null.
  TUndoMemento* GetNextRedoMemento() { return m_redo.empty() ? nullptr : m_redo.back().get(); }

  // Recording by name: after DoNotSaveUndoMementosWithName(name) steps of that
  // name are no longer recorded (an edit repeated many times records only its
  // first step); SaveUndoMementosWithAnyName ends that.
  bool IsUndoEnabledFor(const QString& name) const;
  void DoNotSaveUndoMementosWithName(const QString& name);
  void SaveUndoMementosWithAnyName();

  // The owner's state was saved: remembered to tell whether it can still be
  // reached.
  void MarkSavedState() { m_savedState = m_currentState; }
  bool IsAtSavedState() const { return m_currentState == m_savedState; }
  // Empties both lists. closing: the owner goes away, so its saved state does
  // not matter; otherwise *savedStateLost tells whether the saved state could
  // only have been reached through the dropped steps.
  void ClearUndoRedoMementos(bool closing, bool* savedStateLost = nullptr);

  // Every memento of both lists, undo list first, oldest first.
  void ForEachMemento(const std::function<void(const TUndoMemento&)>& visit) const;

  virtual int GetNumInvolvedUndoFiles() const;
  virtual qint64 GetInvolvedUndoMemory() const;
  virtual qint64 GetInvolvedUndoDiskSpace() const;
  // A step was recorded since the saved state.
  virtual bool HasMajorModification() const { return !IsAtSavedState(); }

protected:
  // After a step was recorded.
  virtual void OnUndoStepRecorded(TUndoMemento* memento, bool quiet);
  // Puts the memento's state back (redo false: an undo) and answers the
  // memento of the state it replaced, kept for the opposite direction (null
  // when there is none).
  virtual std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento& memento, bool redo) = 0;
  // After an undo or a redo.
  virtual void OnAfterUndoRedo(bool redo);

private:
  // The sum of one query over the mementos of both lists.
  template <typename TValue, typename TQuery> TValue SumOverMementos(TQuery query) const;
  bool Restore(std::deque<std::unique_ptr<TUndoMemento>>& from, std::deque<std::unique_ptr<TUndoMemento>>& to,
               bool redo);

  std::deque<std::unique_ptr<TUndoMemento>> m_undo; // oldest first
  std::deque<std::unique_ptr<TUndoMemento>> m_redo; // oldest first: the next redo is last
  int m_maxUndoMementos;
  QString m_suspendedName;
  bool m_suspended = false;
  qint64 m_currentState = 0;
  qint64 m_savedState = 0;
  qint64 m_nextState = 1;
};
