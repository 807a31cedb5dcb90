#include "model/file/TStoredBytesMapping.h"

#include <sys/mman.h>
#include <sys/stat.h>

const char* TStoredBytesMapping::Find(int descriptor, int64_t position, int64_t count)
{
  if (m_state == EState::kNotTried) {
    struct stat info;
    const bool regular = descriptor >= 0 && fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
                         info.st_size <= kMaxMappedBytes;
    m_state = regular && m_mapping.MapDescriptor(descriptor) && m_mapping.IsGuarded() ? EState::kMapped
                                                                                      : EState::kGivenUp;
    if (m_state == EState::kGivenUp)
      m_mapping.Close();
  }
  if (m_state != EState::kMapped || position < 0 || count <= 0 || position + count > m_mapping.GetSize())
    return nullptr;
  return m_mapping.GetData() + position;
}

bool TStoredBytesMapping::Confirm(int descriptor, int64_t end)
{
  struct stat info;
  if (!m_mapping.IsLost() && fstat(descriptor, &info) == 0 && info.st_size >= end)
    return true;
  if (m_state == EState::kMapped) {
    m_state = EState::kGivenUp;
    // The pages stay mapped for reads still under way, but need no longer
    // be held.
    madvise(const_cast<char*>(m_mapping.GetData()), size_t(m_mapping.GetSize()), MADV_DONTNEED);
  }
  return false;
}

void TStoredBytesMapping::Close()
{
  m_mapping.Close();
  m_state = EState::kNotTried;
}
