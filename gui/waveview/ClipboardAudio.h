#pragma once
// The system clipboard as a source of audio: whether it holds an audio range
// or an audio file from another program, and taking that audio into the edit
// clipboard when a paste asks for it; and as the place where other programs
// find the range copied here. Main thread.

// Whether there is audio to paste from the system clipboard (known after the
// first look, then kept up to date by RefreshClipboardAudioState).
bool ClipboardHasAudio();
// Looks at the system clipboard again; the program runs it at every change
// of the system clipboard. Audio from another program is only noted: the
// edit clipboard keeps what was copied here until a paste takes the other
// program's audio.
void RefreshClipboardAudioState();
// Makes sure the edit clipboard holds audio: what was copied here, or the
// other program's range or file from the system clipboard, opened and
// copied. False when there is nothing, or the file cannot be opened or
// copied; the edit clipboard is then left as it was.
bool LoadClipboardAudioRange();
// Whether there is audio to paste: the edit clipboard's document when it is
// not empty, else (when asked) the system clipboard's audio.
bool CanPasteAudio(bool includeSystemClipboard);

// While followed, each copy into the edit clipboard empties the system
// clipboard, and a copy of a saved file's range leaves the range's text
// there for other programs (AudioRangeToXml).
void FollowEditClipboardCopies();
void StopFollowingEditClipboardCopies();
