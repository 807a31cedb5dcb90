#pragma once
// A guarded read-only mapping of an audio file, made when first asked for,
// for readers that convert stored samples straight out of the file's pages
// instead of reading them into a buffer first and converting them from
// there. A read that the file did not back (it shrank under the program:
// the guard put zeros in its place, or the new end lies inside the last
// page) is not confirmed, and from then on the mapping is no longer handed
// out: those reads and all later ones go through positioned reads, which
// give the short read and its error. A mapping once handed out stays mapped
// as long as this object, through Close included: a reader on another
// thread may still convert from pieces of it while the file is reopened
// (a save moves the file aside and opens it again), and its pages must not
// go from under it. The pages read
// stay mapped, as letting them go and faulting them in again costs more than
// the copy that the mapping spares: so only files up to kMaxMappedBytes are
// mapped, which bounds what the program holds mapped of each file (pages of
// the system's cache, which it may take back).
#include "foundation/core/TMemoryMappedFile.h"

#include <cstdint>
#include <memory>
#include <vector>

class TStoredBytesMapping
{
public:
  // Longer files are read into a buffer as before.
  static constexpr int64_t kMaxMappedBytes = int64_t(256) * 1024 * 1024;

  // The bytes position ... position + count - 1 of the file behind the
  // descriptor, in place; null when the file cannot be mapped (not a
  // regular file, longer than kMaxMappedBytes, a failed mmap, no room in
  // the guard), the bytes lie past the mapping, or the mapping was given up.
  const char* Find(int descriptor, int64_t position, int64_t count);
  // After the bytes that Find gave up to end were read: whether they were
  // the file's. False gives the mapping up.
  bool Confirm(int descriptor, int64_t end);
  // The next Find maps the file again. A mapping that was handed out is
  // kept, its pages let go, until this object goes.
  void Close();

private:
  // Whether the file behind the descriptor still holds every byte before
  // end (a file cut short under the mapping does not).
  bool ReachesPast(int descriptor, int64_t end) const;
  enum class EState
  {
    kNotTried,
    kMapped,
    kGivenUp,
  };
  std::unique_ptr<TMemoryMappedFile> m_mapping = std::make_unique<TMemoryMappedFile>();
  // Mappings handed out before a Close, for readers still using them.
  std::vector<std::unique_ptr<TMemoryMappedFile>> m_retired;
  EState m_state = EState::kNotTried;
};
