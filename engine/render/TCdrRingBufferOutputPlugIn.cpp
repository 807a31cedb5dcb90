/*
 * Ends a rendering's chain by converting its float blocks into the writer's ring. Process first
 * drops the frames of the chain's delay, then alternates between waiting for space and copying
 * under the ring's lock. The destructor tells the writer and the job how it ended, from what
 * OnPassEnd and Process noted.
 */
#include "engine/render/TCdrRingBufferOutputPlugIn.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TException.h"
#include "foundation/core/TReadWriteSynchronizer.h"
#include "model/audio/SampleConversion.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kAnswerWrongChannels = 1026;

} // namespace

const TPluginRef& CdrRingBufferRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("CdrRingBuffer"), kPluginTypeQueueNode);
  return ref;
}

TCdrRingBufferOutputPlugIn::TCdrRingBufferOutputPlugIn(CBQueueDispatcher callback, void* userData,
                                                       TRenderJob job)
    : TAbstractAudioQueueElement(callback, userData, 0), m_job(job.dynamicCast<TCdrRingBufferOpcodes>())
{
  // The ring must hold whole frames: positions are divided by samplesPerFrame later, and a frame
  // split across the wrap would break that. The upper bound is the size of m_slots, which has one
  // entry for each sample of a frame.
  if (!m_job || !m_job->ring || !m_job->ringLock || !m_job->synchronizer || m_job->samplesPerFrame < 1 ||
      m_job->samplesPerFrame > int(m_slots.size()) || m_job->ring->capacity <= 0 ||
      m_job->ring->capacity % m_job->samplesPerFrame != 0)
    throw TException(QStringLiteral("CdrRingBuffer"));
  SetPluginRef(CdrRingBufferRef());
}

TCdrRingBufferOutputPlugIn::~TCdrRingBufferOutputPlugIn()
{
  // Complete needs all three: the last pass ended, no block was given up, and nobody cancelled.
  // The job is valid here, as a constructor that throws leaves no object to destroy.
  const int code =
      m_lastPassEnded && !m_writerGone && !m_job->cancelled.load() ? kEndCodeComplete : kEndCodeIncomplete;
  m_job->synchronizer->SetThreadEndCode(TThreadSynchronizer::kProducingSide, code, m_job->ringLock);
  m_job->SetFinished(code == kEndCodeComplete ? TStatus() : TStatus(TError::Cancelled()), {});
}

int TCdrRingBufferOutputPlugIn::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved,
                                                qint32&)
{
  m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  reserved = 0;
  return m_job->requiredChannels != 0 && m_job->requiredChannels != channels ? kAnswerWrongChannels : 0;
}

int TCdrRingBufferOutputPlugIn::OnFormatChange(int, qint32& outputChannels, qint32& sampleRate,
                                               qint32& reserved, qint32&)
{
  sampleRate = m_sampleRate;
  outputChannels = 0;
  reserved = 0;
  return 0;
}

int TCdrRingBufferOutputPlugIn::OnStartProcessing(const TAudioQueueContext*, int)
{
  // Asked with the first block: the chain's delay is known once every
  // element has started.
  m_framesToSkip = -1;
  return 0;
}

int TCdrRingBufferOutputPlugIn::OnPassEnd(int lastPass)
{
  if (lastPass)
    m_lastPassEnded = true;
  return 0;
}

bool TCdrRingBufferOutputPlugIn::WriterGone() const
{
  const TReadWriteSynchronizer& sync = *m_job->synchronizer;
  return sync.HasEnded(TThreadSynchronizer::kReadingSide) || sync.IsCancelled() || m_job->cancelled.load();
}

int TCdrRingBufferOutputPlugIn::CopyIntoRing(float* const* channels, int first, int frames)
{
  TCdrSampleRing& ring = *m_job->ring;
  const int perFrame = m_job->samplesPerFrame;
  TScopedCriticalSection guard(*m_job->ringLock);
  // Counted in frames and only up to the wrap or the oldest unread sample. With 1000 samples in
  // stereo, writePosition 900 and fill 100, a block of 200 frames gets 50 in here; the next call
  // starts at 0 and takes the other 150.
  const int k = std::min(ring.ContiguousSpace() / perFrame, frames);
  if (k > 0) {
    const int heard =
        m_job->heardChannels > 0 ? std::min(m_job->heardChannels, m_inputChannels) : m_inputChannels;
    // Each sample of the ring's frame gets a source channel. With two samples per frame and one
    // heard channel, both slots point to channel 0; with two heard, to 0 and 1.
    for (int s = 0; s < perFrame; ++s)
      m_slots[size_t(s)] = channels[std::min(s, heard - 1)];
    ConvertFromFloat(m_slots.data(), -1, first, perFrame, k, ring.Data(), ring.writePosition / perFrame,
                     m_job->sampleFormat);
    ring.writePosition = (ring.writePosition + k * perFrame) % ring.capacity;
    // Position and fill move together under the lock, since the reader derives its own position
    // from both.
    ring.fill = std::min(ring.capacity, ring.fill + k * perFrame);
  }
  if (m_job->fillCell)
    m_job->fillCell->exchange(float(ring.fill / perFrame) / float(ring.capacity / perFrame));
  // Still under the lock, so the events match the fill, and done even when nothing was copied.
  m_job->synchronizer->UpdateFromFill(ring.fill, ring.capacity);
  return std::max(k, 0);
}

int TCdrRingBufferOutputPlugIn::Process(TAudioBlockBuffer& block, int)
{
  int n = block.frames;
  if (n <= 0)
    return kProcessEndOfPass;
  // Without a channel, CopyIntoRing would index channel -1.
  if (m_inputChannels < 1)
    return kProcessEndOfPass;
  // The chain's delay never reaches the writer.
  int first = 0;
  // A latency of 700 with blocks of 512 empties the first block and leaves 188; the second then
  // starts at frame 188 and delivers 324.
  if (m_framesToSkip < 0)
    m_framesToSkip = int(std::max<qint64>(0, CallHost(kHostGetLatency)));
  if (m_framesToSkip >= n) {
    m_framesToSkip -= n;
    block.SetLength(0);
    return 0;
  }
  if (m_framesToSkip > 0) {
    first = m_framesToSkip;
    n -= m_framesToSkip;
    m_framesToSkip = 0;
  }
  float* const* channels = block.Work();
  while (n > 0) {
    // The wait is bounded and the lock is not held, so the writer can take samples and its end is
    // noticed even when no space ever comes.
    const bool space = m_job->synchronizer->SpaceAvailable().Wait(kWaitStepMs);
    if (WriterGone()) {
      // The frames are lost: what the writer has is incomplete.
      m_writerGone = true;
      return kProcessEndOfPass;
    }
    if (!space)
      continue;
    const int k = CopyIntoRing(channels, first, n);
    first += k;
    n -= k;
  }
  return 0;
}
