#pragma once

// The transport's choices that shape the playback of a document: loop and
// loop count, skipping, and where the play-start position goes after a
// stop. The transport keeps one set for each kind of document (its options)
// and lends it here; playback reads the set of the document's kind when it
// starts, restarts or stops. Main thread.

class TAudioObject;

struct TTransportChoices
{
  int m_loopCount = 0;               // "nlo": 0 continuously, else 2 to 5
  bool m_cursorBackStandard = false; // "mcb": back to the start after a stop without an anchor
  bool m_cursorBackAutomated = true; // "mbl": the same after a stop of a playback from an anchor
  bool m_skip = false;               // "ski"
  bool m_loop = false;               // "loo"
};

enum class ETransportDocumentKind
{
  kAudioFile,
  kMontage
};

// Lends the set for a kind until the next call (none: the transport has
// none for it, and playback plays requests as they are).
void LendTransportChoices(ETransportDocumentKind kind, const TTransportChoices* choices);
// The set for the document's kind; none before the transport lent one.
const TTransportChoices* TransportChoicesOf(const TAudioObject& document);
