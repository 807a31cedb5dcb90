/*
 * Keeps the slots of one effect chain in a vector of owning pointers and finds them by index, by
 * serial or by hosted plug-in. Lookups return raw pointers that stay owned by the list, so they
 * last only until the slot is deleted or the list is reassigned. No method stores a null pointer,
 * which is why the loops use each slot unchecked. An occupied slot need not have a hosted plug-in,
 * so the two states are tested separately.
 */
#include "model/montage/TPluginSlotList.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/montage/MontageIds.h"
#include "model/montage/TPluginSlot.h"

#include <algorithm>

TPluginSlotList::TPluginSlotList() = default;

TPluginSlotList::~TPluginSlotList() = default;

TPluginSlotList::TPluginSlotList(const TPluginSlotList& other)
{
  Assign(other);
}

TPluginSlotList& TPluginSlotList::operator=(const TPluginSlotList& other)
{
  Assign(other);
  return *this;
}

TPluginSlot* TPluginSlotList::At(int index) const
{
  return index >= 0 && index < Count() ? m_slots[size_t(index)].get() : nullptr;
}

TPluginSlot* TPluginSlotList::FindBySerial(int serial) const
{
  // An unknown serial gives index -1, which At turns into nullptr.
  return At(IndexOfSlotId(serial));
}

TPluginSlot* TPluginSlotList::FindByInstance(const IMontageSlotPlugin* plugin) const
{
  if (!plugin)
    return nullptr;
  for (const auto& slot : m_slots)
    if (slot->GetHostedPlugin() == plugin)
      return slot.get();
  return nullptr;
}

void TPluginSlotList::Append(std::unique_ptr<TPluginSlot> slot)
{
  if (slot)
    m_slots.push_back(std::move(slot));
}

std::unique_ptr<TPluginSlot> TPluginSlotList::Take(int index)
{
  if (index < 0 || index >= Count())
    return nullptr;
  // The slot is moved out first, so erase destroys only an emptied pointer; the caller now owns
  // the slot, and the later ones move down by one index.
  std::unique_ptr<TPluginSlot> slot = std::move(m_slots[size_t(index)]);
  m_slots.erase(m_slots.begin() + index);
  return slot;
}

int TPluginSlotList::CountOccupiedPluginSlots() const
{
  return int(
      std::count_if(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot->IsOccupied(); }));
}

bool TPluginSlotList::HasOccupiedPluginSlot() const
{
  return std::any_of(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot->IsOccupied(); });
}

bool TPluginSlotList::HasInstantiatedSlot() const
{
  return std::any_of(m_slots.begin(), m_slots.end(),
                     [](const auto& slot) { return slot->GetHostedPlugin(); });
}

QList<int> TPluginSlotList::GetSlotIds() const
{
  QList<int> serials;
  for (const auto& slot : m_slots)
    serials.append(slot->GetSerial());
  return serials;
}

int TPluginSlotList::IndexOfSlotId(int serial) const
{
  for (int i = 0; i < Count(); ++i)
    if (m_slots[size_t(i)]->GetSerial() == serial)
      return i;
  return -1;
}

void TPluginSlotList::InsertEmptySlot(int index)
{
  // Out-of-range positions are pulled to the nearest end: with 3 slots, -1 inserts at 0 and 10
  // appends at 3.
  index = std::clamp(index, 0, Count());
  m_slots.insert(m_slots.begin() + index, std::make_unique<TPluginSlot>());
}

void TPluginSlotList::EnsureSlotCount(int count)
{
  while (Count() < count)
    m_slots.push_back(std::make_unique<TPluginSlot>());
}

void TPluginSlotList::DeleteAll()
{
  m_slots.clear();
}

