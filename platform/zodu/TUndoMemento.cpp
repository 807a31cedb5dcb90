/*
 * Keeps the values given at construction exactly as passed, without checking them.
 */
#include "platform/zodu/TUndoMemento.h"

TUndoMemento::TUndoMemento(const QString& name, const QTime& time, int operationId, bool quiet, bool undoable)
    : m_name(name), m_time(time), m_operationId(operationId), m_quiet(quiet), m_undoable(undoable)
{
}

TUndoMemento::~TUndoMemento() = default;
