#pragma once

#include "foundation/base/THook.h"

class TFileName;
class TMediaFileLinkList;

// How the montage reader asks the user for replacements of the media files
// its first reading could not find: the answer above chooses the window and
// lets the user fill in the links' choices. True: the reader reads the
// montage again and applies them; false: it cancels the opening. Without a
// user to ask, the neutral answer cancels. Main thread.
class IMissingMediaFilesHook
{
public:
  virtual ~IMissingMediaFilesHook() = default;
  virtual bool AskForReplacements(const TFileName& montageFileName, TMediaFileLinkList& links)
  {
    return false;
  }
};

extern THook<IMissingMediaFilesHook> g_missingMediaFilesHook;
