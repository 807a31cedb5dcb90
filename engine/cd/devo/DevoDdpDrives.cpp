/*
 * Presents a folder on disk as a CD recorder, so that a disc write ends up as a set of DDP files.
 * A write checks the disc description, streams the audio into the image's audio file while it
 * notes each track's position and adds up the checksums, then builds the descriptors, checksum
 * files and log from those notes. The order matters: track layout and audio sums are complete only
 * once the stream has ended. The files go through one file set, whose commit is the last step.
 * Below the class, the drive list functions turn checked folder paths into such drives, numbered
 * by their place in the list.
 */
#include "engine/cd/devo/DevoDdpDrives.h"

#include "engine/cd/devo/DevoAudioTrackStream.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/cd/devo/DevoDriveList.h"
#include "engine/cd/devo/DevoImageFileSet.h"
#include "foundation/core/Identifiers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

class TDevoDdpDrive : public TDevoDrive
{
public:
  TDevoDdpDrive(const QString& folder, int32_t target) : m_folder(folder), m_target(target) {}

  TDevoDriveDescription Description() const override
  {
    TDevoDriveDescription description{};
    description.typeCode = kDevoTypeCdRecorder;
    CopyDevoText(description.vendor, sizeof description.vendor, "Sonmira");
    CopyDevoText(description.product, sizeof description.product,
                 QByteArrayLiteral("DDP (") + QFileInfo(m_folder).fileName().toUtf8() + ')');
    CopyDevoText(description.revision, sizeof description.revision, "1.0");
    description.hostAdapter = kDdpDriveBus;
    description.target = m_target;
    return description;
  }

  TDevoDriveState State() override { return {0, 1, uint32_t(EDevoDriveState::kReady), 0}; }

  TDevoFailure DiscInfo(TDevoDiscInfo& info, int requests) override
  {
    info.mediumFlags = kDevoMediumPresent | kDevoDiscStatusBlank;
    info.firstTrack = 1;
    return {};
  }

  TDevoFailure RecorderInfo(TDevoRecorderInfo& info, bool noDisc) override
  {
    CopyDevoText(info.vendor, sizeof info.vendor, "Sonmira");
    CopyDevoText(info.product, sizeof info.product, "DDP Image");
    CopyDevoText(info.revision, sizeof info.revision, "1.0");
    // An image is written at whatever speed the rendering keeps up with.
    info.writeSpeeds[int(EDevoFamily::kCdR)][0] = 1;
    return {};
  }

  TDevoFailure Eject() override { return {}; }
  TDevoFailure Retract() override { return {}; }

