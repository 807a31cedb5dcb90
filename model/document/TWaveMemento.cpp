/*
 * Carries a document's remembered state into a tagged section and back. A view snapshot exists in
 * two forms behind one interface: an object supplied from outside, or a raw copy of a stored
 * section, whose contents nothing here interprets. The memento can therefore clone and write its
 * list without knowing which form it holds. A view gets at a raw copy through ReadInto, which
 * replays it into the view's own snapshot over a stream in memory.
 */
#include "model/document/TWaveMemento.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocFactory.h"
#include "model/document/TWave.h"
#include "model/document/TaggedList.h"

#include <algorithm>

namespace {

const char kSnapshotList[] = "snp";
// Used only inside ReadInto, where the same call writes and reads it. Unlike kSnapshotList, it
// never reaches a stored memento.
const char kReadSection[] = "snp";

// A snapshot of a stored memento, kept as it was stored until a view reads
// it.
class TStoredViewSnapshot : public IWaveViewSnapshot
{
public:
  explicit TStoredViewSnapshot(const TTaggedSection& section)
      : m_holder(QByteArray(), 0, nullptr), m_section(m_holder.AddCopyOf(section))
  {
  }
  // Builds a new holder from the section. Copying the members instead would leave m_section
  // pointing into the other object's holder.
  std::unique_ptr<IWaveViewSnapshot> Clone() const override
  {
    return std::make_unique<TStoredViewSnapshot>(*m_section);
  }
  // Under the section and index asked for: the list it is written in may
  // number it anew.
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const override
  {
    // Values and children are copied one by one under a new parent, because the kept section still
    // carries the name and index it was stored with. One stored at index 3 can so be written at
    // index 0.
    TTaggedSection named(QByteArray(), 0, nullptr);
    TTaggedSection* copy = named.AddChild(QByteArray(section), index);
    for (const auto& [key, value] : m_section->Values())
      copy->SetValue(key.first, key.second, value);
    for (const auto& child : m_section->Children())
      copy->AddCopyOf(*child);
    stream.CopySection(copy);
  }

private:
  // Owns the copy that m_section points to. It must stay declared before m_section, since members
  // are initialised in declaration order and the constructor calls AddChild's counterpart
  // AddCopyOf on it.
  TTaggedSection m_holder;
  const TTaggedSection* m_section;
};

} // namespace

// By default a snapshot writes nothing and refuses to be restored; a kind that is to be stored has
// to override both methods.
void IWaveViewSnapshot::WriteState(TTaggedOutputStream&, const char*, int) const {}

bool IWaveViewSnapshot::RestoreState(TTaggedInputStream&, const char*, int)
{
  return false;
}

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
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  // The current section is the wanted one only while the scope is open. It is copied here, so the
  // snapshot does not depend on the stream afterwards.
  m_snapshot = std::make_unique<TStoredViewSnapshot>(*stream.GetCurrentSection());
  return true;
}

bool TMementoViewSnapshot::ReadInto(IWaveViewSnapshot& target) const
{
  if (!m_snapshot)
    return false;
  // The snapshot is written to memory and read back by the target under the same section name and
  // index 0, whatever index it had in its list.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Snapshot"));
  m_snapshot->WriteState(out, kReadSection, 0);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  return target.RestoreState(in, kReadSection, 0);
}

TWaveMemento::TWaveMemento()
{
  if (TDocFactory* factory = WaveDocumentFactory())
    SetFactoryId(factory->Id());
}

TWaveMemento::TWaveMemento(const TWave& document)
{
  // Fills the base part first, then the wave's own values. The snapshot list stays empty here.
  document.InitMemento(*this);
  m_selectionStart = document.GetSelectionStart();
  m_selectionEnd = document.GetSelectionEnd();
  m_channelMask = document.GetEditChannelMask();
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
  // The current value is passed as the default, so a missing tag changes nothing: a new memento
  // without "car" keeps the channel mask 3.
  m_selectionStart = stream.GetValue(static_cast<long long>(m_selectionStart), "lft");
  m_selectionEnd = stream.GetValue(static_cast<long long>(m_selectionEnd), "rig");
  m_channelMask = stream.GetValue(static_cast<unsigned long long>(m_channelMask), "car");
  m_cursor = stream.GetValue(static_cast<long long>(m_cursor), "cch");
  // An item without its section is left out.
  if (ReadTaggedList(m_snapshots, stream, nullptr, kSnapshotList, 0))
    m_snapshots.erase(std::remove_if(m_snapshots.begin(), m_snapshots.end(),
                                     [](const TMementoViewSnapshot& item) { return !item.Get(); }),
                      m_snapshots.end());
  return true;
}
