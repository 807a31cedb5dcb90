#pragma once
// What the audio-file documents and their views tell the transport, whose
// ranges and anchors refer to a document and its markers: one object for
// the program, which the transport connects to once. Main thread.
#include "model/audio/AudioTypes.h"

#include <QObject>

class TWave;

class TWaveTransportNotices : public QObject
{
  Q_OBJECT
public:
  static TWaveTransportNotices& Instance();

signals:
  // The marker of the document was selected: the transport's marker anchor
  // is that marker.
  void SignalMarkerSelected(TWave* document, qint32 markerId);
  // The marker being dragged stands at the position (-1 when the drag ends).
  void SignalMarkerMoving(TWave* document, qint32 markerId, frame_t position);
  // The document whose ranges the transport's picks refer to from now on.
  void SignalDocumentPicked(TWave* document);
};
