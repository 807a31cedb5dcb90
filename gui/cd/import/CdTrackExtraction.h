#pragma once
// Extraction as the Import Audio CD window runs it: the chosen tracks read
// under the progress window into files, or into a new montage; the names
// a drag hands out; the messages of a failed reading; and the renaming of
// the track names by number patterns.
#include "engine/cd/import/CdExtractionPlan.h"
#include "engine/cd/import/CdTrackReading.h"

#include <QStringList>

class TCdGrabberWindow;
class TFileNameList;

// The rows of the window's list to extract.
enum class ECdTrackChoice : int
{
  kAll = -1,
  kSelected = -2
};

// True once the reading ran (or, for names only, the names were listed);
// false when nothing was done or the user refused. names, when given,
// receives the files' names.
bool ExtractCdTracks(TCdGrabberWindow& window, ECdTrackChoice choice, ECdExtractKind kind,
                     TFileNameList* names = nullptr);

// The message of a failed reading (empty for a cancellation and for codes
// that have none), with the driver's words after it.
QString CdImportErrorText(ECdReadError error, const QByteArray& driverText);

// The names renumbered: numbers that all names carry at their start (or
// all at their end) are trimmed first; then the row's number (at least two
// digits) is added after the name, or before it.
QStringList RenumberTrackNames(const QStringList& names, const QString& pattern, bool before);
