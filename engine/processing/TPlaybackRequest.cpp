/*
 * Copies playback requests and settles which kind of source they read. The copy constructor in the
 * header calls the assignment here, so a field added to the struct has to be added to it too, or
 * copies lose the value.
 */
#include "engine/processing/TPlaybackRequest.h"

#include "model/audio/TAudioObject.h"
#include "model/document/TSampleCollector.h"

// A plain agent makes no collector and leaves *seekOut unwritten.
std::unique_ptr<TSampleCollector> TPlaybackAgent::CreateSampleCollector(TAudioObject*, quint64, int,
                                                                        const TPlayRange&, frame_t, frame_t,
                                                                        frame_t, frame_t*, bool, void*, int)
{
  return nullptr;
}

TPlaybackRequest& TPlaybackRequest::operator=(const TPlaybackRequest& other)
{
  if (this == &other)
    return *this;
  document = other.document;
  // An agent class that does not override Clone is copied as a plain TPlaybackAgent of its kind.
  agent = other.agent ? other.agent->Clone() : nullptr;
  channelMask = other.channelMask;
  transformMode = other.transformMode;
  pattern = other.pattern;
  formatCode = other.formatCode;
  outputBits = other.outputBits;
  queueRoad = other.queueRoad;
  playRange = other.playRange;
  sourceKind = other.sourceKind;
  playFrom = other.playFrom;
  reference = other.reference;
  for (int i = 0; i < 3; ++i)
    callerValues[i] = other.callerValues[i];
  streamOptionByte = other.streamOptionByte;
  streamOptionInt = other.streamOptionInt;
  returnToStart = other.returnToStart;
  prepareOnly = other.prepareOnly;
  quiet = other.quiet;
  signalFlag = other.signalFlag;
  recordFileName = other.recordFileName ? std::make_unique<TFileName>(*other.recordFileName) : nullptr;
  recordFormat = other.recordFormat ? std::make_unique<TAudioFileFormatConfig>(*other.recordFormat) : nullptr;
  return *this;
}

// A request marked kPreview with a montage agent answers kPreview; without the mark it answers
// kMontage, and with no agent either, kAudioFile.
EPlaybackSourceKind TPlaybackRequest::GetSourceKind() const
{
  if (sourceKind)
    return *sourceKind;
  return agent ? agent->GetKind() : EPlaybackSourceKind::kAudioFile;
}
