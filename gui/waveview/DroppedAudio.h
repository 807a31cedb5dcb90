#pragma once
// Dropping audio into an audio file or onto the main window: the audio of
// another open audio file, audio files from the file manager, or an audio
// range (the views' own or another program's).
#include "model/audio/AudioTypes.h"
#include "model/document/TWavePaste.h"

#include <Qt>

class QMimeData;
class QWidget;
class TFilePlacement;
class TWave;

// Whether the data carries audio to drop: an audio-file document (another
// than exclude, when given), an audio range, or existing local audio files.
bool CarriesDroppableAudio(const QMimeData* data, const TWave* exclude);

// Puts the dropped audio into the target's channels at the position
// (TWavePaste::InsertAudioAt) or, without a target, shows a dropped whole file
// with its range selected, or opens the range as a new audio file (merged
// to one channel with merge; a moved range is cut from its file unless
// keepSource is set). Files named by the data are opened only when they are
// existing local audio files; one opened only for the drop is closed again
// afterwards (unless it was shown), and audio cannot be moved out of it (it
// is copied). False when nothing was done: no audio in the data, a drop of
// a file onto itself, a refusal or a failure (shown to the user).
bool InsertDroppedAudio(const QMimeData* data, Qt::DropAction action, TWave* target, quint64 targetChannels,
                        frame_t position, bool snap, QWidget* parent, bool merge, bool keepSource,
                        const TFilePlacement& placement);
