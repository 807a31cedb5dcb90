#pragma once

// The private empty medium of a media reference without a document: it has
// the pattern it was made with, no length and reads silence.

#include "model/audio/TAbstractMedia.h"
#include "model/audio/TSamplePattern.h"

class TVoidMedia : public TAbstractMedia
{
public:
  explicit TVoidMedia(const TSamplePattern& pattern) : TAbstractMedia(nullptr), m_pattern(pattern) {}

  bool GetMediaSamplePattern(TSamplePattern& pattern) const override;
  int ReadThroughCollector(float** buffers, frame_t start, int count, int flag) override;
  int ReadBlockCached(TMultiFileBuffer* buffer, int readerId, frame_t start, int count, quint64 channelMask,
                      float** buffers, int column, const TFileAccessOptions* options, bool prefetch,
                      int midSide, bool invert) override;

private:
  TSamplePattern m_pattern;
};
