#pragma once
// What a rendering or an analysis reads of a document of any kind: the
// samples of a range of it as it plays, in the channels it was made for.
// Made on the main thread by the document's playable kind
// (PlayableDocuments.h); its readers are made and read on the thread that
// renders.
#include "model/audio/AudioTypes.h"
#include "model/document/TStoredRangeReader.h"

#include <memory>

class TAudioObject;
class TClip;
class TSampleCollector;

// Told of the parts a reading plays as it plays them (a measuring
// rendering's). Each kind tells its own form of observer (a montage's clip
// observer) and passes over one it does not know.
class IRenderReadingObserver
{
public:
  virtual ~IRenderReadingObserver() = default;
};

// What the source plays of the document; each kind reads what applies to it.
struct TRenderReading
{
  // The channels read (an audio file's; a montage delivers its whole mix).
  quint64 channelMask = ~0ull;
  // Without the effects and the envelopes of its parts (a montage's clips,
  // tracks and output).
  bool bypassEffects = false;
  bool bypassEnvelopes = false;
  // Only the selected parts are heard (a montage's selected clips).
  bool selectedOnly = false;
  // Only this track is heard; -1: all.
  int track = -1;
  // This clip of a montage alone.
  const TClip* clip = nullptr;
  // A document made only for this reading (a rendering copy): each reader
  // holds it while it lives, and none is made once it has gone.
  std::shared_ptr<TAudioObject> copy;
  // Lives as long as the source's readers.
  std::shared_ptr<IRenderReadingObserver> observer;
};

// How one reader reads its range.
struct TRenderRead
{
  bool lowPriority = false; // the file reads go behind the others
  bool skipMutes = false;   // an audio file's muted ranges are left out
};

class IRenderSource
{
public:
  virtual ~IRenderSource() = default;
  // The document read; null once it has gone. Any thread.
  virtual TAudioObject* Document() const = 0;
  // The channels every reader delivers; 0 once the document has gone.
  virtual int ChannelCount() const = 0;
  // A reader of the frames [from, to), with the frames it will deliver
  // (negative: rolled-out loops would give too many). Throws TException
  // when the document has gone. On the rendering's thread.
  virtual std::unique_ptr<TSampleCollector> MakeReader(frame_t from, frame_t to, const TRenderRead& read,
                                                       frame_t& length) const = 0;
  // The frames first ... last as one file stores them, where the source
  // reads them unchanged from it (an unedited audio file in a plain format):
  // an analysis then converts them beside its measures. Null otherwise.
  // Main thread.
  virtual std::unique_ptr<TStoredRangeReader> MakeStoredReader(frame_t /*first*/, frame_t /*last*/) const
  {
    return nullptr;
  }
};
