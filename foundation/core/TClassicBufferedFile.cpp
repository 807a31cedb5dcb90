/*
 * Connects a region to a TFile, so that block reads and writes go to positions in that file.
 */
#include "foundation/core/TClassicBufferedFile.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TMultiFileBuffer.h"

#include <fcntl.h>
#include <memory>

TClassicBufferedFile::TClassicBufferedFile(TFile& file, int64_t start, int64_t length, int frameSize,
                                           int64_t blockSize)
    : TBufferedFile(&file, start, length, frameSize, blockSize), m_file(file)
{
}

void TClassicBufferedFile::Register(TMultiFileBuffer& buffer, int slot, TFile& file, int64_t start,
                                    int64_t length, int channels, int sampleWidth, int64_t blockSize)
{
  // The buffer receives ownership of the region. Two channels of 3 bytes make frames of 6 bytes.
  buffer.RegisterRegion(
      slot, std::make_unique<TClassicBufferedFile>(file, start, length, channels * sampleWidth, blockSize));
}

int64_t TClassicBufferedFile::ReadAt(int64_t position, void* bytes, int64_t count)
{
  return m_file.ReadAt(position, bytes, count);
}

bool TClassicBufferedFile::WriteAt(int64_t position, const void* bytes, int64_t count)
{
  return m_file.WriteAt(position, bytes, count);
}

// Advice only: the result is ignored, since reads give the same bytes either way.
void TClassicBufferedFile::DropFromSystemCache(int64_t position, int64_t count)
{
  ::posix_fadvise(m_file.GetDescriptor(), position, count, POSIX_FADV_DONTNEED);
}

void TClassicBufferedFile::Prefetch(int64_t position, int64_t count)
{
  ::posix_fadvise(m_file.GetDescriptor(), position, count, POSIX_FADV_WILLNEED);
}
