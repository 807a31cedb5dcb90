#include "model/file/TStoredBytesMapping.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace {
// The pages stay mapped for reads still under way, but need no longer be
// held: a read after this faults them in again from the file.
void LetPagesGo(const TMemoryMappedFile& mapping)
{
  if (mapping.GetData())
    madvise(const_cast<char*>(mapping.GetData()), size_t(mapping.GetSize()), MADV_DONTNEED);
}
} // namespace

const char* TStoredBytesMapping::Find(int descriptor, int64_t position, int64_t count)
{
  if (m_state == EState::kNotTried) {
    struct stat info;
    const bool regular = descriptor >= 0 && fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
                         info.st_size <= kMaxMappedBytes;
    m_state = regular && m_mapping->MapDescriptor(descriptor) && m_mapping->IsGuarded() ? EState::kMapped
                                                                                        : EState::kGivenUp;
    if (m_state == EState::kGivenUp)
      m_mapping->Close();
  }
  if (m_state != EState::kMapped || position < 0 || count <= 0 || position + count > m_mapping->GetSize())
    return nullptr;
  return m_mapping->GetData() + position;
}

bool TStoredBytesMapping::ReachesPast(int descriptor, int64_t end) const
{
  // A file cut short loses its pages past the new end from the mapping:
  // reading one faults, and the guard marks the mapping lost. So the file
  // still holds every byte before end when the page that starts at the
  // next page boundary is readable, which costs a load (the conversions
  // fetched it ahead already) where asking for the size costs a call into
  // the system. The mapping's last page has no page after it.
  constexpr int64_t kPageBytes = 4096;
  const int64_t next = (end + kPageBytes - 1) / kPageBytes * kPageBytes;
  if (next < m_mapping->GetSize()) {
    const char byte = *static_cast<const volatile char*>(m_mapping->GetData() + next);
    (void)byte; // the load alone tells: a fault there marks the mapping lost
    return !m_mapping->IsLost();
  }
  struct stat info;
  return fstat(descriptor, &info) == 0 && info.st_size >= end;
}

bool TStoredBytesMapping::Confirm(int descriptor, int64_t end)
{
  if (!m_mapping->IsLost() && ReachesPast(descriptor, end))
    return true;
  if (m_state == EState::kMapped) {
    m_state = EState::kGivenUp;
    LetPagesGo(*m_mapping);
  }
  return false;
}

void TStoredBytesMapping::Close()
{
  if (m_state == EState::kNotTried || !m_mapping->GetData()) {
    m_mapping->Close();
  } else {
    LetPagesGo(*m_mapping);
    m_retired.push_back(std::move(m_mapping));
    m_mapping = std::make_unique<TMemoryMappedFile>();
  }
  m_state = EState::kNotTried;
}
