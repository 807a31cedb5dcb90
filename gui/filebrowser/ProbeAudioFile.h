#pragma once

#include "model/audio/TSamplePattern.h"
#include "model/file/TFileTypeInfo.h"

#include <cstdint>

class TFileName;

// What opening a file as audio tells: its pattern, length and file-type
// record, or that it is no readable audio file.
struct TAudioFileProbe
{
  TSamplePattern pattern;
  int64_t frames = 0;
  TFileTypeInfo fileType{0, 0};
  bool failed = false;
};

// Reads the audio facts of a file: from its audio-file document when the
// file is open as one (which then stays open as an ordinary document),
// otherwise by opening the file without asking anything. Never throws.
TAudioFileProbe ProbeAudioFile(const TFileName& name);
