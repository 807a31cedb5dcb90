#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

// One saved state in the undo lists of a TUndoable: what an edit replaced, so
// that undo can put it back. The subclass holds the state; the base carries
// the step's display name, the time it was made, an operation id and two
// options.
class TUndoMemento
{
public:
  // quiet: the step is recorded without being reported to the user.
  // undoable: the memento can be restored (a marker step may not be).
  // Made now.
  TUndoMemento(const QString& name, int operationId, bool quiet, bool undoable);
  // Made at the time of day given (an operation that ran for a while gives
  // its start).
  TUndoMemento(const QString& name, const QTime& time, int operationId, bool quiet, bool undoable);
  virtual ~TUndoMemento();
  TUndoMemento(const TUndoMemento&) = delete;
  TUndoMemento& operator=(const TUndoMemento&) = delete;

  // Whether the two mementos hold the same state; a step whose before- and
  // after-state are equal is not kept.
  virtual bool IsEqual(const TUndoMemento& other) const = 0;
  // Bytes of memory the memento holds.
  virtual qint64 GetMemorySize() const { return 0; }
  virtual int GetNumUndoFiles() const { return 0; }
  virtual qint64 GetDiskSpace() const { return 0; }

  const QString& GetName() const { return m_name; }
  // The local time of day the memento was made.
  QTime GetTime() const;
  int GetOperationId() const { return m_operationId; }
  bool IsQuiet() const { return m_quiet; }
  bool IsUndoable() const { return m_undoable; }

private:
  friend class TUndoable;

  QString m_name;
  // Milliseconds since the epoch, unless the time was given: every edit
  // makes mementos, and the local time is worked out only when it is asked
  // for, since that reads the time zone each time.
  qint64 m_madeAt;
  QTime m_time;
  int m_operationId;
  bool m_quiet;
  bool m_undoable;
  // Serial numbers of the owner's states before and after this step.
  qint64 m_stateBefore = 0;
  qint64 m_stateAfter = 0;
};