  // Returns at the first failure, before the commit at the end of WriteDescriptors. A test run
  // makes the same checks and pulls all the audio through the callbacks, but makes no folder or
  // file and stops before the descriptors.
  TDevoFailure Write(const TDevoDiscDescription& disc, bool test, const TDevoRecorderParams& params,
                     const TDevoWorkContext& context) override
  {
    // Filled in by the check below; it later becomes the sector count in the map and the position
    // of the lead-out.
    uint64_t total = 0;
    if (TDevoFailure failure = CheckDevoDiscDescription(disc, total); failure.IsFailure())
      return failure;
    if (!context.beginTrack || !context.readSectors || !context.endTrack)
      return {EDevoError::kImageSourceFailed, QStringLiteral("No audio source is registered.")};
    // A second write on this drive fails at once instead of waiting for the first. The lock is
    // held until the method returns, so it covers the descriptors and the commit as well.
    std::unique_lock busy(m_writing, std::try_to_lock);
    if (!busy.owns_lock())
      return {EDevoError::kDriveBusy, QStringLiteral("The DDP drive is writing already.")};
    if (!test && !QDir().mkpath(m_folder))
      return {EDevoError::kDiscNotWritable, QStringLiteral("The folder “%1” cannot be made.").arg(m_folder)};

    const TDevoImageOptions& options = context.imageOptions;
    // Declared before the audio file because locals are destroyed in reverse order: on an early
    // return the audio file is closed before the file set goes.
    TDevoImageFileSet files(m_folder);
    QFile audio;
    if (!test)
      if (TDevoFailure failure = files.Create(kDdpAudioName, audio); failure.IsFailure())
        return failure;
    TFileSums audioSums(options);
    TDdpImage image;
    // Level 1 alone selects DDP 1.00; every other value gives DDP 2.00.
    image.level = options.ddpLevel == 1 ? EDdpLevel::k100 : EDdpLevel::k200;
    // The length is bounded by the array, since a code that fills it entirely has no terminating
    // zero. The ISRC below is read the same way.
    image.upc = QByteArray(disc.upc, int(strnlen(disc.upc, sizeof disc.upc)));
    const QByteArray cdText(reinterpret_cast<const char*>(disc.rawCdText), int(disc.rawCdTextSize));
    // At DDP 1.00 the image's CD-Text stays empty, which keeps both the file and its map packet
    // out. The copy in cdText remains, so that the log can tell that there was some.
    if (image.level == EDdpLevel::k200)
      image.rawCdText = cdText;
    // A track's sector count includes its pause, so the pause is added to the start and taken off
    // the length. With a position of 1000, 2150 sectors and a pause of 150, the pause starts at
    // 1000, the audio at 1150, and the length is 2000.
    const auto begins = [&image](const TDevoTrackRecord& track, int64_t position) {
      TDdpTrack laid;
      laid.number = track.trackNumber;
      laid.pauseStart = position;
      laid.start = position + int64_t(DevoPauseSectors(track));
      laid.length = int64_t(track.sectorCount - DevoPauseSectors(track));
      // ParsePq keeps the same two bits, so the value comes back unchanged when the image is read.
      laid.control = uint8_t(track.control & 0x30);
      laid.isrc = QByteArray(track.isrc, int(strnlen(track.isrc, sizeof track.isrc)));
      image.tracks.push_back(laid);
    };
    // In a test run the audio file was never opened, so the bytes are dropped here before they
    // reach it.
    const auto take = [&](const TDevoTrackRecord&, uint64_t, const char* bytes, int sectors) -> TDevoFailure {
      if (test)
        return {};
      // Widened before the multiplication so that the byte count is not computed in int.
      const qint64 size = qint64(sectors) * kDevoSectorBytes;
      if (audio.write(bytes, size) != size)
        return files.Failure(kDdpAudioName, audio.errorString());
      audioSums.Add(bytes, size);
      return {};
    };
    if (TDevoFailure failure = StreamDevoAudioTracks(disc, total, context, begins, take); failure.IsFailure())
      return failure;
    image.audioSectors = int64_t(total);
    if (test)
      return {};
    // Writes are buffered, so a full disk may show only now. close() returns nothing, which makes
    // this the last place to report it.
    if (!audio.flush())
      return files.Failure(kDdpAudioName, audio.errorString());
    audio.close();
    // The last member is true only when the disc had CD-Text that the chosen level dropped, not
    // when there was none.
    TImageDescription described{image, options, image.rawCdText.isEmpty() && !cdText.isEmpty()};
    return WriteDescriptors(files, described, audioSums);
  }

  uint32_t ImageFileCount() const override { return uint32_t(DdpImageFilesIn(m_folder).size()); }

private:
  // The sums of one file that the checksum files ask for.
  class TFileSums
  {
  public:
    explicit TFileSums(const TDevoImageOptions& options)
        : m_md5(options.writeMd5 != 0), m_crc32(options.writeCrc32 != 0)
    {
    }
    // May be called any number of times with consecutive pieces; the running CRC is fed back in as
    // the start value of the next piece.
    void Add(const char* bytes, qint64 size)
    {
      if (m_md5)
        m_md5Hash.addData(bytes, int(size));
      if (m_crc32)
        m_crc = ComputeCrc32(bytes, size, m_crc);
    }
    // With MD5 switched off this is the sum of no data. WriteDescriptors still puts it in a line,
    // but that line is never written to a file.
    QByteArray Md5() const { return m_md5Hash.result().toHex(); }
    QByteArray Crc32() const { return DdpCrcText(m_crc); }

  private:
    bool m_md5;
    bool m_crc32;
    QCryptographicHash m_md5Hash{QCryptographicHash::Md5};
    quint32 m_crc = 0;
  };

  // Holds references only, so the image and the options must outlive it; both do, as Write waits
  // for WriteDescriptors to return.
  struct TImageDescription
  {
    const TDdpImage& image;
    const TDevoImageOptions& options;
    bool cdTextLeftOut;
  };

