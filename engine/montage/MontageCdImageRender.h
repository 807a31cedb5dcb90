#pragma once

// A montage rendered whole, with all its effects, into a temporary CD image
// (a 16-bit WAVE file and its cue sheet) and read back as a montage of its
// CD tracks, which an audio CD is then written from. The image montage is
// shown in no view; the caller owns it and deletes the files after writing.

#include "engine/render/RenderStart.h"
#include "foundation/core/TFileNameList.h"

#include <functional>
#include <memory>

class TMontage;

struct TCdImageRenderRequest
{
  bool bypassMasterSection = false;
  int sampleRate = 44100;
  // The folder of the image; the system's temporary folder when empty.
  TFileName folder;
  // Runs while the rendering goes on, until its job ended (the gui shows
  // its progress); false when the user cancelled.
  std::function<bool(const TRenderJob& job)> waitForEnd;
};

// The image montage. A cancelled or failed rendering leaves no file behind
// and gives its error (cancelled, or the cause); the image and its cue sheet
// go to temporaryFiles once both were written, also when the sheet then
// holds no track (a silent error) or cannot be read.
TResult<std::unique_ptr<TMontage>> RenderMontageForCdImage(TMontage& montage,
                                                           const TCdImageRenderRequest& request,
                                                           TFileNameList& temporaryFiles);
