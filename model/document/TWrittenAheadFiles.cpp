/*
 * Carries a set of file writes through two stages: WriteFile fills in the temporary name and
 * warnings of one entry, and Take hands entries out once AllWritten holds. A non-empty temporary
 * name marks a finished file throughout. Each entry gets its replacement object at construction,
 * before anything is written.
 */
#include "model/document/TWrittenAheadFiles.h"

#include "foundation/core/UsersFileError.h"
#include "model/file/TFileReplacement.h"

#include <algorithm>
#include <numeric>

TWrittenAheadFiles::TWrittenAheadFiles() = default;

TWrittenAheadFiles::TWrittenAheadFiles(std::vector<TWrite> writes)
{
  for (TWrite& write : writes)
    m_files.push_back({std::move(write), std::make_unique<TFileReplacement>()});
}

TWrittenAheadFiles::~TWrittenAheadFiles() = default;
TWrittenAheadFiles::TWrittenAheadFiles(TWrittenAheadFiles&&) noexcept = default;
TWrittenAheadFiles& TWrittenAheadFiles::operator=(TWrittenAheadFiles&&) noexcept = default;

int64_t TWrittenAheadFiles::FramesTotal() const
{
  return std::accumulate(m_files.begin(), m_files.end(), int64_t(0),
                         [](int64_t sum, const TEntry& file) { return sum + file.write.request.frames; });
}

TStatus TWrittenAheadFiles::WriteFile(int index, const TSafeAudioFileWriter::TProgress& progress)
{
  TEntry& file = m_files[size_t(index)];
  const TWrite& write = file.write;
  TStatus written = ResultOfUsersFileWrite(write.request.destination, [&]() -> TStatus {
    file.temporary = TSafeAudioFileWriter::WriteTemporary(write.request, write.source, progress,
                                                          *file.replacement, write.exact, &file.warnings);
    return {};
  });
  // No error but an empty name means that the writer was stopped.
  if (written && file.temporary.IsEmpty())
    return TError::Cancelled();
  return written;
}

bool TWrittenAheadFiles::AllWritten() const
{
  // all_of is true for an empty list, so having no files is ruled out first.
  return !m_files.empty() && std::all_of(m_files.begin(), m_files.end(),
                                         [](const TEntry& file) { return !file.temporary.IsEmpty(); });
}

std::optional<TWrittenAheadFiles::TWritten> TWrittenAheadFiles::Take(const TFileName& destination)
{
  // Nothing is put in place before every file is whole.
  if (!AllWritten())
    return std::nullopt;
  for (TEntry& file : m_files)
    if (!file.taken && file.write.request.destination == destination) {
      file.taken = true;
      // The replacement stays owned by this object, which must therefore outlive the caller's use
      // of the pointer.
      return TWritten{file.temporary, file.replacement.get(), file.warnings};
    }
  return std::nullopt;
}
