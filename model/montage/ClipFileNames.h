#pragma once

// Where the montage writes audio it makes for its clips (resampled copies,
// stretched clips, files generated from clips) and what the files are
// called: in the data folder beside a saved montage, in the temporary folder
// for one never saved; named after the clip or its source file, with the
// extension "wav", numbered "_#" past the names already taken.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

#include <QStringList>

class TClip;
class TMontage;

// The given folder, else the montage's data folder (beside its file), else
// the temporary folder.
QString ChooseNewFileFolder(const TMontage& montage, const QString& folder = QString());
// The folder of the document's file joined with a name stored relative to
// it; empty when either is empty.
TFileName DocumentFolderFileName(const TFileName& documentFile, const TFileName& relative);
// A name for a new file of the clip's audio; taken names are avoided besides
// existing files when unique is set. The error names the file that could
// not be made.
TResult<TFileName> MakeClipFileName(const TMontage& montage, const TClip& clip, const QStringList& taken,
                                    const QString& folder, bool preferClipName, bool unique);
// The text made a valid file name element: separators and the characters
// no file system takes become "-".
QString ValidFileNameElement(const QString& text);
