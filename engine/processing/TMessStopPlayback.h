#pragma once

// Tells a document on the main thread that its playback ended, so that it
// can place its play-start position and cursor.

#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>
#include <QUuid>

class TAudioObject;

class TMessStopPlayback : public TAbstractMainThreadVitalMessage
{
public:
  TMessStopPlayback(TAudioObject* document, frame_t reference, frame_t stop, bool wasPlaying, bool endReached,
                    bool returnToStart);
  void Execute() override;

  QPointer<TAudioObject> m_document;
  QUuid m_documentId;
  frame_t m_reference;
  frame_t m_stop;
  bool m_wasPlaying;
  bool m_endReached;
  bool m_returnToStart;
};