void TPluginSlotList::Assign(const TPluginSlotList& other)
{
  // Without this test, assigning a list to itself would clear the source before copying it.
  if (&other == this)
    return;
  m_slots.clear();
  for (const auto& source : other.m_slots) {
    auto copy = std::make_unique<TPluginSlot>(*source);
    // A copied chain is the same chain for the undo history and the
    // effects window: its slots keep their ids, and later slots get larger.
    copy->m_serial = source->m_serial;
    RaiseMontageId(EMontageCounter::kSlot, source->m_serial);
    m_slots.push_back(std::move(copy));
  }
}

// Selection by serial: for each position i the wanted slot is searched from i on, and the slots it
// passes shift up by one. With slots 5, 7, 9 and serials 9, 5, the first pass gives 9, 5, 7 and
// the second finds 5 in place. Slots that are not named end up behind, in their former order, and
// an unknown serial moves nothing.
bool TPluginSlotList::Reorder(const QList<int>& serials)
{
  if (serials.isEmpty() || serials.size() > Count())
    return false;
  bool moved = false;
  for (int i = 0; i < serials.size(); ++i) {
    for (int j = i; j < Count(); ++j) {
      if (m_slots[size_t(j)]->GetSerial() != serials[i])
        continue;
      if (j != i) {
        std::unique_ptr<TPluginSlot> slot = std::move(m_slots[size_t(j)]);
        m_slots.erase(m_slots.begin() + j);
        m_slots.insert(m_slots.begin() + i, std::move(slot));
        moved = true;
      }
      break;
    }
  }
  return moved;
}

void TPluginSlotList::CloseEditors(bool saveParameters, const TPluginSlot* keep)
{
  // With a null keep, no slot matches it and every hosted editor is closed.
  for (const auto& slot : m_slots)
    if (slot.get() != keep && slot->IsOccupied() && slot->GetHostedPlugin())
      slot->GetHostedPlugin()->CloseEditor(saveParameters);
}

void TPluginSlotList::SwitchOff()
{
  for (const auto& slot : m_slots)
    if (IMontageSlotPlugin* plugin = slot->GetHostedPlugin())
      plugin->SwitchOff();
}

int TPluginSlotList::GetLatency() const
{
  int latency = 0;
  // Latencies add up along the chain: active slots of 64 and 128 give 192. An active slot must
  // have a hosted plug-in, as the pointer is used directly.
  for (const auto& slot : m_slots)
    if (slot->IsActive())
      latency += slot->GetHostedPlugin()->GetLatency();
  return latency;
}

int TPluginSlotList::GetTail() const
{
  int tail = 0;
  for (const auto& slot : m_slots)
    if (slot->IsActive())
      tail += slot->GetTail();
  return tail;
}

void TPluginSlotList::WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const
{
  TTaggedSectionScope owner(stream, tag, index);
  if (!HasOccupiedPluginSlot())
    return;
  TTaggedSectionScope effects(stream, "eff");
  stream.SetValue(Count(), "Siz");
  // Free slots are written too, so the "E" index equals the slot's position and "Siz" counts them
  // all.
  for (int i = 0; i < Count(); ++i)
    m_slots[size_t(i)]->WriteState(stream, context, "E", i);
}

bool TPluginSlotList::RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
{
  TTaggedSectionScope owner(stream, tag, index);
  if (!owner.Exists())
    return false;
  TTaggedSectionScope effects(stream, "eff");
  // An owner's section without "eff" is a valid empty chain, hence true.
  if (!effects.Exists())
    return true;
  const int count = stream.GetValue(0, "Siz");
  // Each slot is made only once its section is there, so a damaged count
  // costs nothing; a free slot is not kept.
  for (int i = 0; i < count; ++i) {
    auto slot = std::make_unique<TPluginSlot>();
    if (!slot->RestoreState(stream, context, "E", i))
      break;
    // Indices can shrink here: occupied, free, occupied is stored with "Siz" 3 and comes back as
    // two slots, 0 and 1.
    if (slot->IsOccupied())
      m_slots.push_back(std::move(slot));
  }
  return true;
}
