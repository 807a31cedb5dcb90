#pragma once
// An audio CD written as a BIN/CUE image, the form a file pseudo-drive
// takes a disc in (libburn writes only data sessions into a file):
//
//   <name>       every sector of the disc after the 150 sectors of silence
//                every disc begins with, 16-bit little-endian stereo;
//   <base>.cue   its cue sheet: the catalogue number and the disc's
//                CD-Text, then per track its flags, CD-Text, ISRC and
//                indexes (00 for a pause, 01 for the start, and the
//                track's further ones), positions in the BIN file.
//
// The cue sheet takes the BIN file's base name (the one before its last
// suffix; "<name>.cue" when it has none, or when the BIN file itself ends
// in ".cue"). Both files are written under names of their own first and
// put in place only when the write ended well: a failed or cancelled write
// leaves an image the names held as it was. A test write pulls the audio
// and writes nothing.
#include "engine/cd/devo/TDevoDrive.h"

#include <QByteArray>
#include <QString>

// The silence every disc begins with, which the image leaves out.
constexpr uint64_t kDevoLeadInPauseSectors = 150;

// The cue sheet's path for a BIN file's.
QString DevoCueSheetPathFor(const QString& binPath);
// The cue sheet's text for a disc whose BIN file is `binName`.
QByteArray DevoBinCueSheet(const TDevoDiscDescription& disc, const QString& binName);

TDevoFailure WriteDevoBinCueImage(const QString& binPath, const TDevoDiscDescription& disc, bool test,
                                  const TDevoWorkContext& context);
