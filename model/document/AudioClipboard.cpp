/*
 * Keeps the one clipboard document in a guarded slot and replaces or deletes it, changing the slot
 * before the old document goes.
 */
#include "model/document/AudioClipboard.h"

#include "foundation/core/TResult.h"
#include "model/document/TAudioClipboardRecord.h"
#include "model/document/TWave.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <memory>

namespace {
// Guarded: the document manager deletes every document at shutdown.
QPointer<TWave>& ClipboardSlot()
{
  static QPointer<TWave> document;
  return document;
}
} // namespace

TWave* AudioClipboardDocument()
{
  return ClipboardSlot().data();
}

void SetAudioClipboardDocument(TWave* document)
{
  TWave* previous = ClipboardSlot().data();
  ClipboardSlot() = document;
  // Setting the document that is already held must not delete it.
  if (previous && previous != document)
    previous->DeleteSelf();
}

void ClearAudioClipboard()
{
  TWave* document = ClipboardSlot().data();
  if (!document)
    return;
  // Emptied first, so that code running during the deletion finds no clipboard.
  ClipboardSlot() = nullptr;
  document->DeleteSelf();
  emit TAudioClipboardRecord::Instance().SignalCleared();
}

bool LoadAudioClipboardFrom(TWave& source, frame_t first, frame_t last)
{
  // The copy is made before the old clipboard is cleared, so a failure leaves that one untouched.
  auto copy = ResultOf(QString(), [&] { return TWave::NewClipboardDocument(source, first, last, true); });
  if (!copy) {
    qWarning() << "The clipboard could not take the audio:" << copy.Error().text;
    return false;
  }
  ClearAudioClipboard();
  SetAudioClipboardDocument(copy.Value().release());
  return true;
}
