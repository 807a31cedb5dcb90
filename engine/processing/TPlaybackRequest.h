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
#include <optional>

class TAudioObject;
class TSampleCollector;

// What a playback reads. The values are those the engine's peers were
// written against; keep them.
enum class EPlaybackSourceKind : qint32
{
  kAudioFile = 0, // a document's collector
  kMontage = 1,   // a document's collector, always (the montage streamer)
  kPreview = 2,   // the preview routing; the position is the device's
  kCdTrack = 3,   // the CD track task, positions from the map
  kDecodedFile = 6,
  kSecondPreview = 8 // also through the preview routing
};

// Makes the source of a playback: of an audio file, a montage or another
// source.
class TPlaybackAgent
{
public:
  explicit TPlaybackAgent(EPlaybackSourceKind kind = EPlaybackSourceKind::kAudioFile) : m_kind(kind) {}
  virtual ~TPlaybackAgent() = default;

  EPlaybackSourceKind GetKind() const { return m_kind; }
  virtual std::unique_ptr<TPlaybackAgent> Clone() const { return std::make_unique<TPlaybackAgent>(m_kind); }
  // The collector that reads the document for this playback; null when the
  // agent has none. The sought position goes to *seekOut. May throw.
  virtual std::unique_ptr<TSampleCollector>
  CreateSampleCollector(TAudioObject* document, quint64 channelMask, int transformMode,
                        const TPlayRange& range, frame_t reference, frame_t playFrom, frame_t seekIn,
                        frame_t* seekOut, bool wasPlaying, void* callerValue, int trackIndex);

private:
  EPlaybackSourceKind m_kind;
};

struct TPlaybackRequest
{
  TPlaybackRequest() = default;
  TPlaybackRequest(const TPlaybackRequest& other) { *this = other; }
  TPlaybackRequest& operator=(const TPlaybackRequest& other);

  // The source kind of the request: its own, else the agent's.
  EPlaybackSourceKind GetSourceKind() const;

  QPointer<TAudioObject> document;
  std::unique_ptr<TPlaybackAgent> agent;
  quint64 channelMask = ~quint64(0);
  int transformMode = 0;
  TSamplePattern pattern;
  qint32 formatCode = 0;
  int outputBits = 0;
  bool queueRoad = false;
  TPlayRange playRange;
  std::optional<EPlaybackSourceKind> sourceKind; // none: the agent's kind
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
