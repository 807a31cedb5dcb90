#pragma once

#include <QByteArray>

// The audio file that the sequencer opened for editing, by its document id:
// kept from the sequencer's open until its cancel, so that the file's
// commands know whether the sequencer takes the edit back. Main thread.
class TSequencerDocument
{
public:
  static void Set(const QByteArray& documentId);
  static void Clear();
  // Sixteen zero bytes while no file is edited for the sequencer.
  static QByteArray Id();
  // True only for the stored id, never while none is stored.
  static bool Is(const QByteArray& documentId);
};
