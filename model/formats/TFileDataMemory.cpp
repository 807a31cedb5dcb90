/*
 * Keeps one process-wide list of blobs, looked up by the pair of code and kind.
 */
#include "model/formats/TFileDataMemory.h"

#include "model/file/EAudioFileType.h"

#include <algorithm>

TFileDataMemory& TFileDataMemory::Instance()
{
  static TFileDataMemory memory;
  return memory;
}

void TFileDataMemory::Remember(const QByteArray& blob, int bitDepth, int code, int kind)
{
  if (code == 0 || code == kFileTypeMatchSource)
    return;
  // Erasing the old entry first keeps each pair unique, which lets Find stop at its first hit.
  std::erase_if(m_entries, [&](const TEntry& e) { return e.code == code && e.kind == kind; });
  m_entries.push_back(TEntry{blob, bitDepth, code, kind});
}

void TFileDataMemory::ForgetTemporary()
{
  std::erase_if(m_entries, [](const TEntry& e) { return e.kind == kMetadata; });
}

const TFileDataMemory::TEntry* TFileDataMemory::Find(int code, int kind) const
{
  const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const TEntry& e) { return e.code == code && e.kind == kind; });
  // Points into the vector, so the result must not be used after a later Remember, ForgetTemporary
  // or Clear.
  return it == m_entries.end() ? nullptr : &*it;
}
