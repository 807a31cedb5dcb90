/*
 * Lets sample collectors read a document by passing their calls on to the TWave it refers to, and
 * keeps no other state. A collector obtains an agent from CreateSampleReader and hands it back
 * with each read. The exact read and the search for stored runs hold the document's mutex while
 * they use its channel list.
 */
#include "model/document/TWaveSampleSource.h"

#include "model/document/TWave.h"

#include <QMutexLocker>

// Must be paired with UnlockSamples by the caller, as nothing here releases the lock on an early
// exit.
void TWaveSampleSource::LockSamples() const
{
  m_document.Lock();
}

void TWaveSampleSource::UnlockSamples() const
{
  m_document.Unlock();
}

quint64 TWaveSampleSource::GetSourceChannelMask() const
{
  return m_document.GetChannelMask();
}

frame_t TWaveSampleSource::GetSourceLength() const
{
  return m_document.GetLength();
}

const TMarkerSequence* TWaveSampleSource::GetSourceMarkers() const
{
  return m_document.GetMarkerSequence();
}

TFrameRange TWaveSampleSource::GetSourceSelection() const
{
  return m_document.GetSelection();
}

std::unique_ptr<TReadAgent> TWaveSampleSource::CreateSampleReader(const TChannelSet& channels,
                                                                  const TFileAccessOptions& options)
{
  return m_document.CreateReadAgent(channels, options);
}

int TWaveSampleSource::ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position,
                                   int count, const TSampleReadFlags& flags,
                                   const TFileAccessOptions& options, int transform)
{
  // Collectors of this document read with the agents it made for them.
  auto& agent = static_cast<TWaveSampleReadAgent&>(reader);
  return m_document.ReadBlock(agent, buffers, offset, position, count, flags.prefetch, &options, transform,
                              flags.invert);
}

// The cast is unchecked, so the reader has to be a TWaveSampleReadAgent.
int TWaveSampleSource::ReadSamplesExact(TReadAgent& reader, double** buffers, frame_t position, int count)
{
  QMutexLocker lock(m_document.GetMutex());
  return static_cast<TWaveSampleReadAgent&>(reader).ReadBlockExact(m_document.Channels(), buffers, position,
                                                                   count);
}

TStoredFrameRuns TWaveSampleSource::GetStoredFrameRuns(quint64 channelMask, frame_t frames,
                                                       const TSamplePattern& stored) const
{
  // Held until the return value is built, since the search works on the channel list itself.
  QMutexLocker lock(m_document.GetMutex());
  return FindStoredFrameRuns(m_document.Channels().Read(), channelMask, frames, stored);
}
