#pragma once

// Cue sheets and montages: the sheet that describes a montage rendered into
// one audio file, and the montage that a cue sheet describes (the CD image
// import), a clip for each CD track with its CD data.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <memory>

class TMontage;
struct TCueSheetDisc;
struct TReadCueSheet;

// The disc a cue sheet lists for the montage rendered into the audio file,
// the montage's sample 0 at offset in it: the album's CD-Text, the tracks'
// CD-Text only while CD-Text is written.
TCueSheetDisc MontageCueSheetDisc(const TMontage& montage, const TFileName& audioFile, frame_t offset,
                                  bool binary, bool nameWithoutFolder);
// Writes that sheet; nothing for a montage without CD tracks.
[[nodiscard]] TStatus WriteMontageCueSheet(const TMontage& montage, const TFileName& cueFile,
                                           const TFileName& audioFile, frame_t offset, bool binary,
                                           bool nameWithoutFolder = false);

// How a cue sheet becomes a montage ("importCdMode"): pauses of silence or
// of the audio the image holds (the same montage for a cue sheet, whose
// pauses are silence), or the CD markers alone without audio.
enum class ECdImportMode
{
  kStandard = 0,
  kAudioInPauses = 1,
  kOnlyIndexes = 2,
};

// The montage of the sheet, titled after it, without a file name; the
// sheet's sub-indexes (and, without audio, its track starts) become CD
// markers. The error names the sheet and the line, or the audio file that
// does not open; a sheet without tracks is a silent error.
TResult<std::unique_ptr<TMontage>> MontageFromCueSheet(const TFileName& cueFile, ECdImportMode mode);
// The montage of a sheet already read (a cue sheet's, or one made of a DDP
// image's descriptors), titled `title`; errors as above.
TResult<std::unique_ptr<TMontage>> MontageFromReadCueSheet(const TReadCueSheet& read, const QString& title);
