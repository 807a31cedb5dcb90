#include "foundation/core/TUndoable.h"

TUndoable::TUndoable(int maxUndoMementos) : m_maxUndoMementos(maxUndoMementos) {}

TUndoable::~TUndoable() = default;

void TUndoable::SetMaxNumOfUndoMementos(int maxUndoMementos)
{
  m_maxUndoMementos = maxUndoMementos;
  while (m_maxUndoMementos >= 0 && m_undo.size() > size_t(m_maxUndoMementos))
    m_undo.pop_front();
}

void TUndoable::AddToUndoList(TUndoMemento* memento)
{
  if (!memento)
    return;
  memento->m_stateBefore = m_currentState;
  m_currentState = m_nextState++;
  memento->m_stateAfter = m_currentState;
  m_undo.emplace_back(memento);
  m_redo.clear();
  SetMaxNumOfUndoMementos(m_maxUndoMementos);
  if (!m_undo.empty() && m_undo.back().get() == memento)
    OnUndoStepRecorded(memento, memento->IsQuiet());
}

bool TUndoable::AdoptMementoIfDifference(TUndoMemento* before, const TUndoMemento& after)
{
  std::unique_ptr<TUndoMemento> owned(before);
  if (!owned || owned->IsEqual(after))
    return false;
  AddToUndoList(owned.release());
  return true;
}

bool TUndoable::UndoCurrentState()
{
  return Restore(m_undo, m_redo, false);
}

bool TUndoable::RedoLastUndoneState()
{
  return Restore(m_redo, m_undo, true);
}

bool TUndoable::Restore(std::deque<std::unique_ptr<TUndoMemento>>& from,
                        std::deque<std::unique_ptr<TUndoMemento>>& to, bool redo)
{
  if (from.empty() || !from.back()->IsUndoable())
    return false;
  // The memento stays listed until the restore succeeded, so a throwing
  // restore loses no step.
  TUndoMemento& memento = *from.back();
  std::unique_ptr<TUndoMemento> counter = RestoreUndoMemento(memento, redo);
  const qint64 before = memento.m_stateBefore;
  const qint64 after = memento.m_stateAfter;
  from.pop_back();
  m_currentState = redo ? after : before;
  if (counter) {
    counter->m_stateBefore = before;
    counter->m_stateAfter = after;
    to.push_back(std::move(counter));
  }
  OnAfterUndoRedo(redo);
  return true;
}

bool TUndoable::IsUndoEnabledFor(const QString& name) const
{
  return !m_suspended || name != m_suspendedName;
}

void TUndoable::DoNotSaveUndoMementosWithName(const QString& name)
{
  m_suspendedName = name;
  m_suspended = true;
}

void TUndoable::SaveUndoMementosWithAnyName()
{
  m_suspendedName.clear();
  m_suspended = false;
}

void TUndoable::ClearUndoRedoMementos(bool closing, bool* savedStateLost)
{
  m_undo.clear();
  m_redo.clear();
  const bool lost = !closing && !IsAtSavedState();
  // The present state is the only one left; a saved state elsewhere is gone
  // for good, so the owner counts as changed from now on.
  if (!lost)
    m_savedState = m_currentState;
  else
    m_savedState = -1;
  if (savedStateLost)
    *savedStateLost = lost;
}

template <typename TValue, typename TQuery> TValue TUndoable::SumOverMementos(TQuery query) const
{
  TValue sum = 0;
  for (const auto* list : {&m_undo, &m_redo})
    for (const std::unique_ptr<TUndoMemento>& memento : *list)
      sum += (memento.get()->*query)();
  return sum;
}

void TUndoable::ForEachMemento(const std::function<void(const TUndoMemento&)>& visit) const
{
  for (const auto* list : {&m_undo, &m_redo})
    for (const std::unique_ptr<TUndoMemento>& memento : *list)
      visit(*memento);
}

int TUndoable::GetNumInvolvedUndoFiles() const
{
  return SumOverMementos<int>(&TUndoMemento::GetNumUndoFiles);
}

qint64 TUndoable::GetInvolvedUndoMemory() const
{
  return SumOverMementos<qint64>(&TUndoMemento::GetMemorySize);
}

qint64 TUndoable::GetInvolvedUndoDiskSpace() const
{
  return SumOverMementos<qint64>(&TUndoMemento::GetDiskSpace);
}

void TUndoable::OnUndoStepRecorded(TUndoMemento*, bool) {}
void TUndoable::OnAfterUndoRedo(bool) {}
