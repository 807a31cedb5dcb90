#pragma once
// The audio-file document's edit clipboard: copying a range into it and
// cutting the selection.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <memory>

class TWave;

class TWaveClipboard
{
public:
  // Copies first ... last of the channels into the edit clipboard (made by
  // the first copy) with the markers of the range; the k-th copied channel
  // lands in clipboard channel k. The system clipboard gets the range's text
  // for other programs. With updateRecord the clipboard's audio-range record
  // names the document. A failure is thrown after the clipboard's channels
  // were aligned again.
  static void CopyToAudioClipboard(TWave& document, frame_t first, frame_t last, quint64 channels,
                                   bool updateRecord);
  // The copy command: the selection of the edit channels, or the whole file
  // without one. False for the clipboard document itself or a busy document.
  static bool Copy(TWave& document);
  // The cut command: copies, then removes the selection from the channels it
  // covers as one undo step "Cut" (markers too when it covers every
  // channel). False when nothing was done.
  static TStatus Cut(TWave& document, bool recordUndo);
  // A new clipboard document named "Clipboard" holding a copy of first ...
  // last of the source, in the clipboard's own sample format; with toStereo
  // it has two channels. It is no user document: it is never saved or listed
  // among the recent files.
  static std::unique_ptr<TWave> NewClipboardDocument(TWave& source, frame_t first, frame_t last,
                                                     bool toStereo);
};
