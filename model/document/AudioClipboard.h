#pragma once
// The edit clipboard: one audio-file document of the process that holds
// copied audio as segment lists of its own, with the copied markers. It is
// made by the first copy and lives until the clipboard is emptied. Main
// thread.
#include "model/audio/AudioTypes.h"

class TWave;

// None until something was copied (or the document was deleted).
TWave* AudioClipboardDocument();
// The clipboard takes the document (the previous one is deleted).
void SetAudioClipboardDocument(TWave* document);
// Deletes the clipboard document and empties the clipboard's audio-range
// record; nothing when the clipboard is empty.
void ClearAudioClipboard();
// The clipboard becomes a two-channel copy of first ... last of the source
// (the channel of a one-channel source in both), as when audio is taken from
// another program's range. False, with the clipboard as it was, when the copy
// fails.
bool LoadAudioClipboardFrom(TWave& source, frame_t first, frame_t last);
