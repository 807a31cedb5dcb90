#pragma once

#include "model/audio/TSamplePattern.h"

#include <cstdint>

class TFileName;

// What opening a file as audio tells: its pattern, length, format and bit
// rate, or that it is no readable audio file. Only what a list shows: the
// file's whole type record (its tags and markers) is not copied out.
struct TAudioFileProbe
{
  TSamplePattern pattern;
  int64_t frames = 0;
  int formatId = 0;
  int64_t bitRate = 0; // bits per second, as the format reports it
  bool failed = false;
};

// Reads the audio facts of a file: from its audio-file document when the
// file is open as one (which then stays open as an ordinary document),
// otherwise by opening the file without asking anything. Never throws.
TAudioFileProbe ProbeAudioFile(const TFileName& name);
