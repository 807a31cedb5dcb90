#pragma once
// What the end of a rendering, an offline process or a recording hands to
// TWaveRangeProcessing::DeliverRenderedAudio: the written file and where its
// audio goes. A new document is shown through TRenderedAudioNotices.
#include "foundation/base/TProvidedService.h"
#include "framework/appkit/TFilePlacement.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TInsertTarget.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/RenderedRangePlan.h"
#include "model/document/TWaveRangeProcessing.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <QUuid>
#include <QVector>

#include <memory>

class TAudioFile;
class TAudioObject;
class TWave;

struct TRenderedAudioDelivery
{
  QTime startTime = QTime::currentTime();
  TFilePlacement placement;
  // The processed document, if it is an audio-file document.
  QObject* target = nullptr;
  QUuid originator;
  // The ranges of the target rendered one after the other (first and last
  // frames); none or empty: the one range first ... last.
  const QVector<TFrameRange>* sourceRanges = nullptr;
  // In place, given instead of a range list: which piece of the rendered
  // audio replaces which span of the target. They are placed from the last
  // to the first, so that a piece that changes the length moves none of
  // the spans still to come.
  QVector<TRangeReplacement> replacements;
  frame_t first = 0;
  frame_t last = -1;
  quint64 channels = 3;
  // The written file; its new document takes it (on failure it is let go).
  TAudioFile* renderedFile = nullptr;
  // Markers for a new document.
  std::unique_ptr<TWaveMarkerSequence> markers;
  bool notInPlace = false;
  bool selectResult = false;
  bool undoable = false;
  bool openResult = false;
  // 0: the resulting document does not use the master section.
  int useMasterSection = 1;
  QString name;
  // 9 keeps the target's markers where they are; 0 lets them follow a
  // change of the range's length.
  int markerMode = 0;
  TInsertTarget insertTarget;
  // Out: whether the audio went where it was asked to (inserting into an
  // audio-file document succeeds without a resulting document).
  bool delivered = false;
};

// What puts a new audio-file document into a document of another kind that
// an insert target names: the montage takes it as a clip (model/montage
// provides it from its install function). The neutral one takes none, and
// the new document is shown as usual. Main thread.
class IRenderedDocumentReceiver
{
public:
  virtual ~IRenderedDocumentReceiver() = default;
  // False when into does not take the document.
  virtual bool InsertRenderedDocument(TAudioObject& into, TWave& document, const TInsertTarget& target);
};
extern TProvidedService<IRenderedDocumentReceiver> g_renderedDocumentReceiver;
