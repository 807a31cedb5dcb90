#pragma once
// The companion files of an audio file: its marker file ("mrk", always
// beside it) and its peak files ("gpk" for the audio-file peaks, "mpk" for
// the Mid/Side and montage peaks, beside it or in the central peak folder).
// They share the audio file's base name and travel with it when it is
// renamed, deleted or backed up.
#include "foundation/core/TFileName.h"

#include <QList>
#include <QString>
#include <QStringList>

class TFileMoveSet;

// The marker file of an audio file: the name with the extension "mrk" when
// its extension is one of the known audio-file extensions (a whole entry of
// the list, in any case); empty otherwise, and empty with mustExist when no
// such file exists.
TFileName GetMarkerFileName(const TFileName& audioFile, bool mustExist);

// The peak files of the audio file, both kinds, where the peak preferences
// put them.
QList<TFileName> PeakFileNamesOf(const TFileName& audioFile);

// Adds the move of one companion to the set when its source exists; with
// replace an existing file of the target name is replaced.
void RenameCompanion(TFileMoveSet& moves, const TFileName& source, const TFileName& target, bool replace);

// The refusal of a rename while background processes run: the one process
// after a blank on the line of the lead text, several each on its own line.
QString RenameRefusalWhileProcessesRun(const QStringList& processNames);
