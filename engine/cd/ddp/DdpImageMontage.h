#pragma once
// A DDP image read back as the montage it was written from: IMAGE.DAT is
// the one headerless file of its clips, each track cut from it at its
// index 01 and placed where the disc's mandatory first pause of two
// seconds ends, so that the montage writes the same disc again.
#include "engine/cd/devo/DevoDdpImage.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/cd/CueSheet.h"
#include "model/cd/MontageCueSheet.h"

#include <memory>

class TMontage;

// The image's tracks, codes and CD-Text as a read cue sheet.
TReadCueSheet CueSheetOfDdpImage(const TDdpImage& image, bool onlyIndexes);

// The montage of the image in the folder, titled after the folder; the
// error names the image's file and the cause.
TResult<std::unique_ptr<TMontage>> MontageFromDdpImage(const QString& folder, ECdImportMode mode,
                                                       bool verifyChecksums);

// Asks how the image whose DDPID is `file` is imported (and whether its
// checksums are verified), then builds its montage; cancelling is a silent
// error.
TResult<std::unique_ptr<TMontage>> RunMontageDdpImport(const TFileName& file);
