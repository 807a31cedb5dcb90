#pragma once

#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/ERippleMode.h"

class IMontage;
class TMontage;

// Shows what an insertion of files or clips left to say: what went wrong, and
// the files left out. Answers whether anything was inserted.
bool ShowInsertionResult(const TResult<bool>& result);

// Inserts the audio files into the montage once the event that asked for it
// has returned (a drop or a backstage page must not open files inside its own
// handler), then shows the result. A later request replaces one that did not
// run yet; a montage closed meanwhile gets nothing.
void AddFilesToMontageLater(IMontage& montage, const TFileNameList& files, frame_t position, int track,
                            ERippleMode rippleMode, bool addAppendGap, bool suppressFades);

// Lets the user choose audio files, or montage files (which play as clips
// of their mixdowns), and inserts them at the position on the track with
// the montage's ripple mode; then shows the result. Montage files do not go
// onto a linked track pair. Whether anything was inserted.
bool LetUserAddFilesAt(TMontage& montage, frame_t position, int track, bool montageFiles);
