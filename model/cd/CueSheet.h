#pragma once

// A cue sheet as the description of an audio CD: the disc's CD-Text and
// catalogue number, the audio files that hold the audio, and one record per
// CD track with its place in its file and in the montage built from it.
// Every sample value is at the CD rate, 44100 Hz; a CD frame is 588 samples
// and a second 75 frames.

#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "model/montage/TCdTrackInfo.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

struct TCueSheetTrack
{
  QString name; // the clip's name when the CD-Text title is empty
  QString comment;
  QByteArray isrc;
  TCdTextInfo cdText;
  qint32 fileIndex = 0;     // into the sheet's files, from 0
  qint64 startInFile = 0;   // INDEX 01 inside its file
  qint64 imagePosition = 0; // the track's start in the montage
  qint64 length = 0;        // from the start to the track's end
  qint64 inFilePause = 0;   // pause audio inside the file (0 from a cue sheet)
  qint64 pregap = 0;        // "PREGAP" plus INDEX 00 to INDEX 01
  qint32 positionOffset = 0;
  qint32 postgap = 0; // "POSTGAP" plus the padding of the file to a whole frame
  bool copyProtected = true;
  bool preEmphasis = false;
};

struct TCueSheet
{
  TCdTextInfo album;
  QByteArray catalog;             // "CATALOG": the UPC/EAN code
  QVector<qint64> indexPositions; // image positions of INDEX 02 and higher
  QVector<TCueSheetTrack> tracks;
  bool firstTrackPause = true;
  bool onlyIndexes = false; // the montage gets its CD markers but no audio
};

// A sheet read from a file, with the audio files of its "FILE" lines in
// their order, made absolute against the sheet's folder.
struct TReadCueSheet
{
  TCueSheet sheet;
  TFileNameList files;
};

constexpr qint64 kCdSampleRate = 44100;
constexpr qint64 kCdFrameSamples = 588;
constexpr qint64 kCdFramesPerSecond = 75;

// "mm:ss:ff" (":" or "." between the numbers) in samples, or -1.
qint64 ParseCueTime(const QString& text);

// The length of a file a sheet names, in CD samples: a binary file holds
// 16-bit stereo frames without a header; any other is opened as an audio
// file, which must have the CD rate. The error names the file and the cause.
using FnCueFileLength = std::function<TResult<qint64>(const TFileName& file, bool binary)>;
TResult<qint64> CueAudioFileLength(const TFileName& file, bool binary);

// Reads the sheet's text (UTF-8 lines); the cue file names the sheet in
// errors and is the base of relative file names. An error tells the line
// (from 1) and the file; a sheet without tracks is no error.
TResult<TReadCueSheet> ParseCueSheetText(const QByteArray& text, const TFileName& cueFile, bool onlyIndexes,
                                         const FnCueFileLength& fileLength);
// The same for the sheet on disk, its files measured by CueAudioFileLength.
TResult<TReadCueSheet> ParseCueSheetFile(const TFileName& cueFile, bool onlyIndexes);
