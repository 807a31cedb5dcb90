#pragma once
// What the end of a rendering, an offline process or a recording hands to
// TWaveRangeProcessing::DeliverRenderedAudio: the written file and where its audio goes.
#include "foundation/base/THook.h"
#include "framework/appkit/TFilePlacement.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TInsertTarget.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWaveRangeProcessing.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <QUuid>
#include <QVector>

#include <memory>

class TAudioFile;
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

// What delivering needs of the parts of the program above the audio-file
// document. Neutral: a new document is simply handed back and nothing goes
// into a montage. Main thread.
class IRenderedAudioHook
{
public:
  virtual ~IRenderedAudioHook() = default;
  // Puts a new document into the montage that an insert target names;
  // false when there is no montage to take it.
  virtual bool InsertIntoMontage(QObject& montage, TWave& document, const TInsertTarget& target)
  {
    return false;
  }
  // Shows a new document in the project at the placement; false when it may
  // not be shown, and the document is then deleted.
  virtual bool ShowDocument(TWave& document, const TFilePlacement& placement) { return true; }
  // Brings the main window to the front once a new document is shown there:
  // the user waited for it, perhaps in another window.
  virtual void RaiseTopWindow() {}
};

extern THook<IRenderedAudioHook> g_renderedAudioHook;
