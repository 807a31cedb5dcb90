#pragma once
// While several files are opened at once, a mono file can complete the
// document opened just before from its left-channel partner, so that a
// stereo recording kept as two mono files opens as one document.
#include "foundation/core/TFileName.h"

class TAudioFileNameUnionParser;

enum class EDualMonoOpen
{
  // Opens as a new document that the next mono file may complete.
  kNewPendingDocument,
  // Becomes the second file of the pending document.
  kPairWithPending,
  // Opens as a new document on its own.
  kNewDocument,
};

// name: the mono file being opened; pendingName: the file name of the
// pending document while it is alive, else null; pairWithoutNameTest: the
// caller asked to pair with the pending document whatever the names.
EDualMonoOpen DecideDualMonoOpen(const TAudioFileNameUnionParser& parser, const TFileName& name,
                                 const TFileName* pendingName, bool pairWithoutNameTest);
