#pragma once

#include "model/document/TRenderedAudioDelivery.h"
#include "model/document/WaveMainWindowHook.h"

// What an audio file asks of the main window while one of its views is the
// active one: the window's command registry, whose states follow the
// document; the time format its rulers switch to; the transport bar whose
// connections end with the view.
class TWaveMainWindowAnswer : public IWaveMainWindowHook
{
public:
  TActionRegistry* GetMainRegistry() const override;
  void AnnounceTimeFormat(const TWave& document) override;
  QObject* GetTransportBar() const override;
  void AnnounceMetadataChanged(const TWave& document) override;
};

// Rendered and generated audio is shown in the project's edit area at its
// placement. Montages that would take it are not built yet: nothing is put
// into one, and the document is then shown instead.
class TRenderedAudioPlacement : public IRenderedAudioHook
{
public:
  bool ShowDocument(TWave& document, const TFilePlacement& placement) override;
  void RaiseTopWindow() override;
};
