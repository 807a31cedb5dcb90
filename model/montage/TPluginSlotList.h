#pragma once

// The ordered, owned slots of an effect chain, addressed by index (0 first)
// or by serial, and their tagged state: the owner's section, and inside it,
// only when a slot is occupied, "eff" with "Siz" and one "E" per slot.

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class IMontageSlotPlugin;
class TMontage;
class TPluginSlot;
class TTaggedInputStream;
class TTaggedOutputStream;

class TPluginSlotList
{
public:
  TPluginSlotList();
  TPluginSlotList(const TPluginSlotList& other);
  TPluginSlotList& operator=(const TPluginSlotList& other);
  ~TPluginSlotList();

  int Count() const { return int(m_slots.size()); }
  bool IsEmpty() const { return m_slots.empty(); }
  TPluginSlot* At(int index) const;
  TPluginSlot* FindBySerial(int serial) const;
  TPluginSlot* FindByInstance(const IMontageSlotPlugin* plugin) const;
  void Append(std::unique_ptr<TPluginSlot> slot);
  std::unique_ptr<TPluginSlot> Take(int index);

  int CountOccupiedPluginSlots() const;
  bool HasOccupiedPluginSlot() const;
  bool HasInstantiatedSlot() const;
  QList<int> GetSlotIds() const;
  int IndexOfSlotId(int serial) const;
  void InsertEmptySlot(int index);
  void EnsureSlotCount(int count);
  void DeleteAll();
  // Copies of the other list's slots, each keeping its source's serial.
  void Assign(const TPluginSlotList& other);
  // Moves the slots into the order of the serials; false when nothing moved.
  bool Reorder(const QList<int>& serials);
  // Shows the editor of keep and destroys every other open editor.
  void CloseEditors(bool saveParameters, const TPluginSlot* keep);
  void SwitchOff();
  // Over the active slots: the running plug-ins' latencies, the tails.
  int GetLatency() const;
  int GetTail() const;

  // The owner's section (tag, index) holds "eff" when a slot is occupied.
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const;
  // Appends the occupied slots read (free ones disappear); false when the
  // owner's section is missing.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index);

  auto begin() const { return m_slots.begin(); }
  auto end() const { return m_slots.end(); }

private:
  std::vector<std::unique_ptr<TPluginSlot>> m_slots;
};
