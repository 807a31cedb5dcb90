/*
 * Runs operations and keeps them in one vector, where m_current splits the done steps from the
 * undone ones. A submission is checked, executed and recorded; recording drops the undone steps,
 * tries to merge with the step before and then applies the limits. While a macro is open,
 * submissions gather in m_macro instead and reach the history as one step when the outermost level
 * closes. Steps leave the history through Discard, which puts the subclass hooks around their
 * deletion.
 */
#include "foundation/core/TChiefOperator.h"

#include "foundation/core/ThreadLog.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <numeric>

// The step that a macro records: its operations, done in order and undone in
// reverse.
class TChiefOperator::TMacroOperation : public TOperation
{
public:
  TMacroOperation(const TTemplate& macroTemplate, TChiefOperator* chief) : TOperation(macroTemplate, chief) {}

  bool Execute(int notify) override
  {
    for (std::unique_ptr<TOperation>& operation : m_operations) {
      // The steps already ran one by one when they were submitted, so running the macro means
      // replaying them with Redo, not Execute.
      operation->Redo(notify);
      operation->m_state = kDone;
    }
    return true;
  }
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override
  {
    for (auto it = m_operations.rbegin(); it != m_operations.rend(); ++it) {
      (*it)->Undo(notify);
      (*it)->m_state = kUndone;
    }
  }
  bool IsTrivial() const override
  {
    return std::all_of(m_operations.begin(), m_operations.end(),
                       [](const std::unique_ptr<TOperation>& operation) { return operation->IsTrivial(); });
  }
  qint64 GetMemorySize() const override
  {
    return std::accumulate(m_operations.begin(), m_operations.end(), qint64(0),
                           [](qint64 sum, const std::unique_ptr<TOperation>& operation) {
                             return sum + operation->GetMemorySize();
                           });
  }

  std::vector<std::unique_ptr<TOperation>> m_operations;
};

namespace {

// Counts a running operation for IsBusy on every exit path.
struct TBusyScope
{
  int& m_busy;
  explicit TBusyScope(int& busy) : m_busy(busy) { ++m_busy; }
  ~TBusyScope() { --m_busy; }
};

bool MayMerge(const TOperation& operation, const TOperation& previous)
{
  // Templates are compared by address, so two equal template objects do not merge. An undone step
  // is not merged into, because its effect is no longer in the data.
  return &operation.GetTemplate() == &previous.GetTemplate() && operation.GetKey() == previous.GetKey() &&
         operation.GetSecondKey() == previous.GetSecondKey() && previous.GetState() == TOperation::kDone;
}

} // namespace

TChiefOperator::TChiefOperator(const QString& name, int maxOperations, int maxMemoryMiB)
    : m_name(name), m_maxOperations(maxOperations),
      m_maxMemoryBytes(maxMemoryMiB > 0 ? qint64(maxMemoryMiB) * 1024 * 1024 : 0)
{
}

// Defined here because the header only declares TMacroOperation, and deleting m_macro needs the
// complete type.
TChiefOperator::~TChiefOperator() = default;

TSubmitResult TChiefOperator::SubmitOperation(std::unique_ptr<TOperation> operation, int notify)
{
  if (!operation)
    return ESubmitted::kNothingToChange;
  if (TStatus allowed = operation->CheckAllowed(); !allowed)
    return std::move(allowed).Error();
  const QString what = QCoreApplication::translate("TChiefOperator", "\"%1\" could not be done.")
                           .arg(operation->GetShortDescription());
  // A throw from Execute becomes an error result headed by this text, and the function leaves
  // before anything is recorded.
  TResult<bool> changed = ResultOf(what, [&] {
    TBusyScope busy(m_busy);
    return operation->Execute(notify);
  });
  if (!changed)
    return std::move(changed).Error();
  if (!changed.Value())
    return ESubmitted::kNothingToChange;
  RecordOperation(std::move(operation));
  return ESubmitted::kDone;
}

