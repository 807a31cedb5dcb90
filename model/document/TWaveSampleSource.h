#pragma once
// The audio-file document as the source that sample collectors read (the
// playback, the saves, the analyses): its sample lock, channels, length,
// markers and selection, and the document's own read agents. Part of the
// document, made and destroyed with it.
#include "model/document/ISampleSource.h"

class TWave;

class TWaveSampleSource final : public ISampleSource
{
public:
  explicit TWaveSampleSource(TWave& document) : m_document(document) {}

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
  int ReadSamplesExact(TReadAgent& reader, double** buffers, frame_t position, int count) override;
  TStoredFrameRuns GetStoredFrameRuns(quint64 channelMask, frame_t frames,
                                      const TSamplePattern& stored) const override;

  TWave& Document() const { return m_document; }

private:
  TWave& m_document;
};
