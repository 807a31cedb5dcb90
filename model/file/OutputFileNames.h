#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/IInteraction.h"

#include <QString>

class TOverwritePolicy;

// Kinds of destination name lists given to CheckOutputFileNames.
enum EOutputNameKind
{
  kOutputNamesOther = -1,
  kOutputNamesFromRegionMarkers = 3, // the start marker names of regions
};

// Checks the destination names of an operation that writes several audio
// files before anything is written. A name given twice, or one under which an
// audio-file document is open, refuses the list; existing files are
// overwritten silently (mode 1), collected into the policy (mode 2) or the
// user is asked (declined: a cancelled error). Every refusal carries its
// text, except in mode 1, where it is silent. openMessage, when given,
// replaces the text about an open document (its %1 receives the name).
// Nothing on disk changes. GUI thread only.
TStatus CheckOutputFileNames(TOverwritePolicy& policy, const TFileNameList& names,
                             const QString& openMessage = {}, int kind = kOutputNamesOther);

// The choice of an audio file through the interaction service: the open
// filters of the audio-file documents (the "All known file types" list),
// starting at the start name.
TFileChoice AudioFileChoice(TFileChoice::EMode mode, const TFileName& startName);
