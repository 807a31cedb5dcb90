#pragma once

#include "wave/WaveDocumentHooks.h"

class QWidget;
class TView;
class TWave;

// The audio-file document's view services, answered by the view: new
// views, the view snapshots kept with undo steps, the display type.
class TWaveViewAnswer : public IWaveViewHook, public IWaveViewFactoryHook
{
public:
  std::unique_ptr<IWaveViewSnapshot> TakeSnapshot(const TWave& document) override;
  void ApplySnapshot(TWave& document, const IWaveViewSnapshot& snapshot) override;
  int GetDisplayType(const TWave& document) const override;
  bool ClipboardHasAudio() const override;
  TView* CreateView(TWave& document, QWidget* parent) override;
};

// A new audio-file view of the document inside the parent.
TView* CreateWaveView(TWave& document, QWidget* parent);
