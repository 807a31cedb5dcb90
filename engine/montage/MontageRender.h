#pragma once

// A montage rendered into an audio file: a rendering stream of the montage
// (every clip of the range, plug-in tails rung out past its end) written
// block by block through the program's file output, in the format asked.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QString>

class TAudioFileFormatConfig;
class TMontage;

struct TMontageRenderRequest
{
  TFileName file;
  const TAudioFileFormatConfig* format = nullptr;
  // Empty: from the start to the end of the last audible clip's tail.
  TFrameRange range{0, -1};
  bool bypassPlugins = false;
  bool selectedClipsOnly = false;
  QString title;
};

// Main thread or a worker; the montage is locked for each block. The error
// names the file and why; a failed rendering leaves no file behind.
[[nodiscard]] TStatus RenderMontageToFile(TMontage& montage, const TMontageRenderRequest& request);
