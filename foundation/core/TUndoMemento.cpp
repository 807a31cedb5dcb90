/*
 * Stamps a memento with epoch milliseconds or a given time of day, and answers the local time from
 * whichever was set.
 */
#include "foundation/core/TUndoMemento.h"

#include <QDateTime>

TUndoMemento::TUndoMemento(const QString& name, int operationId, bool quiet, bool undoable)
    : m_name(name), m_madeAt(QDateTime::currentMSecsSinceEpoch()), m_operationId(operationId), m_quiet(quiet),
      m_undoable(undoable)
{
}

TUndoMemento::TUndoMemento(const QString& name, const QTime& time, int operationId, bool quiet, bool undoable)
    : m_name(name), m_madeAt(0), m_time(time), m_operationId(operationId), m_quiet(quiet),
      m_undoable(undoable)
{
}

TUndoMemento::~TUndoMemento() = default;

QTime TUndoMemento::GetTime() const
{
  // A given time wins; one never given is an invalid QTime, while midnight is valid.
  return m_time.isValid() ? m_time : QDateTime::fromMSecsSinceEpoch(m_madeAt).time();
}
