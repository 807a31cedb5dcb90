/*
 * Describes a file region and fits its block size to whole frames.
 */
#include "foundation/core/TBufferedFile.h"

#include <algorithm>

namespace {
// Whole frames only, at least one.
int64_t FrameAlignedBlockSize(int64_t blockSize, int frameSize)
{
  const int64_t frame = std::max(frameSize, 1);
  // Rounds down: 1000 bytes in frames of 6 give 166 * 6 = 996.
  return std::max<int64_t>(blockSize / frame, 1) * frame;
}
} // namespace

TBufferedFile::TBufferedFile(const void* identity, int64_t start, int64_t length, int frameSize,
                             int64_t blockSize)
    : m_identity(identity), m_start(start), m_length(length), m_frameSize(std::max(frameSize, 1)),
      m_blockSize(FrameAlignedBlockSize(blockSize, frameSize))
{
}

bool TBufferedFile::IsSameRegionAs(const TBufferedFile& other) const
{
  // The length is not compared, so a region that has grown still matches.
  return m_identity == other.m_identity && m_start == other.m_start && m_frameSize == other.m_frameSize &&
         m_blockSize == other.m_blockSize;
}