  static TDevoFailure WriteDescriptors(TDevoImageFileSet& files, const TImageDescription& described,
                                       const TFileSums& audioSums)
  {
    const TDdpImage& image = described.image;
    const TDevoImageOptions& options = described.options;
    QByteArray md5Lines, crcLines;
    std::vector<TDdpLogFile> written;
    // Called once for each finished file; the order of the calls is the order of the lines in the
    // checksum files and in the log.
    const auto listed = [&](const char* name, qint64 size, const TFileSums& sums) {
      md5Lines += DdpChecksumLine(sums.Md5(), name);
      crcLines += DdpChecksumLine(sums.Crc32(), name);
      written.push_back({name, size});
    };
    const std::pair<const char*, QByteArray> descriptors[] = {
        {kDdpIdName, DdpIdentifier(image)},
        {kDdpMapName, DdpMap(image)},
        {kDdpPqName, DdpPqDescriptors(image)},
    };
    for (const auto& [name, bytes] : descriptors) {
      if (TDevoFailure failure = files.WriteWhole(name, bytes); failure.IsFailure())
        return failure;
      TFileSums sums(options);
      sums.Add(bytes.constData(), bytes.size());
      listed(name, bytes.size(), sums);
    }
    // The audio sums were gathered while streaming, so the large file need not be read again.
    listed(kDdpAudioName, image.audioSectors * kDevoSectorBytes, audioSums);
    if (!image.rawCdText.isEmpty()) {
      if (TDevoFailure failure = files.WriteWhole(kDdpCdTextName, image.rawCdText); failure.IsFailure())
        return failure;
      TFileSums sums(options);
      sums.Add(image.rawCdText.constData(), image.rawCdText.size());
      listed(kDdpCdTextName, image.rawCdText.size(), sums);
    }
    // The checksum files and the log have no checksum lines themselves, as the lines are complete
    // before any of these is written.
    QStringList checksumNames;
    if (options.writeMd5)
      checksumNames << kDdpChecksumName;
    if (options.writeCrc32)
      checksumNames << kDdpCrcChecksumName;
    for (const QString& name : checksumNames)
      if (TDevoFailure failure = files.WriteWhole(name, name == kDdpChecksumName ? md5Lines : crcLines);
          failure.IsFailure())
        return failure;
    // Written after the checksum files because it names them; a failure before this point leaves
    // no log claiming success.
    if (options.writeLog) {
      const QByteArray log =
          DdpLog(image, QDateTime::currentDateTimeUtc(), written, checksumNames, described.cdTextLeftOut);
      if (TDevoFailure failure = files.WriteWhole(kDdpLogName, log); failure.IsFailure())
        return failure;
    }
    // Every file an earlier image had and this one has not goes, so that no
    // stale checksum or log is left beside the new image.
    return files.Commit(DdpImageFileNames());
  }

  QString m_folder;
  int32_t m_target;
  std::mutex m_writing;
};

// Gives the reason a path cannot be used, or nothing. The folder itself may be missing, since
// Write makes it, but its parent must exist: for "/a/b/Image", "/a/b" has to be a folder.
QString DdpFolderProblem(const QString& path)
{
  if (const QFileInfo folder(path); folder.exists() && !folder.isDir())
    return QStringLiteral("“%1” is not a folder.").arg(path);
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
    return QStringLiteral("the folder that holds “%1” does not exist.").arg(path);
  return {};
}

// The target is the position among the accepted paths, counted from 0. The list's problems are
// handed on, so a bad line does not cost the other drives.
TDevoDdpDriveList DrivesOf(const TDevoDriveList& listed)
{
  TDevoDdpDriveList list;
  for (int i = 0; i < listed.paths.size(); ++i)
    list.drives.push_back(MakeDdpDrive(listed.paths[i], int32_t(i)));
  list.problems << listed.problems;
  return list;
}

} // namespace

// The folder is neither checked nor made here; that waits for the first real write.
std::unique_ptr<TDevoDrive> MakeDdpDrive(const QString& folder, int32_t target)
{
  return std::make_unique<TDevoDdpDrive>(folder, target);
}

TDevoDdpDriveList ParseDdpDriveList(const QByteArray& text, const QString& folder)
{
  return DrivesOf(ParseDevoDriveList(text, folder, kDdpDriveListName, kMaxDdpDrives,
                                     QStringLiteral("DDP drives"), &DdpFolderProblem));
}

TDevoDdpDriveList ReadDdpDriveList(const QString& configFolder)
{
  return DrivesOf(ReadDevoDriveList(configFolder, kDdpDriveListName, kMaxDdpDrives,
                                    QStringLiteral("DDP drives"), &DdpFolderProblem));
}
