#pragma once
// The ring of samples between a rendering and the CD or DVD writer: the
// rendering's "CdrRingBuffer" element puts converted frames in, the writer
// thread takes them out. Both sides change the fill and the write position
// only under the ring's lock and tell each other through the synchronizer's
// events; a side never waits while it holds the lock.
#include "engine/render/TRenderingOpcodes.h"

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <vector>

class TCriticalSection;
class TReadWriteSynchronizer;

class TCdrSampleRing
{
public:
  // `capacity` samples of the sample format (a whole number of frames).
  TCdrSampleRing(qint32 capacity, qint32 bytesPerSample);

  void* Data() { return m_data.data(); }
  qint32 bytesPerSample;
  qint32 capacity;
  // Samples stored that the writer has not taken yet.
  qint32 fill = 0;
  // Where the next sample goes; the writer reads from writePosition - fill.
  qint32 writePosition = 0;

  // The writer's side: takes up to `maxSamples` of the oldest samples into
  // `destination` (at most two pieces across the wrap) and updates the
  // events. Answers the samples taken. Takes the lock itself.
  qint32 Take(void* destination, qint32 maxSamples, TCriticalSection& lock, TReadWriteSynchronizer& events);

  // Free contiguous samples behind writePosition (under the lock).
  qint32 ContiguousSpace() const;

private:
  std::vector<char> m_data;
};

// The job of a rendering that feeds the writer: the render job and the
// writer's ring, lock and synchronizer, which the writing side owns and
// keeps until the rendering has ended.
class TCdrRingBufferOpcodes : public TRenderingOpcodes
{
public:
  static QSharedPointer<TCdrRingBufferOpcodes> Create();

  TCdrSampleRing* ring = nullptr;
  TCriticalSection* ringLock = nullptr;
  TReadWriteSynchronizer* synchronizer = nullptr;
  // Receives the ring's fill ratio (0 to 1) for the writer's progress.
  std::atomic<float>* fillCell = nullptr;
  // Keeps the ring, its lock and synchronizer for as long as the rendering
  // holds the job, when the writing side may go first.
  std::shared_ptr<void> ringOwner;
  qint32 samplesPerFrame = 2;
  qint32 sampleFormat = 0x8105; // 16-bit signed little-endian
  qint32 framesPerSector = 588; // one audio-CD sector of 2,352 bytes
  // The channels the chain must deliver; 0 takes any count.
  qint32 requiredChannels = 0;
  // The first channels of the chain that carry the source (a mono montage
  // streams in two, of which the first is its own); the ring's frame
  // repeats the last of them. 0: every channel of the chain.
  qint32 heardChannels = 0;
};
