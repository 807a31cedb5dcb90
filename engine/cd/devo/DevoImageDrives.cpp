/*
 * Presents cue sheets as CD drives whose discs are read through libcdio. The list functions at the
 * end check the listed paths and make one drive for each accepted one, without opening any image.
 * The first call that needs the disc opens it, after the sheet and its data files have passed
 * their own check, and the handle then stays open until the drive is destroyed. One lock per drive
 * guards the handle and the tray flag, and libcdio's last warning is kept per thread to explain a
 * failure.
 */
#include "engine/cd/devo/DevoImageDrives.h"

#include "engine/cd/devo/DevoDriveList.h"

#include "foundation/core/TFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>

#include <cstring>
#include <mutex>

namespace {

constexpr qint64 kMaxCueSheetBytes = 1024 * 1024;

// libcdio reports through one process-wide handler; its words go to the
// image drive's failure instead of the error stream.
thread_local QByteArray t_lastCdioMessage;

// Runs on the thread whose libcdio call caused the message, so the thread-local text belongs to
// that caller even when other drives are at work. A later message replaces an earlier one.
void KeepCdioMessage(cdio_log_level_t level, const char* message)
{
  if (level >= CDIO_LOG_WARN && message)
    t_lastCdioMessage = QByteArray(message).trimmed();
}

// The handler is process-wide, so it is set once however many drives open at the same time.
void QuietCdio()
{
  static std::once_flag once;
  std::call_once(once, [] { cdio_log_set_handler(KeepCdioMessage); });
}

// The data files a cue sheet names: "FILE name type" or "FILE "name" type".
QStringList DataFilesOf(const QByteArray& sheet)
{
  QStringList files;
  for (const QByteArray& raw : sheet.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (!line.toUpper().startsWith("FILE ") && !line.toUpper().startsWith("FILE\t"))
      continue;
    // Both forms of "FILE " and "FILE\t" are 5 bytes long, so the same cut serves either.
    QByteArray rest = line.mid(5).trimmed();
    QByteArray name;
    if (rest.startsWith('"')) {
      const int end = rest.indexOf('"', 1);
      // For "a b.wav" WAVE the closing quote is at 8, so 7 characters from position 1 give a
      // b.wav. Without a closing quote the whole rest is taken.
      name = end > 0 ? rest.mid(1, end - 1) : rest.mid(1);
    } else {
      // The type is the last word, so a b.wav WAVE is cut at its last space and the name keeps the
      // inner one.
      const int end = rest.lastIndexOf(' ');
      name = end > 0 ? rest.left(end).trimmed() : rest;
    }
    files << QString::fromUtf8(name);
  }
  return files;
}

// Every data file of the sheet must be a plain file: a device, a pipe or a
// folder named there would make the reader wait or fail without a word. The
// sheet and each data file are opened as every file named by another file
// is, which refuses what is not a regular file without waiting; a data file
// that does not open is named with the cause.
QString CheckDataFiles(const QString& cueSheet)
{
  QFile file(cueSheet);
  if (QString why; !TFile::OpenQFile(file, false, &why))
    return QStringLiteral("The cue sheet “%1” cannot be read: %2").arg(cueSheet, why);
  // Tested before readAll, so an oversized file is never loaded into memory.
  if (file.size() > kMaxCueSheetBytes)
    return QStringLiteral("The cue sheet “%1” is larger than 1 MiB.").arg(cueSheet);
  const QDir folder = QFileInfo(cueSheet).absoluteDir();
  for (const QString& name : DataFilesOf(file.readAll())) {
    QFile data(folder.absoluteFilePath(name));
    if (QString why; !TFile::OpenQFile(data, false, &why))
      return QStringLiteral("The disc image “%1” names the data file “%2”, which cannot be read: %3")
          .arg(cueSheet, name, why);
  }
  return {};
}

// The CD-Text fields are filled with Latin-1, while libcdio's strings are taken as UTF-8;
// characters outside Latin-1 are lost. Null gives an empty text.
QByteArray Latin1Of(const char* utf8)
{
  return utf8 ? QString::fromUtf8(utf8).toLatin1() : QByteArray();
}

// Public methods that touch the handle or the tray flag take m_lock once and then call the helpers
// ending in Locked, which must not take it again because the mutex is not recursive.
class TDevoImageDrive : public TDevoDrive
{
public:
  TDevoImageDrive(const QString& cueSheet, int32_t target) : m_cueSheet(cueSheet), m_target(target) {}
  ~TDevoImageDrive() override
  {
    if (m_cdio)
      cdio_destroy(m_cdio);
  }

