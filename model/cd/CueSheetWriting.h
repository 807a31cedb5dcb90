#pragma once

// The cue sheet written beside an audio file rendered as a CD image: the
// disc's CD-Text and catalogue number, the file, and for each CD track its
// CD-Text, ISRC, flags and the index positions of its pause and its start,
// as minutes, seconds and CD frames. Read back by ParseCueSheetText.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/montage/TCdTrackInfo.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

struct TCueSheetTrackEntry
{
  qint64 start = 0;       // samples, at the sheet's rate, before the offset
  qint64 pauseFrames = 0; // CD frames of pause before the start
  TCdTextInfo cdText;     // empty texts write no lines
  QByteArray isrc;
  bool preEmphasis = false;
  bool copyProtected = true;
};

struct TCueSheetDisc
{
  TCdTextInfo album;
  QByteArray catalog; // the UPC/EAN code
  TFileName audioFile;
  bool nameWithoutFolder = false;
  bool binary = false; // "BINARY" for a headerless image, else "WAVE"
  qint64 offset = 0;   // samples added to every start
  int sampleRate = 44100;
  QVector<TCueSheetTrackEntry> tracks;
};

// "mm:ss:ff" of a count of CD frames.
QString FormatCueTime(qint64 frames);
// One line: two blanks a level, the keyword, a blank and the value (in
// double quotes when quoted); nothing for an empty value.
void AddCueLine(QStringList& lines, int level, const char* keyword, const QString& value, bool quoted);
// The lines of the sheet; none for a disc without tracks.
QStringList CueSheetLines(const TCueSheetDisc& disc);
// Writes the lines safely (the old file stays until the new one is whole);
// writes nothing for a disc without tracks. The error names the file.
[[nodiscard]] TStatus WriteCueSheetFile(const TFileName& cueFile, const TCueSheetDisc& disc);
