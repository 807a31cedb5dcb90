#pragma once
// The files of an extraction: each track's name in the destination folder,
// and the sink that writes every read track into its file. A file is
// written beside its name and takes it only once it is complete, so a
// failed or cancelled reading never leaves a half-written file under a
// final name; files finished before a failure stay.
#include "engine/cd/import/CdTrackReading.h"
#include "engine/cd/import/TCddaDiscInfo.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QMutex>

#include <memory>

class TFileOutputTask;

// The file of the track of that row: its name made a safe single element
// (no separator, no leading dot, no control character, at most 200 bytes;
// "Tracks" for a negative row, "Track NN" for an empty name), in the
// folder, with the extension. The result always lies directly inside the
// folder.
TFileName BuildTrackFileName(const TFileName& folder, const QStringList& names, int row,
                             const QString& extension);

class TCdTrackFileSink : public ICdTrackSink
{
public:
  // names: one file per entry of the list, in its order.
  TCdTrackFileSink(const TAudioFileFormatConfig& format, const TCddaDiscInfo& disc, const TCdReadList& list,
                   const std::vector<TFileName>& names, bool peakFiles, bool titlesToMetadata);
  ~TCdTrackFileSink() override;

  bool Open(int entry) override;
  bool Write(const uint8_t* sectors, int count) override;
  bool End(int entry, bool lastEntry, bool keep) override;

  // The files written so far, in order; any thread.
  TFileNameList WrittenFiles() const;
  // The file being written, for the progress display; any thread.
  QString CurrentFile() const;
  // Why the last file failed (empty when none did).
  const TError& LastError() const { return m_error; }
  // Called on the reading's thread for every file kept.
  std::function<void(const TFileName& file, bool lastEntry)> fileKept;

private:
  TAudioFileFormatConfig m_format;
  const TCddaDiscInfo& m_disc;
  const TCdReadList& m_list;
  std::vector<TFileName> m_names;
  bool m_peakFiles;
  bool m_titlesToMetadata;
  std::unique_ptr<TFileOutputTask> m_output;
  TError m_error;
  mutable QMutex m_lock; // guards the two below
  TFileNameList m_written;
  QString m_current;
};
