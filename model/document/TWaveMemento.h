#pragma once
// What is kept of an audio-file document to open it again as it was: the
// selection, the channels the selection and the cursor apply to, the
// cursor, and the snapshots of its view. Stored under "lft" and "rig"
// (selection), "car" (the channel mask), "cch" (the cursor) and the list
// "snp" (the snapshots, none written for none); stored mementos depend on
// these tags.
#include "framework/appkit/TDocMemento.h"
#include "model/audio/AudioTypes.h"
#include "model/document/IWaveViewSnapshot.h"

#include <memory>
#include <vector>

class TWave;

// One view snapshot in a memento's list: copied by cloning. One read from a
// stored memento is kept exactly as it was stored, since only the views know
// what is inside: they read it into a snapshot of their own (ReadInto), and
// it is written back unchanged.
class TMementoViewSnapshot
{
public:
  TMementoViewSnapshot() = default;
  explicit TMementoViewSnapshot(std::unique_ptr<IWaveViewSnapshot> snapshot) : m_snapshot(std::move(snapshot))
  {
  }
  TMementoViewSnapshot(const TMementoViewSnapshot& other);
  TMementoViewSnapshot& operator=(const TMementoViewSnapshot& other);
  TMementoViewSnapshot(TMementoViewSnapshot&&) = default;
  TMementoViewSnapshot& operator=(TMementoViewSnapshot&&) = default;

  const IWaveViewSnapshot* Get() const { return m_snapshot.get(); }
  // Reads the kept snapshot into the target, a snapshot of the view's own
  // kind; false, and the target as it was, when there is none or the target
  // does not read it.
  bool ReadInto(IWaveViewSnapshot& target) const;

  void WriteState(TTaggedOutputStream& stream, void* user, const char* section, int index) const;
  // False, and nothing kept, without the section.
  bool RestoreState(TTaggedInputStream& stream, void* user, const char* section, int index);

private:
  std::unique_ptr<IWaveViewSnapshot> m_snapshot;
};

class TWaveMemento : public TDocMemento
{
public:
  TWaveMemento();
  // The state of the document.
  explicit TWaveMemento(const TWave& document);

  // The kind code of the documents these mementos are for.
  static constexpr const char* kKind = "Wave";

  // Writes into the section, below the stream's current one.
  void WriteState(TTaggedOutputStream& stream, const char* section) const;
  // Reads from the section; values missing keep their current value. False
  // when there is no such section.
  bool RestoreState(TTaggedInputStream& stream, const char* section);

  // A new memento with this one's values, its snapshots copied.
  std::shared_ptr<TWaveMemento> Clone() const { return std::make_shared<TWaveMemento>(*this); }

  frame_t m_selectionStart = -1;
  frame_t m_selectionEnd = -1;
  quint64 m_channelMask = 3;
  frame_t m_cursor = 0;
  std::vector<TMementoViewSnapshot> m_snapshots;
};
