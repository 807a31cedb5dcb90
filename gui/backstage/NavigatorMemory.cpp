/*
 * Builds navigator child ids and keeps a map of integers in a tagged stream, as a count followed
 * by numbered key and value pairs.
 */
#include "gui/backstage/NavigatorMemory.h"

#include "foundation/core/Rounding.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/backstage/BackstagePages.h"

int NavigatorChildId(int docType, int child)
{
  // A child number must stay within 0 to 255, or it runs into the next type's ids. Bit position 2
  // and child 5 give 256 * 3 + 5 = 773.
  return 256 * (1 + FindHighestBitPosition(quint32(docType))) + child;
}

void WriteNavigatorMemory(TTaggedOutputStream& stream, const char* tag, const TNavigatorMemory& memory)
{
  if (memory.isEmpty())
    return;
  TTaggedSectionScope section(stream, tag);
  stream.SetValue(int(memory.size()), "cnt");
  int i = 0;
  for (auto entry = memory.cbegin(); entry != memory.cend(); ++entry, ++i) {
    stream.SetValue(entry.key(), "key", i);
    stream.SetValue(entry.value().toInt(), "val", i);
  }
}

void ReadNavigatorMemory(TTaggedInputStream& stream, const char* tag, TNavigatorMemory& memory)
{
  memory.clear();
  TTaggedSectionScope section(stream, tag);
  if (!section.Exists())
    return;
  const int count = stream.GetValue(0, "cnt");
  // Stops at the first missing key, so a count larger than the stored entries adds nothing.
  for (int i = 0; i < count && stream.ExistKey("key", i); ++i) {
    const QByteArray key = stream.GetValue(QByteArray(), "key", i);
    if (!key.isEmpty())
      memory.insert(key, stream.GetValue(0, "val", i));
  }
}
