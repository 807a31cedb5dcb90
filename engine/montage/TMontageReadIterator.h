#pragma once

// The montage's sample source as a sample collector sees it, and the
// reader it makes: the montage lock is the sample lock, and the reader owns
// the one multi-file buffer through which every clip of a stream reads its
// file, so that clips of one file share cached blocks. The streamer mixes
// the clips itself; the source's own block read answers silence.

#include "model/document/ISampleSource.h"
#include "model/document/TAudioFileReadBuffer.h"

#include <memory>

class TMontage;

class TMontageReadIterator : public TReadAgent
{
public:
  TMontageReadIterator(const TChannelSet& channels, const TFileAccessOptions& options,
                       const TMontage& montage);

  TMultiFileBuffer* GetFileBuffer() const { return m_buffer.get(); }
  void StopUsingFile(const void* file) override;

private:
  std::unique_ptr<TAudioFileReadBuffer> m_buffer;
};

class TMontageSampleSource : public ISampleSource
{
public:
  explicit TMontageSampleSource(TMontage& montage) : m_montage(montage) {}

  void LockSamples() const override;
  void UnlockSamples() const override;
  quint64 GetSourceChannelMask() const override;
  frame_t GetSourceLength() const override;
  const TMarkerSequence* GetSourceMarkers() const override;
  TFrameRange GetSourceSelection() const override;
  std::unique_ptr<TReadAgent> CreateSampleReader(const TChannelSet& channels,
                                                 const TFileAccessOptions& options) override;
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags& flags, const TFileAccessOptions& options, int transform) override;

  TMontage& GetMontage() const { return m_montage; }

private:
  TMontage& m_montage;
};
