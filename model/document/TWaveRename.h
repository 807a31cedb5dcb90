#pragma once
// Renaming an audio-file document's files with their companions (marker and
// peak files), and telling the document manager of a new name.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QList>

class TDocument;
class TWave;

class TWaveRename
{
public:
  // The audio file of the index and its companions move to the new name as
  // one (TFileMoveSet) while the playback engine's lock is held: on any
  // failure every file keeps its old name and the document reads its file
  // under that name again. A decoded document moves only the file the user
  // named and its marker file. The moved files are appended to the lists.
  static TStatus RenameAudioFile(TWave& document, const TFileName& newName, QList<TFileName>& oldNames,
                                 QList<TFileName>& newNames, int fileIndex);
  // Takes the metadata of the named file into the document's file type
  // record; false, and nothing changed, when the file cannot be read.
  static bool TakeMetadataOfFile(TWave& document, const TFileName& name);
  static bool HasAudioFileExtension(const TFileName& name);
  // 16 for an untitled document or when the peak files of every audio file
  // are ready or being built, 4 when one of them cannot be had.
  static int OpenPeakFiles(TWave& document, int peakKind);
};
