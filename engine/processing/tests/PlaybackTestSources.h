/*
 * Playback tests get known sample values and a log of how each playback ended. RampRequest ties
 * the pieces together: it puts the document, a new agent and the source's channel mask into a
 * request. The agent later builds a collector over the same source, and reads through that source
 * yield values computed from the frame position, so no audio data is stored. Stops and notices
 * come back to the document, which keeps them for the test to check. Document and source are held
 * by pointer or reference, so both must outlive the request.
 */
#pragma once

// A ramp document for playback tests: its sample source, the agent that
// makes its collector, and a document that records the ends it is told of.

#include "engine/processing/TPlaybackRequest.h"
#include "model/audio/tests/AudioObjectFixtures.h"
#include "model/document/ISampleSource.h"
#include "model/document/TReadAgent.h"
#include "model/document/TSampleCollector.h"

#include <QMutex>

#include <atomic>
#include <stdexcept>
#include <vector>

// A document whose channel c holds (c + 1) * 100000 + frame; it can be made
// to fail its reads.
class TRampSource : public ISampleSource
{
public:
  TRampSource(frame_t length, int channels) : m_length(length), m_channels(channels) {}
  void LockSamples() const override { m_lock.lock(); }
  void UnlockSamples() const override { m_lock.unlock(); }
  // Sets one low bit per channel: 2 channels give (1 << 2) - 1 = 3. The count must stay below 64,
  // since a wider shift is undefined.
  quint64 GetSourceChannelMask() const override { return (quint64(1) << m_channels) - 1; }
  frame_t GetSourceLength() const override { return m_length; }
  const TMarkerSequence* GetSourceMarkers() const override { return &m_markers; }
  TFrameRange GetSourceSelection() const override { return m_selection; }
  std::unique_ptr<TReadAgent> CreateSampleReader(const TChannelSet& channels,
                                                 const TFileAccessOptions& options) override
  {
    return std::make_unique<TReadAgent>(channels, options);
  }
  // Channels are counted within the reader's set and frames are written from offset on. With
  // position 64, i = 3 in the second channel gives 200067. The source length does not bound the
  // read, and floats hold these whole numbers exactly only up to 16777216.
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags&, const TFileAccessOptions&, int) override
  {
    if (m_failReads)
      throw std::runtime_error("read failed");
    for (int c = 0; c < reader.GetChannels().GetChannelCount(); ++c)
      for (int i = 0; i < count; ++i)
        buffers[c][offset + i] = float((c + 1) * 100000 + position + i);
    return count;
  }

  frame_t m_length;
  int m_channels;
  TMarkerSequence m_markers;
  TFrameRange m_selection;
  // Atomic, so a test can switch failures on while another thread reads.
  std::atomic<bool> m_failReads{false};
  // Recursive, so a thread that already holds the samples can lock them again; each lock needs its
  // own unlock.
  mutable QRecursiveMutex m_lock;
};

class TRampAgent : public TPlaybackAgent
{
public:
  explicit TRampAgent(TRampSource& source) : TPlaybackAgent(), m_source(source) {}
  // The clone refers to the same source, which therefore has to outlive every copy of the agent.
  std::unique_ptr<TPlaybackAgent> Clone() const override { return std::make_unique<TRampAgent>(m_source); }
  std::unique_ptr<TSampleCollector> CreateSampleCollector(TAudioObject*, quint64 mask, int,
                                                          const TPlayRange& range, frame_t reference,
                                                          frame_t playFrom, frame_t, frame_t* seek, bool,
                                                          void*, int) override
  {
    // The collector must exist before the seek position is known, because SetPlayRanges computes
    // it; seek must not be null.
    auto collector = std::make_unique<TSampleCollector>(true, m_source, TSampleCollector::kFloatFormat, mask,
                                                        TFileAccessOptions());
    *seek = collector->SetPlayRanges(range, reference, playFrom, -1, false, TSampleCollector::kSeekStart,
                                     true, true);
    return collector;
  }
  TRampSource& m_source;
};

// Records the end of every playback that the document was told about.
class TStopRecordingDocument : public TTestAudioObject
{
public:
  TStopRecordingDocument(TDocFactory* factory, frame_t length, int channels)
      : TTestAudioObject(factory, length, TSamplePattern(0x40111, channels, false, 44100))
  {
  }
  void DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool fromStopMessage,
                          bool endReached, bool returnToStart) override
  {
    // Recorded before the base class handles the stop, in the field order of TStop.
    m_stops.push_back({reference, stop, wasPlaying, endReached});
    TTestAudioObject::DoAfterStopCommand(reference, stop, wasPlaying, fromStopMessage, endReached,
                                         returnToStart);
  }
  // The engine's thread tells of the end just after it posts the stop.
  void NotifyPlayback(bool starting) override
  {
    QMutexLocker lock(&m_noticesMutex);
    m_notices.push_back(starting);
  }
  std::vector<bool> Notices() const
  {
    // Returns a copy made under the lock, so the caller can walk it while further notices arrive.
    QMutexLocker lock(&m_noticesMutex);
    return m_notices;
  }

  struct TStop
  {
    frame_t reference, stop;
    bool wasPlaying, endReached;
  };
  // Has no lock, unlike the notices: read it on the thread that delivers the stops, or after they
  // are done.
  std::vector<TStop> m_stops;

private:
  mutable QMutex m_noticesMutex;
  std::vector<bool> m_notices;
};

// A request that plays the document from its start through a ramp agent.
inline TPlaybackRequest RampRequest(TAudioObject& document, TRampSource& source)
{
  TPlaybackRequest request;
  request.document = &document;
  request.agent = std::make_unique<TRampAgent>(source);
  request.channelMask = source.GetSourceChannelMask();
  request.playFrom = 0;
  request.reference = 0;
  return request;
}
