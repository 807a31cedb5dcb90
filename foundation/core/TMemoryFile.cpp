/*
 * Reads and writes a growable byte vector. ReadAt and WriteAt take an explicit position and do the
 * copying; ReadData, ReadSecure and Write go through them and move the shared position on.
 */
#include "foundation/core/TMemoryFile.h"

#include "foundation/core/TExceptionThrower.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

int64_t TMemoryFile::ReadAt(int64_t position, void* bytes, int64_t count) const
{
  if (position < 0 || count < 0)
    return -1;
  // A read across the end is shortened: 8 bytes asked at position 6 of 10 give 4. At or past the
  // end it gives 0, while -1 is kept for negative arguments.
  const int64_t available = std::clamp<int64_t>(GetSize() - position, 0, count);
  if (available > 0)
    std::memcpy(bytes, m_bytes.data() + position, size_t(available));
  return available;
}

bool TMemoryFile::WriteAt(int64_t position, const void* bytes, int64_t count)
{
  if (position < 0 || count < 0)
    return false;
  // Writing 3 bytes at position 10 of a 4-byte file makes it 13 long, with zeros in bytes 4 to 9.
  // Growing may move the storage, so pointers from GetData end here.
  if (position + count > GetSize())
    m_bytes.resize(size_t(position + count));
  if (count > 0)
    std::memcpy(m_bytes.data() + position, bytes, size_t(count));
  return true;
}

int64_t TMemoryFile::ReadData(void* bytes, int64_t count)
{
  // The -1 of a refused read becomes 0, so the position never moves backwards.
  const int64_t read = std::max<int64_t>(ReadAt(m_position, bytes, count), 0);
  m_position += read;
  return read;
}

void TMemoryFile::ReadSecure(void* bytes, int64_t count)
{
  // On a short read the bytes that were there are already copied and the position has moved when
  // this throws.
  if (ReadData(bytes, count) != count)
    TExceptionThrower::SetAndThrow(
        QCoreApplication::translate("TFile", "The data in memory are shorter than expected."));
}

void TMemoryFile::Write(const void* bytes, int64_t count)
{
  WriteAt(m_position, bytes, count);
  m_position += std::max<int64_t>(count, 0);
}