void TChiefOperator::RecordOperation(std::unique_ptr<TOperation> operation)
{
  if (!operation)
    return;
  operation->m_state = TOperation::kDone;
  Record(std::move(operation));
}

void TChiefOperator::Record(std::unique_ptr<TOperation> operation)
{
  // Numbered before any merge, so a merged step carries the id of the newer operation.
  operation->m_id = m_nextId++;
  // Kept aside because the operation has been moved into the history by the time the hook needs
  // its id.
  const qint64 id = operation->m_id;

  // Inside a macro, steps merge only with each other. The redo steps, the limits and
  // OnOperationDone wait for the finished macro, so a cancelled one leaves the redo steps in
  // place.
  if (m_macro) {
    std::vector<std::unique_ptr<TOperation>>& steps = m_macro->m_operations;
    if (m_grouping && !steps.empty() && MayMerge(*operation, *steps.back()) &&
        operation->MergeWithPreviousOperation(steps.back().get()))
      steps.pop_back();
    steps.push_back(std::move(operation));
    return;
  }

  // Must come before the merge: afterwards the step at m_current - 1 is also the last element,
  // which pop_back below relies on.
  DropRedoSteps();
  // The new operation takes over the previous one and replaces it. With five done steps a merge
  // goes to four and back to five, so the count stays the same.
  if (m_grouping && m_current > 0 && MayMerge(*operation, *m_history[m_current - 1]) &&
      operation->MergeWithPreviousOperation(m_history[m_current - 1].get())) {
    std::vector<std::unique_ptr<TOperation>> merged;
    merged.push_back(std::move(m_history[m_current - 1]));
    m_history.pop_back();
    --m_current;
    Discard(merged);
  }
  m_history.push_back(std::move(operation));
  ++m_current;
  EnforceLimits();
  OnOperationDone(id);
}

bool TChiefOperator::UndoOperation(int count)
{
  if (m_macro)
    return false; // the macro's steps are not in the history yet
  int undone = 0;
  while (undone < count && CanUndo()) {
    // The position moves only after Undo has returned, so a step whose undo throws still counts as
    // done. Asking for three steps when two can be undone takes back two and answers true. A step
    // that is not undoable ends the loop and so shields the older ones.
    TOperation& operation = *m_history[m_current - 1];
    {
      TBusyScope busy(m_busy);
      operation.Undo(1);
    }
    operation.m_state = TOperation::kUndone;
    --m_current;
    ++undone;
  }
  if (undone)
    OnHistoryMoved();
  return undone > 0;
}

bool TChiefOperator::RedoOperation(int count)
{
  if (m_macro)
    return false;
  int redone = 0;
  while (redone < count && CanRedo()) {
    // The mirror of undo: the step to redo lies at m_current itself, not one before it.
    TOperation& operation = *m_history[m_current];
    {
      TBusyScope busy(m_busy);
      operation.Redo(1);
    }
    operation.m_state = TOperation::kDone;
    ++m_current;
    ++redone;
  }
  if (redone)
    OnHistoryMoved();
  return redone > 0;
}

TOperation* TChiefOperator::FirstUndoableOperation() const
{
  return m_current > 0 ? m_history[m_current - 1].get() : nullptr;
}

TOperation* TChiefOperator::FirstRedoableOperation() const
{
  return m_current < m_history.size() ? m_history[m_current].get() : nullptr;
}

qint64 TChiefOperator::FindLastNonTrivialUndoableOperationId() const
{
  // Looks at done steps only, newest first. Ids start at 1, so 0 cannot be mistaken for a step.
  for (size_t i = m_current; i > 0; --i)
    if (!m_history[i - 1]->IsTrivial())
      return m_history[i - 1]->GetId();
  return 0;
}

void TChiefOperator::ForEachOperation(const std::function<void(const TOperation&)>& visit) const
{
  for (const std::unique_ptr<TOperation>& operation : m_history)
    visit(*operation);
}

void TChiefOperator::SetMaxOperations(int maxOperations)
{
  m_maxOperations = maxOperations;
  EnforceLimits();
}

