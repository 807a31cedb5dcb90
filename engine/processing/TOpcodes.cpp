/*
 * Keeps one changed mark per parameter and decides from those marks and the selection which
 * parameters a transfer writes into the element or reads back from it.
 */
#include "engine/processing/TOpcodes.h"

TOpcodes::TOpcodes(int count) : m_count(count), m_changed(count > 0 ? count : 0, '\0')
{
  m_ref.opcodes = this;
  m_ref.count2 = count;
}

// The selection is not copied, so a copy starts at kSelectAll; its view must point at the copy
// itself, not at the source.
TOpcodes::TOpcodes(const TOpcodes& other) : m_count(other.m_count), m_changed(other.m_changed)
{
  m_ref.ref = other.m_ref.ref;
  m_ref.opcodes = this;
  m_ref.count2 = other.m_ref.count2;
  m_ref.extra = other.m_ref.extra;
}

void TOpcodes::Release()
{
  delete this;
}

void TOpcodes::CopyFrom(const TRefOpcodes& other)
{
  TOpcodes* source = other.opcodes;
  if (!source)
    return;
  // In derived sets, reading clears the source's changed marks while writing sets them here.
  for (int i = 0; i < source->GetCount(); ++i)
    SetValue(i, source->GetValue(i));
}

bool TOpcodes::SetChangedMark(int index, char mark)
{
  if (!IsValidIndex(index))
    return false;
  if (m_changed.at(index) != mark)
    m_changed[index] = mark; // detaches a shared array first
  return true;
}

bool TOpcodes::NeedsApply(int index) const
{
  if (!IsValidIndex(index))
    return false;
  switch (m_selection) {
  case kSelectAll:
    return true;
  case kSelectDefault:
    return IsDefaultSelected(index);
  case kSelectChanged:
    return m_changed.at(index) == 1;
  default:
    return index == m_selection;
  }
}

bool TOpcodes::NeedsReadBack(int index) const
{
  // With marks 1 and 0 under kSelectChanged, parameter 0 is applied and parameter 1 is read back.
  if (m_selection == kSelectChanged)
    return IsValidIndex(index) && m_changed.at(index) == 0;
  return NeedsApply(index);
}

QByteArray TOpcodes::SaveParameters(int index)
{
  int elementCount = 0;
  int elementSize = 0;
  if (GetDataSize(index, elementCount, elementSize) < 0)
    return QByteArray();
  QByteArray bytes(elementCount * elementSize, '\0');
  GetData(index, bytes.data(), elementCount);
  return bytes;
}