  // Needs no lock and no open image: it uses only the path and the target, which do not change
  // after construction.
  TDevoDriveDescription Description() const override
  {
    TDevoDriveDescription description{};
    description.typeCode = kDevoTypeCdRom;
    CopyDevoText(description.vendor, sizeof description.vendor, "Sonmira");
    CopyDevoText(description.product, sizeof description.product, "Image Drive");
    CopyDevoText(description.revision, sizeof description.revision, "1.0");
    CopyDevoText(description.driveLetter, sizeof description.driveLetter,
                 QFileInfo(m_cueSheet).completeBaseName().toUtf8());
    // A path cut to fit would name another file: such a drive is read through the kit alone.
    if (const QByteArray source = QFile::encodeName(m_cueSheet);
        source.size() < int(sizeof description.readSource))
      CopyDevoText(description.readSource, sizeof description.readSource, source);
    description.hostAdapter = kImageDriveBus;
    description.target = m_target;
    return description;
  }

  TDevoFailure Open() override
  {
    std::lock_guard guard(m_lock);
    return OpenLocked();
  }

  // Reports without opening anything, so a closed drive shows no disc until Open or a read has
  // succeeded. An open tray comes first, even while the handle is still held.
  TDevoDriveState State() override
  {
    std::lock_guard guard(m_lock);
    if (m_ejected)
      return {0, 0, uint32_t(EDevoDriveState::kTrayOpen), 0};
    return {0, 1, uint32_t(m_cdio ? EDevoDriveState::kReady : EDevoDriveState::kNoDisc), 0};
  }

  TDevoFailure DiscInfo(TDevoDiscInfo& info, int requests) override
  {
    std::lock_guard guard(m_lock);
    if (TDevoFailure failure = ReadyLocked(); failure.IsFailure())
      return failure;
    info.mediumFlags = kDevoMediumPresent | kDevoDiscStatusComplete;
    const int first = cdio_get_first_track_num(m_cdio);
    const int count = cdio_get_num_tracks(m_cdio);
    // The count is checked before the loop because it bounds the writes into info.tracks.
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count > kDevoMaxTracks)
      return {EDevoError::kReadFailed,
              QStringLiteral("The table of contents of “%1” cannot be read.").arg(m_cueSheet)};
    info.firstTrack = uint8_t(first);
    info.trackCount = uint8_t(count);
    // The lead-out is the first sector after the last track, hence also the disc's length in
    // sectors.
    info.leadOut = int32_t(cdio_get_disc_last_lsn(m_cdio));
    for (int i = 0; i < count; ++i) {
      const track_t track = track_t(first + i);
      TDevoTrackInfo& entry = info.tracks[i];
      const bool audio = cdio_get_track_format(m_cdio, track) == TRACK_FORMAT_AUDIO;
      entry.kind = audio ? kDevoTrackAudio : kDevoTrackData;
      // The bits add up: an audio track with pre-emphasis and copying permitted gets 0x10 | 0x20 =
      // 0x30, a plain data track 0x40.
      entry.control = uint8_t((audio ? 0 : 0x40) |
                              (cdio_get_track_preemphasis(m_cdio, track) == CDIO_TRACK_FLAG_TRUE ? 0x10 : 0) |
                              (cdio_get_track_copy_permit(m_cdio, track) == CDIO_TRACK_FLAG_TRUE ? 0x20 : 0));
      entry.start = int32_t(cdio_get_track_lsn(m_cdio, track));
      // The last sector is inclusive, so a track from 0 to 14999 has a length of 15000.
      entry.length = int32_t(cdio_get_track_last_lsn(m_cdio, track)) - entry.start + 1;
      if (requests & kDevoRequestIsrc)
        CopyOwned(entry.isrc, sizeof entry.isrc, cdio_get_track_isrc(m_cdio, track));
    }
    if (requests & kDevoRequestCatalog)
      CopyOwned(info.catalog, sizeof info.catalog, cdio_get_mcn(m_cdio));
    return {};
  }

