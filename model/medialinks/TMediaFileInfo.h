#pragma once

#include "foundation/core/TFileName.h"
#include "model/audio/EMediaType.h"
#include "model/audio/TSamplePattern.h"

#include <QtGlobal>

// A montage's reference to one media file: its kind, its full name and, for
// audio media, the sample pattern the montage expects of it. Also the form
// of a candidate that may stand in for a missing file.
struct TMediaFileInfo
{
  TMediaFileInfo() = default;
  TMediaFileInfo(const TFileName& name, EMediaType mediaType, const TSamplePattern& samplePattern)
      : type(mediaType), fileName(name), pattern(samplePattern)
  {
  }

  bool IsAudio() const { return type == EMediaType::kAudio; }

  EMediaType type = EMediaType::kAudio;
  TFileName fileName;
  TSamplePattern pattern;
};
