#pragma once

#include "model/document/TRenderedAudioDelivery.h"

// The main window follows the active audio file (the relay TWaveSignaler):
// its rulers switch to the file's time format, the transport bar's
// connections to the file end when its view stops being the active one, and
// the panels hear of metadata a save read back. Stopping ends that.
void FollowActiveWaveInMainWindow();
void StopFollowingActiveWaveInMainWindow();

// Rendered and generated audio is shown in the project's edit area at its
// placement. Montages that would take it are not built yet: nothing is put
// into one, and the document is then shown instead.
class TRenderedAudioPlacement : public IRenderedAudioHook
{
public:
  bool ShowDocument(TWave& document, const TFilePlacement& placement) override;
  void RaiseTopWindow() override;
};
