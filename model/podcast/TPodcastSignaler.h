#pragma once

// The signaler of the podcasts: the active podcast view, which serves the
// podcast commands, and the last one, which brings a podcast forward.

#include "framework/shell/TDocumentSignaler.h"

class TPodcastSignaler : public TDocumentSignaler
{
  Q_OBJECT
public:
  TPodcastSignaler();
  static TPodcastSignaler& Instance();
};

void RegisterPodcastSignaler();
void UnregisterPodcastSignaler();
