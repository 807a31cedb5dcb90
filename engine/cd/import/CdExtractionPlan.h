#pragma once
// What an extraction reads and writes: the read list of the chosen tracks
// with their pre-roll, post-roll, single-track range and the pause before
// track one, and the name of each file. Pure: the window hands in what its
// controls and the settings say.
#include "engine/cd/import/CdTrackReading.h"
#include "engine/cd/import/TCddaDiscInfo.h"
#include "foundation/core/TFileName.h"

#include <vector>

enum class ECdExtractKind : int
{
  kSave = 0,
  kPreview = 1, // the range of one track, untrimmed, to play it
  kMontage = 3,
  kDrop = 5,
  kNamesOnly = 6
};

struct TCdExtractionRequest
{
  ECdExtractKind kind = ECdExtractKind::kSave;
  std::vector<int> rows; // in list order; a row given twice is read once
  TFileName folder;
  QString extension;
  // The single-track range in frames (used with one track, kinds 0, 5, 6).
  int64_t rangeStart = 0;
  int64_t rangeLength = 0;
  int prerollMs = 0;
  int postrollMs = 0;
  bool extractPause0 = false;
};

struct TCdExtractionPlan
{
  TCdReadList list;
  TCddaDiscInfo disc; // the task's copy: track one from sector 0 with the pause
  std::vector<TFileName> names;
};

TCdExtractionPlan PlanCdExtraction(const TCddaDiscInfo& disc, const TCdExtractionRequest& request);
