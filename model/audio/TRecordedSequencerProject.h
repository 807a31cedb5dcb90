#pragma once
// The sequencer project that recorded an audio file, as the iXML metadata
// names it: read once per document and kept. The project is empty unless
// the name is the path of an existing local file (the metadata comes from
// outside: nothing else is taken, nothing is run); a caller that opens it
// in another program shows the path to the user first.
#include "foundation/core/TFileName.h"

#include <memory>

struct TRecordedSequencerProject
{
  std::shared_ptr<const TFileName> project;
  double startTime = 0;
  double length = 0;
};
