/*
 * Changes a text by exchanging it with a held copy, so that one routine, Swap, does, undoes and
 * redoes the change.
 */
#include "foundation/core/TStringOperation.h"

TStringOperation::TStringOperation(const TTemplate& operationTemplate, TChiefOperator* chief,
                                   const QString& newText, qint64 key, qint64 secondKey)
    : TSwapOperation(operationTemplate, chief, key, secondKey), m_held(newText)
{
}

bool TStringOperation::Execute(int notify)
{
  Swap(notify);
  return true;
}

void TStringOperation::Swap(int notify)
{
  const QString current = GetString();
  SetString(m_held);
  m_held = current;
  NotifyChanged(notify);
}

bool TStringOperation::MergeWithPreviousOperation(TOperation* previous)
{
  auto* previousString = dynamic_cast<TStringOperation*>(previous);
  if (!previousString || !(GetFlags() & kMayMerge))
    return false;
  // Typing "a", "ab", "abc" in two steps: the previous operation holds "a", this one "ab". Taking
  // over "a" makes one undo go from "abc" to "a".
  m_held = previousString->m_held;
  return true;
}

QString TStringOperation::GetDetailedDescription() const
{
  const QString current = GetString();
  // The held text is the old one only while the operation is done; after an undo it is the new
  // one.
  const QString before = m_state == kDone ? m_held : current;
  const QString after = m_state == kDone ? current : m_held;
  return GetShortDescription() + QStringLiteral(": \"") + before + QStringLiteral("\" → \"") + after +
         QStringLiteral("\"");
}
