#pragma once
// The files of a save that writes more than one, each written whole under a
// temporary name beside its destination before any of them is put in place:
// a save that fails or stops on its second file leaves the first where it
// was too. The save then takes each written file by its destination and
// puts it in place with the replacement that deletes it otherwise; what is
// not taken is deleted when this goes.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/document/TSafeAudioFileWriter.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TFileReplacement;

class TWrittenAheadFiles
{
public:
  // What the write of one file needs, taken on the main thread.
  struct TWrite
  {
    TAudioWriteRequest request;
    TSafeAudioFileWriter::TSource source;
    TSafeAudioFileWriter::TExactSource exact;
    // What the progress of a write in the foreground says.
    QString progressText;
  };
  struct TWritten
  {
    TFileName temporary;
    TFileReplacement* replacement = nullptr;
    QStringList warnings;
  };

  TWrittenAheadFiles();
  explicit TWrittenAheadFiles(std::vector<TWrite> writes);
  ~TWrittenAheadFiles();
  TWrittenAheadFiles(TWrittenAheadFiles&&) noexcept;
  TWrittenAheadFiles& operator=(TWrittenAheadFiles&&) noexcept;

  int Count() const { return int(m_files.size()); }
  const TAudioWriteRequest& Request(int index) const { return m_files[size_t(index)].write.request; }
  const QString& ProgressText(int index) const { return m_files[size_t(index)].write.progressText; }
  int64_t FramesTotal() const;
  // Writes the file of the index, on any thread: a failure answers its
  // error, told as the failure of that file, a stop a cancelled error.
  TStatus WriteFile(int index, const TSafeAudioFileWriter::TProgress& progress);
  bool AllWritten() const;
  // The written file of a destination; none before every file is whole, for
  // a name no file has, and once taken.
  std::optional<TWritten> Take(const TFileName& destination);

private:
  struct TEntry
  {
    TWrite write;
    std::unique_ptr<TFileReplacement> replacement;
    TFileName temporary;
    QStringList warnings;
    bool taken = false;
  };
  std::vector<TEntry> m_files;
};
