#pragma once
// The iterators that a document keeps per reader id (montage clips that
// play the file), one per document channel, so that every reader keeps its
// position state between block reads. The document guards the table with
// its mutex.
#include "model/document/TVirtualWave.h"
#include "model/document/TWaveInputIterator.h"
#include "model/file/TFileAccessOptions.h"

#include <memory>
#include <utility>
#include <vector>

class TMultiFileBuffer;

class TCachedIteratorTable
{
public:
  using TIterators = std::vector<std::unique_ptr<TWaveInputCachedIterator>>;

  // The reader's iterators, made on first use.
  TIterators& Get(int readerId, const TFileAccessOptions& options, int channelCount);
  // Forgets the reader's iterators; an unknown id does nothing.
  void Release(int readerId);
  void Clear() { m_entries.clear(); }
  bool Has(int readerId) const;

  // Reads through the reader's iterators and the caller's buffer. The
  // caller holds the document mutex.
  int ReadBlock(const std::vector<TVirtualWave>& channels, TMultiFileBuffer* buffer, int readerId,
                frame_t start, int count, quint64 channelMask, float** buffers, int column,
                const TFileAccessOptions* options, bool prefetch, int transform, bool invert,
                bool* readError = nullptr);

private:
  std::vector<std::pair<int, TIterators>> m_entries;
};
