#include "model/document/TWaveMemento.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocFactory.h"
#include "model/document/TWave.h"
#include "model/document/TaggedList.h"

#include <algorithm>

namespace {
const char kSnapshotList[] = "snp";
} // namespace

TMementoViewSnapshot::TMementoViewSnapshot(const TMementoViewSnapshot& other)
    : m_snapshot(other.m_snapshot ? other.m_snapshot->Clone() : nullptr)
{
}

TMementoViewSnapshot& TMementoViewSnapshot::operator=(const TMementoViewSnapshot& other)
{
  if (this != &other)
    m_snapshot = other.m_snapshot ? other.m_snapshot->Clone() : nullptr;
  return *this;
}

void TMementoViewSnapshot::WriteState(TTaggedOutputStream& stream, void*, const char* section,
                                      int index) const
{
  if (m_snapshot)
    m_snapshot->WriteState(stream, section, index);
}

bool TMementoViewSnapshot::RestoreState(TTaggedInputStream& stream, void*, const char* section, int index)
{
  std::unique_ptr<IWaveViewSnapshot> read = g_waveViewHook->NewSnapshot();
  if (!read || !read->RestoreState(stream, section, index))
    return false;
  m_snapshot = std::move(read);
  return true;
}

TWaveMemento::TWaveMemento()
{
  if (TDocFactory* factory = WaveDocumentFactory())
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
  WriteTaggedList(m_snapshots, stream, nullptr, kSnapshotList, 0);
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
  // Snapshots the view layer cannot read are left out.
  if (ReadTaggedList(m_snapshots, stream, nullptr, kSnapshotList, 0))
    m_snapshots.erase(std::remove_if(m_snapshots.begin(), m_snapshots.end(),
                                     [](const TMementoViewSnapshot& item) { return !item.Get(); }),
                      m_snapshots.end());
  return true;
}
