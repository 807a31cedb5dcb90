#pragma once

// Opening a cue sheet as a montage: the user chooses how the montage is
// built (the choice is remembered, "importCdMode" of the settings group
// "MontageCd"), then the sheet is read and its montage made.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/IInteraction.h"
#include "model/cd/MontageCueSheet.h"

#include <memory>

class TMontage;

// The import dialog's question: it starts at `mode` and gives the chosen
// one back. A DDP image is also asked whether its checksums are verified.
class TMontageCdImportRequest : public TSettingsRequest
{
public:
  TFileName cueFile;
  ECdImportMode mode = ECdImportMode::kAudioInPauses;
  bool ddpImage = false;
  bool verifyChecksums = true;
};

// The choice last made ("Audio in pauses" at first).
ECdImportMode GetMontageCdImportMode();
void SetMontageCdImportMode(ECdImportMode mode);

// Asks how the image of the file is imported, starting from the choices
// last made, and remembers the answer; false when the user cancelled.
[[nodiscard]] bool AskMontageCdImport(TMontageCdImportRequest& request);

// Asks the mode and builds the montage; cancelling is a silent error, and
// so is a sheet without tracks.
TResult<std::unique_ptr<TMontage>> RunMontageCdImport(const TFileName& cueFile);
