/*
 * Turns frame ranges into byte ranges of the descriptor: with data at 44 and 4-byte frames, frame
 * 10 starts at byte 84.
 */
#include "model/file/TStoredFrameBytes.h"

#include "foundation/core/TFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

TStoredFrameBytes::TStoredFrameBytes(int descriptor, int64_t dataOffset, int bytesPerFrame)
    : m_descriptor(descriptor), m_dataOffset(dataOffset), m_bytesPerFrame(bytesPerFrame)
{
}

TStoredFrameBytes::~TStoredFrameBytes()
{
  if (m_descriptor >= 0)
    ::close(m_descriptor);
}

bool TStoredFrameBytes::Read(int64_t first, int64_t count, char* out) const
{
  if (count <= 0)
    return true;
  if (first < 0)
    return false;
  const int64_t bytes = count * m_bytesPerFrame;
  const int64_t read = TFile::ReadAt(m_descriptor, m_dataOffset + first * m_bytesPerFrame, out, bytes);
  if (read < 0)
    return false;
  // A short read still succeeds: if 250 of 400 bytes arrive, the last 150 are zeroed, so out never
  // keeps stale bytes.
  std::memset(out + read, 0, size_t(bytes - read));
  return true;
}

void TStoredFrameBytes::Prefetch(int64_t first, int64_t count) const
{
  if (count > 0 && first >= 0)
    ::posix_fadvise(m_descriptor, m_dataOffset + first * m_bytesPerFrame, count * m_bytesPerFrame,
                    POSIX_FADV_WILLNEED);
}
