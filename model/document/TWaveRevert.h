#pragma once
// Giving an audio-file document back what its files hold: reverting to the
// saved state and re-attaching it to files.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QString>

class TAudioFile;
class TWave;

class TWaveRevert
{
public:
  // Gives the document back the audio and markers of its saved files and
  // drops every edit and undo step. With changes the user is asked first
  // (Yes/No, Yes the default) unless noQuestion; false when nothing was
  // reverted.
  static bool RevertToSaved(TWave& document, bool noQuestion);
  // Attaches the document to the files (the second one for a document of
  // two mono files): its channels, pattern, file type and markers are read
  // from them anew and every edit and undo step is dropped. Refused, with
  // the reason, while a process runs on the document.
  static TStatus ReattachAudioFiles(TWave& document, TAudioFile* first, TAudioFile* second);
  // The same for one file, and the document's data changed signal.
  static TStatus ReattachAudioFile(TWave& document, TAudioFile* file);
  // Undoes every undo step and drops the history; nothing while the
  // document or a process blocks it.
  static void DiscardAllEdits(TWave& document);
  // "Only Markers" when the audio is as saved and only the markers changed.
  static QString GetHintAboutChangedState(const TWave& document);
  static bool IsNotRawFile(const TWave& document);
  // Tells the views of the rate, resolution and channels and drops every
  // undo and redo step (after the document took another format).
  static void AnnounceFormatAndClearUndo(TWave& document);
};
