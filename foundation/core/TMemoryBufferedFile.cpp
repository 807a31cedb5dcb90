/*
 * Presents part of a memory file as a buffer region whose bytes are used where they lie. The
 * constructor fixes start and length, GetDirectMemory turns them into a pointer, and ReadAt and
 * WriteAt go straight to the memory file. The region keeps only a reference, so the memory file
 * must outlive it.
 */
#include "foundation/core/TMemoryBufferedFile.h"

#include "foundation/core/TMemoryFile.h"
#include "foundation/core/TMultiFileBuffer.h"

#include <algorithm>
#include <memory>

// A negative length asks for the whole file, and what lies past its end is cut off: with 1000
// bytes, start 200 and length -1, the region gets 800. A start beyond the end gives an empty
// region.
TMemoryBufferedFile::TMemoryBufferedFile(TMemoryFile& file, int64_t start, int64_t length, int frameSize)
    : TBufferedFile(&file, start,
                    std::clamp<int64_t>(length < 0 ? file.GetSize() : length, 0,
                                        std::max<int64_t>(file.GetSize() - start, 0)),
                    frameSize, 0),
      m_file(file)
{
}

void TMemoryBufferedFile::Register(TMultiFileBuffer& buffer, int slot, TMemoryFile& file, int64_t start,
                                   int64_t length, int channels, int sampleWidth)
{
  // One frame is a sample for every channel: 2 channels of 3 bytes make 6.
  buffer.RegisterRegion(slot,
                        std::make_unique<TMemoryBufferedFile>(file, start, length, channels * sampleWidth));
}

char* TMemoryBufferedFile::GetDirectMemory()
{
  // Asked anew at every lookup, so a memory file that grew is seen where it now lies.
  if (GetStart() + GetLength() > m_file.GetSize() || GetLength() == 0)
    return nullptr;
  // The pointer holds only until the memory file changes size, which may move its bytes.
  return m_file.GetData() + GetStart();
}

int64_t TMemoryBufferedFile::ReadAt(int64_t position, void* bytes, int64_t count)
{
  // The position counts from the beginning of the memory file, not of the region.
  return m_file.ReadAt(position, bytes, count);
}

bool TMemoryBufferedFile::WriteAt(int64_t position, const void* bytes, int64_t count)
{
  return m_file.WriteAt(position, bytes, count);
}
