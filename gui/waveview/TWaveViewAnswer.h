#pragma once

#include "framework/appkit/DocumentViewFactory.h"
#include "model/document/WaveDocumentHooks.h"

class QWidget;
class TView;
class TWave;

// What the audio-file document asks of its views, answered by the view: the
// views of audio-file documents, an empty view snapshot for a stored one to
// be read into, the display type.
class TWaveViewAnswer : public IWaveViewHook, public IDocumentViewFactory
{
public:
  std::unique_ptr<IWaveViewSnapshot> NewSnapshot() override;
  int GetDisplayType(const TWave& document) const override;
  // An audio-file view for an audio-file document; none for other kinds.
  IDocumentView* CreateView(TDocument& document, QObject* host) override;
};

// A new audio-file view of the document inside the parent.
TView* CreateWaveView(TWave& document, QWidget* parent);