  TDevoFailure RecorderInfo(TDevoRecorderInfo& info, bool noDisc) override
  {
    CopyDevoText(info.vendor, sizeof info.vendor, "Sonmira");
    CopyDevoText(info.product, sizeof info.product, "Image Drive");
    CopyDevoText(info.revision, sizeof info.revision, "1.0");
    const uint16_t speeds[] = {1, 4, 8, 16, 0};
    std::memcpy(info.readSpeeds[int(EDevoFamily::kCdR)], speeds, sizeof speeds);
    std::memcpy(info.readSpeeds[int(EDevoFamily::kCdRw)], speeds, sizeof speeds);
    return {};
  }

  // Only the flag changes; the libcdio handle stays open, so after Retract the same disc is ready
  // again without another open.
  TDevoFailure Eject() override
  {
    std::lock_guard guard(m_lock);
    m_ejected = true;
    return {};
  }

  TDevoFailure Retract() override
  {
    std::lock_guard guard(m_lock);
    m_ejected = false;
    return {};
  }

  TDevoFailure ReadSectors(const TDevoReadRequest& request) override
  {
    std::lock_guard guard(m_lock);
    if (TDevoFailure failure = ReadyLocked(); failure.IsFailure())
      return failure;
    const int64_t last = cdio_get_disc_last_lsn(m_cdio);
    // The end is exclusive: with a lead-out of 1000, address 990 and count 10 pass, while count 11
    // is refused. An empty request is refused too.
    if (request.address < 0 || request.count == 0 || request.address + request.count > last)
      return {EDevoError::kReadOutOfRange, QStringLiteral("Sectors %1 to %2 lie outside the disc of “%3”.")
                                               .arg(request.address)
                                               .arg(request.address + request.count - 1)
                                               .arg(m_cueSheet)};
    // Cleared first so that a failure does not quote a message left by an earlier call on this
    // thread.
    t_lastCdioMessage.clear();
    if (cdio_read_audio_sectors(m_cdio, request.buffer, lsn_t(request.address), request.count) !=
        DRIVER_OP_SUCCESS)
      return {EDevoError::kReadFailed, QStringLiteral("Sector %1 of “%2” cannot be read: %3")
                                           .arg(request.address)
                                           .arg(m_cueSheet, Cause())};
    return {};
  }

  TDevoFailure CdText(TDevoCdText& text) override
  {
    std::lock_guard guard(m_lock);
    if (TDevoFailure failure = ReadyLocked(); failure.IsFailure())
      return failure;
    const cdtext_t* cdText = cdio_get_cdtext(m_cdio);
    // A disc without CD-Text is no failure; the caller's text is left as it was.
    if (!cdText)
      return {};
    // Position in these tables is the kit's field index, so their order must match the kit's album
    // and track fields.
    static constexpr cdtext_field_t kAlbum[kDevoAlbumFields] = {
        CDTEXT_FIELD_TITLE,    CDTEXT_FIELD_PERFORMER, CDTEXT_FIELD_SONGWRITER,
        CDTEXT_FIELD_COMPOSER, CDTEXT_FIELD_ARRANGER,  CDTEXT_FIELD_MESSAGE,
        CDTEXT_FIELD_DISCID,   CDTEXT_FIELD_GENRE,     CDTEXT_FIELD_UPC_EAN};
    static constexpr cdtext_field_t kTrack[kDevoTrackFields] = {
        CDTEXT_FIELD_TITLE,    CDTEXT_FIELD_PERFORMER, CDTEXT_FIELD_SONGWRITER, CDTEXT_FIELD_COMPOSER,
        CDTEXT_FIELD_ARRANGER, CDTEXT_FIELD_MESSAGE,   CDTEXT_FIELD_ISRC};
    // Track 0 stands for the whole disc in libcdio's CD-Text. These strings remain the library's
    // and are not freed, unlike the ISRC and catalog number.
    for (int field = 0; field < kDevoAlbumFields; ++field)
      CopyDevoText(text.album[field], kDevoCdTextField, Latin1Of(cdtext_get_const(cdText, kAlbum[field], 0)));
    const int first = cdio_get_first_track_num(m_cdio);
    const int count = cdio_get_num_tracks(m_cdio);
    int last = 0;
    for (int track = first; count != CDIO_INVALID_TRACK && track < first + count && track <= kDevoMaxTracks;
         ++track) {
      for (int field = 0; field < kDevoTrackFields; ++field) {
        const QByteArray value = Latin1Of(cdtext_get_const(cdText, kTrack[field], track_t(track)));
        CopyDevoText(text.tracks[track][field], kDevoCdTextField, value);
      }
      last = track;
    }
    text.firstTrack = last ? uint8_t(first) : 0;
    text.trackCount = uint8_t(last);
    text.genreCode = uint16_t(cdtext_get_genre(cdText));
    return {};
  }

private:
  static QString Cause()
  {
    return t_lastCdioMessage.isEmpty() ? QStringLiteral("the image reader gave no reason.")
                                       : QString::fromUtf8(t_lastCdioMessage);
  }

