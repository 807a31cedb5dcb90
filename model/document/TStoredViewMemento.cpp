/*
 * Copies a stream section into a tagged stream of its own, held as bytes, and later opens those
 * bytes so that another memento can restore itself from them.
 */
#include "model/document/TStoredViewMemento.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

const char kHeader[] = "ViewMemento";

} // namespace

bool TStoredViewMemento::RestoreState(const TTaggedInputStream& stream)
{
  TTaggedOutputStream kept(TTaggedStream::kBinaryMode, QString::fromLatin1(kHeader));
  kept.CopySection(stream.GetCurrentSection());
  m_stored = kept.GetAsByteArray();
  return true;
}

bool TStoredViewMemento::ReadInto(TViewMemento& target) const
{
  if (m_stored.isEmpty())
    return false;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, m_stored);
  TTaggedInputStream::TSectionToken root = stream.GetCurrentSection();
  if (!stream.IsValid() || !root || root->Children().empty())
    return false;
  // CopySection put the section under the root, so the target reads the root's first child.
  stream.RestoreSection(root->Children().front());
  return target.RestoreState(stream);
}
