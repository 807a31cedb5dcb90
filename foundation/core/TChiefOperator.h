#pragma once

#include "foundation/core/TOperation.h"

#include <QString>

#include <memory>
#include <vector>

// The undo history of operations of one owner (a montage, a view). It owns
// every operation submitted to it. Operations before the current position are
// done and can be undone; those after it were undone and can be redone until
// a new submission drops them.
//
// Submit modes: 0 executes the operation and records it; 1 records one whose
// work is already done. Either way the operation is then offered the directly
// preceding one of the same template and keys for merging.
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
  // go first. The file name is accepted for the callers' sake: the history is
  // kept in memory.
  explicit TChiefOperator(const QString& name = QString(), const QString& fileName = QString(),
                          int maxOperations = -1, int maxMemoryMiB = 0);
  virtual ~TChiefOperator();
  TChiefOperator(const TChiefOperator&) = delete;
  TChiefOperator& operator=(const TChiefOperator&) = delete;

  const QString& GetChiefOperatorName() const { return m_name; }

  // Takes ownership. Mode 0 runs Execute(notify): an exception or false drops
  // the operation and is passed on. Answers whether it was recorded (merged
  // counts as recorded). The remaining arguments are accepted for the callers'
  // sake.
  bool SubmitOperation(TOperation* operation, int mode = 0, int notify = 1, bool flag = true,
                       void* progress = nullptr);

  // Undo or redo up to count steps; false when there was none.
  bool UndoOperation(int count = 1, void* progress = nullptr);
  bool RedoOperation(int count = 1, void* progress = nullptr);

  // The step that undo would take back, or null.
  TOperation* FirstUndoableOperation() const;
  TOperation* FirstRedoableOperation() const;
  // The id of the most recent done step that is not trivial; 0 when none.
  qint64 FindLastNonTrivialUndoableOperationId() const;
  int GetNumUndoableOperations() const { return static_cast<int>(m_current); }
  int GetNumRedoableOperations() const { return static_cast<int>(m_history.size() - m_current); }
  // True while the history runs an operation (submit, undo, redo).
  bool IsBusy() const { return m_busy > 0; }

  // all: forget the whole history; else drop only what lies beyond the limits.
  void CleanupHistory(bool all);

  // With grouping off, every submission stays a step of its own: none is
  // merged with the one before it. On by default.
  void SetGrouping(bool grouping) { m_grouping = grouping; }
  bool IsGrouping() const { return m_grouping; }

  void StartMacroRecording(const TOperation::TTemplate& macroTemplate, bool flag = true);
  // Closes one level; the outermost records the macro as one step (when it
  // holds any) or, when valid is false at any level, cancels it. Answers
  // whether a step was recorded.
  bool ValidateMacroRecording(bool valid = true, bool notify = true, bool flag = false);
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
  const int m_maxOperations;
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