  // Takes over a string libcdio allocated for the caller and frees it after copying. Null, meaning
  // the disc has none, leaves the field untouched.
  static void CopyOwned(char* field, int size, char* text)
  {
    if (!text)
      return;
    CopyDevoText(field, size, QByteArray(text));
    cdio_free(text);
  }

  // The caller holds m_lock. An open image returns at once; a failure leaves the handle null, so
  // the next call tries again from the start.
  TDevoFailure OpenLocked()
  {
    if (m_cdio)
      return {};
    // What is there but no regular file is refused by the check below.
    if (!QFileInfo::exists(m_cueSheet))
      return {EDevoError::kCannotOpenImage,
              QStringLiteral("The disc image “%1” does not exist.").arg(m_cueSheet)};
    if (const QString problem = CheckDataFiles(m_cueSheet); !problem.isEmpty())
      return {EDevoError::kCannotOpenImage, problem};
    // The handler must be in place before the open, or its warnings would not reach the failure
    // text.
    QuietCdio();
    t_lastCdioMessage.clear();
    m_cdio = cdio_open_cue(QFile::encodeName(m_cueSheet).constData());
    if (!m_cdio)
      return {EDevoError::kCannotOpenImage,
              QStringLiteral("The disc image “%1” cannot be opened: %2").arg(m_cueSheet, Cause())};
    return {};
  }

  // The gate for every method that reads the disc: the tray is tested before the image, so an
  // ejected drive fails even with its handle open.
  TDevoFailure ReadyLocked()
  {
    if (m_ejected)
      return {EDevoError::kNoDisc, QStringLiteral("The tray of the image drive is open.")};
    return OpenLocked();
  }

  std::mutex m_lock;
  QString m_cueSheet;
  int32_t m_target;
  CdIo_t* m_cdio = nullptr;
  bool m_ejected = false;
};

} // namespace

namespace {

// Looks only at the kind of file; the contents are checked when the drive opens. The cause starts
// in lower case because the list's name and line are put before it.
QString CueSheetProblem(const QString& path)
{
  const QFileInfo sheet(path);
  if (sheet.isFile())
    return {};
  return sheet.exists() ? QStringLiteral("the cue sheet “%1” is not a regular file.").arg(path)
                        : QStringLiteral("the cue sheet “%1” does not exist.").arg(path);
}

TDevoImageDriveList MakeImageDrives(const TDevoDriveList& listed)
{
  TDevoImageDriveList list;
  // The target is the number of drives made so far: 0 for the first, 1 for the second. Refused
  // lines take no number, so the targets have no gaps.
  for (const QString& path : listed.paths)
    list.drives.push_back(std::make_unique<TDevoImageDrive>(path, int32_t(list.drives.size())));
  list.problems = listed.problems;
  return list;
}

} // namespace

TDevoImageDriveList ParseImageDriveList(const QByteArray& text, const QString& folder)
{
  return MakeImageDrives(ParseDevoDriveList(text, folder, kImageDriveListName, kMaxImageDrives,
                                            QStringLiteral("image drives"), &CueSheetProblem));
}

TDevoImageDriveList ReadImageDriveList(const QString& configFolder)
{
  return MakeImageDrives(ReadDevoDriveList(configFolder, kImageDriveListName, kMaxImageDrives,
                                           QStringLiteral("image drives"), &CueSheetProblem));
}
