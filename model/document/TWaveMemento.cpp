#include "model/document/TWaveMemento.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocFactory.h"
#include "model/document/TWave.h"

TWaveMemento::TWaveMemento()
{
  if (TDocFactory* factory = TWave::GetDocumentFactory())
    SetFactoryId(factory->Id());
}

TWaveMemento::TWaveMemento(const TWave& document)
{
  document.InitMemento(*this);
  m_selectionStart = document.GetSelectionStart();
  m_selectionEnd = document.GetSelectionEnd();
  m_channelMask = document.m_channelMask;
  m_cursor = document.GetCursor();
}

void TWaveMemento::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  TDocMemento::WriteState(stream);
  stream.SetValue(static_cast<long long>(m_selectionStart), "lft");
  stream.SetValue(static_cast<long long>(m_selectionEnd), "rig");
  stream.SetValue(static_cast<unsigned long long>(m_channelMask), "car");
  stream.SetValue(static_cast<long long>(m_cursor), "cch");
}

bool TWaveMemento::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  TDocMemento::RestoreState(stream);
  m_selectionStart = stream.GetValue(static_cast<long long>(m_selectionStart), "lft");
  m_selectionEnd = stream.GetValue(static_cast<long long>(m_selectionEnd), "rig");
  m_channelMask = stream.GetValue(static_cast<unsigned long long>(m_channelMask), "car");
  m_cursor = stream.GetValue(static_cast<long long>(m_cursor), "cch");
  return true;
}
