#pragma once

#include "framework/appkit/IInteraction.h"

class TFileName;
class TMediaFileLinkList;

// How the montage reader asks the user for replacements of the media files
// its first reading could not find (IInteraction::EditSettings): the answer
// above chooses the window and lets the user fill in the links' choices.
// Confirmed: the reader reads the montage again and applies them; declined:
// it cancels the opening. Main thread.
class TMissingMediaFilesRequest : public TSettingsRequest
{
public:
  TMissingMediaFilesRequest(const TFileName& montageFileName, TMediaFileLinkList& links)
      : montageFileName(montageFileName), links(links)
  {
  }
  const TFileName& montageFileName;
  TMediaFileLinkList& links;
};
