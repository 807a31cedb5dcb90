#pragma once

// Audio files at another rate than the montage's: the user is shown them
// and may have a copy of each written at the montage's rate beside the
// montage (in its data folder), which the montage then uses instead. A copy
// made before is used again unless the user asks for new ones.

#include "foundation/core/TResult.h"
#include "framework/appkit/IInteraction.h"

#include <QList>
#include <QString>

class TMontage;
class TWave;

// What the "Mismatched Sample Rates" dialog shows and gives back.
class TResampleFilesRequest : public TSettingsRequest
{
public:
  QList<TWave*> documents; // sorted by file title
  qint32 montageRate = 44100;
  bool recreate = false; // write new copies even where one exists
};

// Sorts the documents by file title (the caller's list too) and asks; true
// when the user chose to make the copies. recreate is false unless the user
// confirmed with it ticked.
bool AskResampleFiles(QList<TWave*>& documents, qint32 montageRate, bool& recreate);
// The copy's file name: the title trimmed of "-", "_" and ".", then "-",
// the rate and ".wav" ("Drums_" at 48000 Hz: "Drums-48000.wav").
QString ResampledCopyName(const TWave& document, qint32 rate);
// The copy of the document at the montage's rate, 32-bit float, opened
// hidden; an existing copy is reused unless recreate is set (then a free
// name beside it is written). The error names the file.
TResult<TWave*> ResampleFilesForMontage(TMontage& montage, TWave& document, int quality, bool recreate);
