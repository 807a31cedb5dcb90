/*
 * Runs an edit between two captures of the document's state. Open decides whether the first
 * capture is made, and m_before carries that decision: while it is set, Commit can record a step
 * and the destructor rolls back. When it is null, no step is recorded and nothing is restored.
 * Marker edits that end in Commit without a step are still reported to the document.
 */
#include "model/document/TWaveUndoScope.h"

#include "foundation/core/TResult.h"
#include "model/document/IWaveUndoDocument.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/WaveUndoSupport.h"

#include <QDebug>

TWaveUndoScope::TWaveUndoScope(IWaveUndoDocument& document, quint32 parts, const QString& name,
                               int operationId, bool quiet, bool record, bool mergeWithSame)
    : m_document(document), m_name(name), m_parts(parts), m_operationId(operationId), m_quiet(quiet)
{
  Open(record, mergeWithSame);
}

// m_ownDocument is declared before m_document in the class, so the adapter exists when the
// reference is bound to it. Swapping the two members would read a pointer that is not yet
// constructed.
TWaveUndoScope::TWaveUndoScope(TWave& wave, quint32 parts, const QString& name, int operationId, bool quiet,
                               bool record, bool mergeWithSame)
    : m_ownDocument(std::make_unique<TWaveUndoDocument>(wave)), m_document(*m_ownDocument), m_name(name),
      m_parts(parts), m_operationId(operationId), m_quiet(quiet)
{
  Open(record, mergeWithSame);
}

void TWaveUndoScope::Open(bool record, bool mergeWithSame)
{
  TUndoable& lists = m_document.GetUndoLists();
  const TUndoMemento* last = lists.GetLastUndoMemento();
  if (m_operationId != 0 && mergeWithSame && last && last->GetOperationId() == m_operationId)
    return;
  if (!record || !lists.IsUndoEnabledFor(m_name))
    return;
  m_before = std::make_unique<TWaveUndoMemento>(m_parts, m_name, m_operationId, m_quiet);
  m_document.CaptureUndoState(*m_before, true);
}

void TWaveUndoScope::KeepWithoutStep()
{
  // Makes a later Commit answer false without any notice to the document.
  m_committed = true;
  m_before.reset();
}

TWaveUndoScope::~TWaveUndoScope()
{
  if (!m_before)
    return;
  // The edit failed or returned early: back to the state it started from.
  // No view snapshot is applied and no notice sent; the edit reports itself.
  if (TStatus restored = ResultOf(QString(), [this] { m_document.RestoreUndoState(*m_before, false); });
      !restored)
    qWarning() << "Could not roll back" << m_name << ":" << restored.Error().text;
}

bool TWaveUndoScope::Commit()
{
  if (m_committed)
    return false;
  m_committed = true;
  const bool markers = (m_parts & TWaveUndoMemento::kMarkerPart) != 0;
  if (!m_before) {
    if (markers)
      m_document.OnMarkerEditWithoutStep();
    return false;
  }
  // Read now, because m_before is handed to the undo lists below.
  const frame_t lengthBefore = m_before->Audio().length;
  TWaveUndoMemento after(m_parts, m_name, m_operationId, m_quiet);
  // m_before is still held here, so an exception from this capture lets the destructor roll the
  // edit back although m_committed is already set.
  m_document.CaptureEditResult(*m_before, after);
  const bool recorded =
      WasDone(m_document.GetUndoLists().AdoptMementoIfDifference(std::move(m_before), after));
  if (recorded)
    m_document.OnEditStepRecorded(m_parts, after.Audio().length != lengthBefore);
  else if (markers)
    m_document.OnMarkerEditWithoutStep();
  return recorded;
}
