#pragma once
// What is kept of an audio-file document to open it again as it was: the
// selection, the channels the selection and the cursor apply to, and the
// cursor. Stored under "lft" and "rig" (selection), "car" (the channel
// mask) and "cch" (the cursor); stored mementos depend on these tags.
#include "framework/appkit/TDocMemento.h"
#include "model/audio/AudioTypes.h"

class TWave;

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

  frame_t m_selectionStart = -1;
  frame_t m_selectionEnd = -1;
  quint64 m_channelMask = 3;
  frame_t m_cursor = 0;
};
