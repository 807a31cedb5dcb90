#pragma once

// Montage files ("mon"): a binary tagged stream that begins with a header
// text and holds the montage body "am" and the view section "ui". Reading
// makes at most two passes: a first that collects the files and plug-ins it
// cannot find, and, once the user has chosen replacements, a second that
// applies them. Saving writes the whole stream to a temporary file beside
// the target and renames it over the target, so a failed or killed save
// leaves the old file whole.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/montage/TMontage.h"

#include <memory>

constexpr const char* kMontageHeader = "SonmiraAudioMontage7";

struct TMontageReadOptions
{
  EMontageOpenMode openMode = kOpenFile;
  bool showMessages = true;
  bool mayConvert = true;
  // Nothing is asked: missing files play silence, missing plug-ins keep
  // their slots.
  bool askNothing = false;
};

// The montage of the file; the error names the file and the cause. A
// cancelled opening answers a silent error. converted: the file was of an
// older version and the montage is retitled for saving as a new file.
TResult<std::unique_ptr<TMontage>> ReadMontageFile(const TFileName& file, const TMontageReadOptions& options,
                                                   bool* converted = nullptr);
