/*
 * Stores a parameter's address as a tagged section and reads it back under the same three tags.
 */
#include "engine/remote/TParameterAddress.h"

#include "foundation/core/TTaggedSectionScope.h"

void TParameterAddress::WriteState(TTaggedOutputStream& stream, const char* tag, int sectionIndex) const
{
  TTaggedSectionScope section(stream, tag, sectionIndex);
  stream.SetValue(context, "Ctx");
  stream.SetValue(name, "Nam");
  stream.SetValue(index, "Idx");
}

bool TParameterAddress::RestoreState(TTaggedInputStream& stream, const char* tag, int sectionIndex)
{
  TTaggedSectionScope section(stream, tag, sectionIndex);
  if (!section.Exists())
    return false;
  // Nothing is assigned before the name is known to be there, so a failed restore leaves the
  // address as it was.
  const QString readName = stream.GetValue(QString(), "Nam");
  if (readName.isEmpty())
    return false;
  context = stream.GetValue(QString(), "Ctx");
  name = readName;
  index = stream.GetValue(0, "Idx");
  return true;
}
