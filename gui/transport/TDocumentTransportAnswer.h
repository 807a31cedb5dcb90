#pragma once

#include "model/audio/AudioTypes.h"

class TWave;

class TTransportBar;
class TTransportConfig;

class TAudioObject;

// What the transport does for the documents: navigation asked for by remote
// control and the marker an audio file picks, on the main window's bar
// (nothing without one). Main thread.
class TDocumentTransportAnswer final
{
public:
  // The main bar's replay state: not 0 while an edit may replay a guided
  // command, so the audio file leaves its cursor where the replay wants it;
  // the bar publishes it to the documents (model/document/TransportPlayMode.h).
  int GetPlayMode() const;
  // What the documents and their views tell the transport
  // (TWaveTransportNotices), and the anchor steps a document's remote
  // controller asks for (TAudioControllerNotices).
  void SelectMarker(TWave* document, qint32 markerId);
  void SelectMarkerAt(TWave* document, qint32 markerId, frame_t position);
  void SetDocument(TWave* document);
  void StepAnchor(bool forwards);

  // The option set of the document's kind; null before the sets exist.
  static TTransportConfig* OptionsOf(const TAudioObject& document);
  // The transport bar of the main window; null without one. The main window
  // names its bar once it is set up, and null when it goes.
  static TTransportBar* MainBar();
  static void SetMainBar(TTransportBar* bar);
};

// The transport's install function: what the documents and their views tell
// the transport reaches the one answer above, and the failures playback
// meets on its threads, after the command that started it returned, are
// shown on the main thread.
void InstallTransportAnswers();
// Ends what InstallTransportAnswers() connected.
void RemoveTransportAnswers();
