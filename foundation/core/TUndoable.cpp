#include "foundation/core/TUndoable.h"

#include <utility>

namespace {

const TOperation::TTemplate s_mementoStep("TUndoMementoStep", 0, "");

} // namespace

// One step of the history: the memento of the state on the other side of it.
// Taking the step back or forth restores that state and keeps the memento of
// the state it replaced in its place.
class TUndoable::TMementoStep : public TOperation
{
public:
  TMementoStep(TUndoable& owner, std::unique_ptr<TUndoMemento> memento)
      : TOperation(s_mementoStep, &owner), m_owner(owner), m_memento(std::move(memento))
  {
  }

  QString GetShortDescription() const override { return m_memento ? m_memento->GetName() : QString(); }
  bool Execute(int) override { return true; }
  void Redo(int) override { Restore(true); }
  void Undo(int) override { Restore(false); }
  bool IsUndoable() const override { return m_memento && m_memento->IsUndoable(); }
  qint64 GetMemorySize() const override { return m_memento ? m_memento->GetMemorySize() : 0; }

  TUndoMemento* Memento() const { return m_memento.get(); }

private:
  void Restore(bool redo)
  {
    // The memento stays in place until the restore succeeded, so a throwing
    // restore loses no step.
    std::unique_ptr<TUndoMemento> counter = m_owner.RestoreUndoMemento(*m_memento, redo);
    const qint64 before = m_memento->m_stateBefore;
    const qint64 after = m_memento->m_stateAfter;
    m_owner.m_currentState = redo ? after : before;
    if (counter) {
      counter->m_stateBefore = before;
      counter->m_stateAfter = after;
    }
    // Without a counter memento the step cannot be taken the other way.
    m_memento = std::move(counter);
    m_owner.m_restoredRedo = redo;
  }

  TUndoable& m_owner;
  std::unique_ptr<TUndoMemento> m_memento;
};

TUndoable::TUndoable(int maxUndoMementos) : TChiefOperator(QString(), maxUndoMementos) {}

TUndoable::~TUndoable() = default;

void TUndoable::AddToUndoList(std::unique_ptr<TUndoMemento> memento)
{
  if (!memento)
    return;
  memento->m_stateBefore = m_currentState;
  m_currentState = m_nextState++;
  memento->m_stateAfter = m_currentState;
  RecordOperation(std::make_unique<TMementoStep>(*this, std::move(memento)));
}

TSubmitResult TUndoable::AdoptMementoIfDifference(std::unique_ptr<TUndoMemento> before,
                                                  const TUndoMemento& after)
{
  if (!before || before->IsEqual(after))
    return ESubmitted::kNothingToChange;
  AddToUndoList(std::move(before));
  return ESubmitted::kDone;
}

TUndoMemento* TUndoable::MementoOf(const TOperation* operation)
{
  const auto* step = dynamic_cast<const TMementoStep*>(operation);
  return step ? step->Memento() : nullptr;
}

const TUndoMemento* TUndoable::GetLastUndoMemento() const
{
  return MementoOf(FirstUndoableOperation());
}

TUndoMemento* TUndoable::GetLastUndoMemento()
{
  return MementoOf(FirstUndoableOperation());
}

TUndoMemento* TUndoable::GetNextRedoMemento()
{
  return MementoOf(FirstRedoableOperation());
}

void TUndoable::OnOperationDone(qint64)
{
  // A limit that keeps no step drops the new one at once.
  if (TUndoMemento* memento = GetLastUndoMemento())
    OnUndoStepRecorded(memento, memento->IsQuiet());
}

void TUndoable::OnHistoryMoved()
{
  // A cleanup moves the history too, without restoring anything.
  if (const std::optional<bool> redo = std::exchange(m_restoredRedo, std::nullopt))
    OnAfterUndoRedo(*redo);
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
  CleanupHistory(true);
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

void TUndoable::ForEachMemento(const std::function<void(const TUndoMemento&)>& visit) const
{
  ForEachOperation([&](const TOperation& operation) {
    if (const TUndoMemento* memento = MementoOf(&operation))
      visit(*memento);
  });
}

template <typename TValue, typename TQuery> TValue TUndoable::SumOverMementos(TQuery query) const
{
  TValue sum = 0;
  ForEachMemento([&](const TUndoMemento& memento) { sum += (memento.*query)(); });
  return sum;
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
