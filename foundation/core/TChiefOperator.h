#pragma once

#include "foundation/core/TOperation.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The undo history of operations of one owner (a document, a view): every
// document kind keeps its undoable steps in one, and the undo and redo
// commands take them back and forth through it. It owns every operation
// submitted to it. Operations before the current position are done and can be
// undone; those after it were undone and can be redone until a new submission
// drops them. A submitted operation is offered the directly preceding one of
// the same template and keys for merging.
//
// A macro (StartMacroRecording … ValidateMacroRecording) gathers the
// submissions in between into one step named by its template. Validating it
// with false, or a nested macro validated with false, cancels it: its steps
// are undone, last first, and dropped.
class TChiefOperator
{
public:
  // The limits: the number of undoable steps kept (0 or less: no limit) and
  // the memory they may hold in MiB (0 or less: no limit); the oldest steps
  // go first.
  explicit TChiefOperator(const QString& name = QString(), int maxOperations = -1, int maxMemoryMiB = 0);
  virtual ~TChiefOperator();
  TChiefOperator(const TChiefOperator&) = delete;
  TChiefOperator& operator=(const TChiefOperator&) = delete;

  const QString& GetChiefOperatorName() const { return m_name; }

  // Runs the operation and records it when it changed something (merged
  // counts as recorded). Refused, with the reason, when the operation's check
  // forbids it or Execute throws; neither that nor "nothing to change"
  // records a step. Notify 0: change the data only, announce nothing.
  [[nodiscard]] TSubmitResult SubmitOperation(std::unique_ptr<TOperation> operation, int notify = 1);
  // Records an operation whose work is done already (a view change taken as
  // it happened), without running it.
  void RecordOperation(std::unique_ptr<TOperation> operation);

  // Undo or redo up to count steps; false when there was none.
  bool UndoOperation(int count = 1);
  bool RedoOperation(int count = 1);
  bool CanUndo() const { return m_current > 0 && m_history[m_current - 1]->IsUndoable(); }
  bool CanRedo() const { return m_current < m_history.size() && m_history[m_current]->IsUndoable(); }

  // The step that undo would take back, or null.
  TOperation* FirstUndoableOperation() const;
  TOperation* FirstRedoableOperation() const;
  // The id of the most recent done step that is not trivial; 0 when none.
  qint64 FindLastNonTrivialUndoableOperationId() const;
  int GetNumUndoableOperations() const { return static_cast<int>(m_current); }
  int GetNumRedoableOperations() const { return static_cast<int>(m_history.size() - m_current); }
  // Every step, oldest first: the done ones, then the undone ones.
  void ForEachOperation(const std::function<void(const TOperation&)>& visit) const;
  // True while the history runs an operation (submit, undo, redo).
  bool IsBusy() const { return m_busy > 0; }

  // all: forget the whole history; else drop only what lies beyond the limits.
  void CleanupHistory(bool all);
  // The number of undoable steps kept from now on (0 or less: no limit).
  void SetMaxOperations(int maxOperations);

  // With grouping off, every submission stays a step of its own: none is
  // merged with the one before it. On by default.
  void SetGrouping(bool grouping) { m_grouping = grouping; }
  bool IsGrouping() const { return m_grouping; }

  void StartMacroRecording(const TOperation::TTemplate& macroTemplate);
  // Closes one level; the outermost records the macro as one step (when it
  // holds any) or, when valid is false at any level, cancels it. Answers
  // whether a step was recorded.
  bool ValidateMacroRecording(bool valid = true);
  bool IsRecordingMacro() const { return m_macroDepth > 0; }

protected:
  // After a step was recorded or merged, with its id.
  virtual void OnOperationDone(qint64 operationId);
  // After undo, redo or a cleanup moved the history.
  virtual void OnHistoryMoved();
  // Around the deletion of steps the history drops.
  virtual void BeginHistoryDiscard();
  virtual void EndHistoryDiscard();

private:
  class TMacroOperation;

  // Records a done operation at the current position (or into the macro).
  void Record(std::unique_ptr<TOperation> operation);
  void DropRedoSteps();
  void EnforceLimits();
  void Discard(std::vector<std::unique_ptr<TOperation>>& operations);

  const QString m_name;
  int m_maxOperations;
  const qint64 m_maxMemoryBytes;
  std::vector<std::unique_ptr<TOperation>> m_history;
  size_t m_current = 0;
  qint64 m_nextId = 1;
  int m_busy = 0;
  int m_macroDepth = 0;
  bool m_macroCancelled = false;
  bool m_grouping = true;
  std::unique_ptr<TMacroOperation> m_macro;
};