void TChiefOperator::CleanupHistory(bool all)
{
  if (all) {
    Discard(m_history);
    m_current = 0;
  } else {
    EnforceLimits();
  }
  OnHistoryMoved();
}

void TChiefOperator::StartMacroRecording(const TOperation::TTemplate& macroTemplate)
{
  // Only the outermost call creates the macro and gives it its template; nested calls just count
  // the depth.
  if (m_macroDepth++ == 0) {
    m_macro = std::make_unique<TMacroOperation>(macroTemplate, this);
    m_macroCancelled = false;
  }
}

bool TChiefOperator::ValidateMacroRecording(bool valid)
{
  if (m_macroDepth == 0)
    return false;
  // The flag stays set until the outermost level closes: start, start, validate(false),
  // validate(true) cancels the whole macro.
  if (!valid)
    m_macroCancelled = true;
  if (--m_macroDepth > 0)
    return false;

  // m_macro must be empty before Record is called, or Record would take the macro for one of its
  // own steps instead of putting it into the history.
  std::unique_ptr<TMacroOperation> macro = std::move(m_macro);
  if (m_macroCancelled) {
    // Take back what the macro's steps did, last first; one failing undo must
    // not keep the others from being taken back.
    std::vector<std::unique_ptr<TOperation>>& steps = macro->m_operations;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
      try {
        TBusyScope busy(m_busy);
        (*it)->Undo(1);
      } catch (const std::exception& e) {
        qCWarning(lcZoduThreads) << "undoing a step of a cancelled macro failed:" << e.what();
      }
    }
    Discard(steps);
    return false;
  }
  if (macro->m_operations.empty())
    return false;
  macro->m_state = TOperation::kDone;
  Record(std::move(macro));
  return true;
}

void TChiefOperator::DropRedoSteps()
{
  if (m_current >= m_history.size())
    return;
  std::vector<std::unique_ptr<TOperation>> redoSteps;
  for (size_t i = m_current; i < m_history.size(); ++i)
    redoSteps.push_back(std::move(m_history[i]));
  m_history.resize(m_current);
  Discard(redoSteps);
}

void TChiefOperator::EnforceLimits()
{
  // Counts how many of the oldest done steps have to go: 12 done steps with a limit of 10 give 2.
  // Steps waiting for redo are not dropped here, though their memory is part of the total below.
  size_t drop = 0;
  if (m_maxOperations > 0 && m_current > size_t(m_maxOperations))
    drop = m_current - size_t(m_maxOperations);
  if (m_maxMemoryBytes > 0) {
    qint64 total = 0;
    for (const std::unique_ptr<TOperation>& operation : m_history)
      total += operation->GetMemorySize();
    // The steps already dropped by number no longer hold memory, so they leave the total before
    // the memory limit is checked.
    for (size_t i = 0; i < drop; ++i)
      total -= m_history[i]->GetMemorySize();
    // The newest step stays even when it alone is over the limit.
    while (total > m_maxMemoryBytes && drop + 1 < m_current)
      total -= m_history[drop++]->GetMemorySize();
  }
  if (!drop)
    return;
  std::vector<std::unique_ptr<TOperation>> oldest;
  for (size_t i = 0; i < drop; ++i)
    oldest.push_back(std::move(m_history[i]));
  m_history.erase(m_history.begin(), m_history.begin() + drop);
  // The remaining steps moved down by drop places, and the position follows them.
  m_current -= drop;
  Discard(oldest);
}

void TChiefOperator::Discard(std::vector<std::unique_ptr<TOperation>>& operations)
{
  if (operations.empty())
    return;
  BeginHistoryDiscard();
  operations.clear();
  EndHistoryDiscard();
}

void TChiefOperator::OnOperationDone(qint64) {}
void TChiefOperator::OnHistoryMoved() {}
void TChiefOperator::BeginHistoryDiscard() {}
void TChiefOperator::EndHistoryDiscard() {}
