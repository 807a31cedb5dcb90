/*
 * Presents a montage as a sample source and makes the reader whose file buffer the clips share.
 * The source holds only a reference to the montage, so its answers follow the montage's current
 * state and the montage must outlive it.
 */
#include "engine/montage/TMontageReadIterator.h"

#include "model/montage/TMontage.h"

#include <algorithm>

TMontageReadIterator::TMontageReadIterator(const TChannelSet& channels, const TFileAccessOptions& options,
                                           const TMontage& montage)
    : TReadAgent(channels, options)
{
  // Three files a track can be open at once: the clips around a crossfade.
  const int channelCount = std::max(2, montage.GetSamplePattern().GetChannelCount());
  // Four stereo tracks give 3 * 4 * 2 = 24 blocks; a montage without tracks still gets one per
  // channel.
  const int blocks = std::max(3 * montage.GetTrackCount(), 1) * channelCount;
  m_buffer = std::make_unique<TAudioFileReadBuffer>(channelCount, options, blocks,
                                                    (options.mode & TFileAccessOptions::kStreaming) != 0);
}

void TMontageReadIterator::StopUsingFile(const void* file)
{
  if (m_buffer)
    m_buffer->StopUsingFile(file);
}

void TMontageSampleSource::LockSamples() const
{
  // Stays locked on return, so each call needs a matching UnlockSamples().
  m_montage.GetMutex()->lock();
}

void TMontageSampleSource::UnlockSamples() const
{
  m_montage.GetMutex()->unlock();
}

quint64 TMontageSampleSource::GetSourceChannelMask() const
{
  // A mono montage answers two channels as well, matching the least the reader's buffer is sized
  // for.
  return TChannelSet::DefaultMaskForCount(std::max(2, m_montage.GetSamplePattern().GetChannelCount()));
}

frame_t TMontageSampleSource::GetSourceLength() const
{
  return m_montage.GetLength();
}

const TMarkerSequence* TMontageSampleSource::GetSourceMarkers() const
{
  return m_montage.GetMarkerSequence();
}

TFrameRange TMontageSampleSource::GetSourceSelection() const
{
  // A last frame before the first means an empty range, so no selection is ever reported.
  return TFrameRange(0, -1);
}

std::unique_ptr<TReadAgent> TMontageSampleSource::CreateSampleReader(const TChannelSet& channels,
                                                                     const TFileAccessOptions& options)
{
  return std::make_unique<TMontageReadIterator>(channels, options, m_montage);
}

int TMontageSampleSource::ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t, int count,
                                      const TSampleReadFlags&, const TFileAccessOptions&, int)
{
  // Channels without a buffer are passed over, and the full count is answered, so the silence
  // counts as a complete read.
  for (int c = 0; c < reader.GetChannels().GetChannelCount(); ++c)
    if (buffers[c])
      std::fill_n(buffers[c] + offset, count, 0.0f);
  return count;
}
