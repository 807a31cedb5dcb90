#pragma once

class IDocumentView;
class QObject;
class TDocument;

class QWidget;
class TView;
class TWave;

// The views of audio-file documents, made for the windows that show them.
class TWaveViewAnswer
{
public:
  // An audio-file view for an audio-file document; none for other kinds.
  IDocumentView* CreateView(TDocument& document, QObject* host);
};

// A new audio-file view of the document inside the parent.
TView* CreateWaveView(TWave& document, QWidget* parent);
