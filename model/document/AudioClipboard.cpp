#include "model/document/AudioClipboard.h"

#include "model/document/TWave.h"
#include "model/document/WaveDocumentHooks.h"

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
  if (previous && previous != document)
    previous->DeleteSelf();
}

void ClearAudioClipboard()
{
  TWave* document = ClipboardSlot().data();
  if (!document)
    return;
  ClipboardSlot() = nullptr;
  document->DeleteSelf();
  g_waveClipboardHook->ClearAudioRangeRecord();
}

bool LoadAudioClipboardFrom(TWave& source, frame_t first, frame_t last)
{
  std::unique_ptr<TWave> copy;
  try {
    copy = TWave::NewClipboardDocument(source, first, last, true);
  } catch (const std::exception& error) {
    qWarning() << "The clipboard could not take the audio:" << error.what();
    return false;
  }
  ClearAudioClipboard();
  SetAudioClipboardDocument(copy.release());
  return true;
}
