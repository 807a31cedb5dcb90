/*
 * Stores the view's layout in a tagged stream and reads it back: base class state first, then the
 * pane heights and the synchronisation flag, then one section per control. The overloads that take
 * a section name only open that section and pass on to the ones that work in the current section,
 * so both forms share one format.
 */
#include "gui/waveview/TWaveViewMemento.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <cstring>

void TWaveViewMemento::WriteState(TTaggedOutputStream& stream) const
{
  TViewMemento::WriteState(stream);
  stream.SetValue(m_mainHeight, "mvh");
  stream.SetValue(m_secondaryHeight, "ovh");
  stream.SetValue(m_synchronised, "sla");
  m_mainControlMemento.WriteState(stream, "mvm");
  m_secondaryControlMemento.WriteState(stream, "avm");
}

bool TWaveViewMemento::RestoreState(const TTaggedInputStream& constStream)
{
  // Reading moves through sections; the stream's position is put back.
  auto& stream = const_cast<TTaggedInputStream&>(constStream);
  const TTaggedStream::TSectionToken start = stream.GetCurrentSection();
  TViewMemento::RestoreState(stream);
  m_mainHeight = stream.GetValue(m_mainHeight, "mvh");
  m_secondaryHeight = stream.GetValue(m_secondaryHeight, "ovh");
  m_synchronised = stream.GetValue(m_synchronised, "sla");
  m_mainControlMemento.RestoreState(stream, "mvm");
  m_secondaryControlMemento.RestoreState(stream, "avm");
  stream.RestoreSection(start);
  // True whatever was read; only the overload with a section name can fail.
  return true;
}

void TWaveViewMemento::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  WriteState(stream);
}

bool TWaveViewMemento::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  // Without the section the members keep the values they had.
  if (!scope.Exists())
    return false;
  return RestoreState(static_cast<const TTaggedInputStream&>(stream));
}

bool TWaveViewMemento::GetClassId(int* id, char* text) const
{
  // Either pointer may be null; text needs room for five characters, the terminator included.
  if (id)
    *id = -1;
  if (text)
    std::strcpy(text, "Wave");
  return true;
}
