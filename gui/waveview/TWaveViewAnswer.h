#pragma once

#include "framework/appkit/DocumentViewFactory.h"

class QWidget;
class TView;
class TWave;

// The views of audio-file documents, made for the windows that show them.
class TWaveViewAnswer : public IDocumentViewFactory
{
public:
  // An audio-file view for an audio-file document; none for other kinds.
  IDocumentView* CreateView(TDocument& document, QObject* host) override;
};

// A new audio-file view of the document inside the parent.
TView* CreateWaveView(TWave& document, QWidget* parent);
