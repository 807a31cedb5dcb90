#pragma once

#include "model/audio/AudioTypes.h"

#include <QString>

// What a file browser's preview plays: a file and a frame range of it. An
// end below the start means the whole file.
struct TPlayTarget
{
  QString path;
  frame_t start = 0;
  frame_t end = -1;

  bool IsWholeFile() const { return end < start; }
  bool operator==(const TPlayTarget& other) const
  {
    return path == other.path && start == other.start && end == other.end;
  }
  bool operator!=(const TPlayTarget& other) const { return !(*this == other); }
};
