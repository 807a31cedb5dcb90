/*
 * Builds the names of track files and writes each read entry to its file. For one entry the order
 * is Open, then Write for each batch of sectors, then End, and only one output exists at a time.
 * The read list and the names are indexed by the same entry number. The lock covers the current
 * name and the list of written files, so both can be asked for while another thread writes.
 */
#include "engine/cd/import/CdTrackFiles.h"

#include "foundation/core/TException.h"
#include "foundation/variables/TCdTrackVariables.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/cd/CdImportSettings.h"
#include "model/document/TFileOutputTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>

namespace {

// Leaves room for an extension within the 255 bytes that common file systems allow for a name.
constexpr int kMaxElementBytes = 200;

} // namespace

TFileName BuildTrackFileName(const TFileName& folder, const QStringList& names, int row,
                             const QString& extension)
{
  // A negative row stands for no single track. A row beyond the names gives an empty text, which
  // the default name below replaces.
  QString element = row < 0 ? QCoreApplication::translate("Cd", "Tracks") : names.value(row);
  element = CutToUtf8Bytes(TFileName::MakeGoodElementFormat(element), kMaxElementBytes).trimmed();
  // Rows count from 0 and default names from 1, so row 4 gets the name of track 5; a negative row
  // counts as 0.
  if (element.isEmpty())
    element = DefaultCdTrackName(std::max(row, 0) + 1);
  // Added after the cut, so a long title never costs the file its extension.
  if (!extension.isEmpty())
    element += QLatin1Char('.') + extension;
  return TFileName(QDir(folder.qString()).filePath(element));
}

TCdTrackFileSink::TCdTrackFileSink(const TAudioFileFormatConfig& format, const TCddaDiscInfo& disc,
                                   const TCdReadList& list, const std::vector<TFileName>& names,
                                   bool peakFiles, bool titlesToMetadata)
    : m_format(format), m_disc(disc), m_list(list), m_names(names), m_peakFiles(peakFiles),
      m_titlesToMetadata(titlesToMetadata)
{
}

TCdTrackFileSink::~TCdTrackFileSink() = default;

bool TCdTrackFileSink::Open(int entry)
{
  const TCdReadEntry& read = m_list.entries[size_t(entry)];
  const TFileName& name = m_names[size_t(entry)];
  {
    QMutexLocker locker(&m_lock);
    m_current = name.qString();
  }
  const TSamplePattern writer(kFormatFloat32LE, 2, false, 44100);
  // The output takes its last frame inclusively: 2 sectors are 1176 frames, 0 to 1175.
  const frame_t frames = frame_t(read.count) * kCdFramesPerSector;
  try {
    // The tags are written as the file opens: the track's data come along.
    TOutputTextVariables variables;
    // An entry whose trackIndex is not a row of the disc is written without tags.
    if (m_titlesToMetadata && read.trackIndex >= 0 && read.trackIndex < m_disc.TrackCount()) {
      const TCddaTrackEntry& track = m_disc.tracks[size_t(read.trackIndex)];
      TCdTrackVariables& cd = variables.cd;
      cd.upcEan = m_disc.catalog;
      // Counts the tracks of this extraction, not those of the disc.
      cd.trackCount = qint32(m_list.entries.size());
      cd.albumCdText = m_disc.albumCdText;
      cd.trackCdText = track.cdText;
      cd.trackTitle =
          track.cdText.texts[0].isEmpty() ? m_disc.names.value(read.trackIndex) : track.cdText.texts[0];
      cd.isrc = track.isrc;
      cd.trackIndex = read.trackIndex;
    }
    m_output = std::make_unique<TFileOutputTask>(false, writer, m_format, name.qString(), nullptr, 0,
                                                 frames - 1, frames, name, nullptr, 0, variables);
    // A ripped track is done when it is whole under its name, as a disc
    // image written to a file is.
    m_output->SetDoneWhenWhole();
    if (m_peakFiles)
      m_output->MakePeakFile();
  } catch (const TException& exception) {
    m_error = TError{exception.GetMessage(), exception.GetSystemError(), exception.GetCode()};
    // Also drops an output that was made before a later step threw. With none left, Write and End
    // return false for this entry.
    m_output.reset();
    return false;
  }
  return true;
}

bool TCdTrackFileSink::Write(const uint8_t* sectors, int count)
{
  // The sectors hold 16-bit samples, so their format is named here apart from the float pattern
  // given in Open.
  return m_output && m_output->WriteDirect(sectors, qint64(count) * kCdFramesPerSector, kFormatInt16LE);
}

bool TCdTrackFileSink::End(int entry, bool lastEntry, bool keep)
{
  if (!m_output)
    return false;
  // Asked before Finish, since the output is gone afterwards. An entry without any data is not
  // kept and not listed, yet End still succeeds.
  const bool written = m_output->GetFirstSubTaskLength() > 0;
  TFileNameList names;
  const TStatus finished = m_output->Finish(keep && written, nullptr, !keep, &names);
  m_output.reset();
  if (!finished) {
    m_error = finished.Error();
    return false;
  }
  if (keep && written) {
    const TFileName& name = m_names[size_t(entry)];
    {
      QMutexLocker locker(&m_lock);
      m_written << name;
    }
    // Called after the lock is released, so the callback may itself ask for WrittenFiles or
    // CurrentFile without a deadlock.
    if (fileKept)
      fileKept(name, lastEntry);
  }
  return true;
}

TFileNameList TCdTrackFileSink::WrittenFiles() const
{
  // The copy is made under the lock, so the caller's list does not change when End adds another
  // file.
  QMutexLocker locker(&m_lock);
  return m_written;
}

QString TCdTrackFileSink::CurrentFile() const
{
  QMutexLocker locker(&m_lock);
  return m_current;
}
