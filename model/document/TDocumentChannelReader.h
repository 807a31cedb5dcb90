#pragma once
// One channel of a document read block by block, for edits that compute new
// samples from the document's own: frames past its end read as silence, and
// a read error is thrown as a TException naming the document.
#include "model/audio/AudioTypes.h"

#include <memory>
#include <vector>

class TWave;
class TWaveSampleReadAgent;

class TDocumentChannelReader
{
public:
  TDocumentChannelReader(const TWave& document, int channel);
  ~TDocumentChannelReader();
  TDocumentChannelReader(const TDocumentChannelReader&) = delete;
  TDocumentChannelReader& operator=(const TDocumentChannelReader&) = delete;

  // The count frames from start; valid until the next read.
  const float* Read(frame_t start, int count);

private:
  const TWave& m_document;
  std::unique_ptr<TWaveSampleReadAgent> m_agent;
  std::vector<float> m_samples;
};
