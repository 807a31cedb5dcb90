#pragma once

// What a playback start asks for: the document, the agent that makes its
// source, channels, format, play range and the start options. Copying a
// request clones the agent.

#include "foundation/core/TFileName.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TPlayRange.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QPointer>

#include <memory>

class TAudioObject;
class TSampleCollector;

// Makes the source of a playback. Kind 0 plays an audio file, 1 a montage;
// 2, 3, 6 and 8 are the other sources (CD tracks, decoded files, previews).
class TPlaybackAgent
{
public:
  explicit TPlaybackAgent(qint32 kind = 0) : m_kind(kind) {}
  virtual ~TPlaybackAgent() = default;

  qint32 GetKind() const { return m_kind; }
  virtual std::unique_ptr<TPlaybackAgent> Clone() const { return std::make_unique<TPlaybackAgent>(m_kind); }
  // The collector that reads the document for this playback; null when the
  // agent has none. The sought position goes to *seekOut. May throw.
  virtual std::unique_ptr<TSampleCollector>
  CreateSampleCollector(TAudioObject* document, quint64 channelMask, int transformMode,
                        const TPlayRange& range, frame_t reference, frame_t playFrom, frame_t seekIn,
                        frame_t* seekOut, bool wasPlaying, void* callerValue, int trackIndex);

private:
  qint32 m_kind;
};

struct TPlaybackRequest
{
  TPlaybackRequest() = default;
  TPlaybackRequest(const TPlaybackRequest& other) { *this = other; }
  TPlaybackRequest& operator=(const TPlaybackRequest& other);

  // The source kind of the request: its own, else the agent's.
  qint32 GetSourceKind() const;

  QPointer<TAudioObject> document;
  std::unique_ptr<TPlaybackAgent> agent;
  quint64 channelMask = ~quint64(0);
  int transformMode = 0;
  TSamplePattern pattern;
  qint32 formatCode = 0;
  int outputBits = 0;
  bool queueRoad = false;
  TPlayRange playRange;
  qint32 sourceKind = -1; // -1: the agent's kind
  frame_t playFrom = -1;
  frame_t reference = -1;
  void* callerValues[3] = {nullptr, nullptr, nullptr};
  quint8 streamOptionByte = 0;
  int streamOptionInt = 0; // lead-in frames of the stream
  bool returnToStart = false;
  bool prepareOnly = false;
  bool quiet = false;
  bool signalFlag = false;
  // The playback output is recorded into this file in this format (both or
  // neither).
  std::unique_ptr<TFileName> recordFileName;
  std::unique_ptr<TAudioFileFormatConfig> recordFormat;
};
