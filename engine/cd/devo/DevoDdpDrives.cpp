#include "engine/cd/devo/DevoDdpDrives.h"

#include "engine/cd/devo/DevoAudioTrackStream.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/cd/devo/DevoDriveList.h"
#include "engine/cd/devo/DevoImageFileSet.h"

#include <QCryptographicHash>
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

  TDevoFailure Write(const TDevoDiscDescription& disc, bool test, const TDevoRecorderParams& params,
                     const TDevoWorkContext& context) override
  {
    uint64_t total = 0;
    if (TDevoFailure failure = CheckDevoDiscDescription(disc, total); failure.IsFailure())
      return failure;
    if (!context.beginTrack || !context.readSectors || !context.endTrack)
      return {EDevoError::kImageSourceFailed, QStringLiteral("No audio source is registered.")};
    std::unique_lock busy(m_writing, std::try_to_lock);
    if (!busy.owns_lock())
      return {EDevoError::kDriveBusy, QStringLiteral("The DDP drive is writing already.")};
    if (!test && !QDir().mkpath(m_folder))
      return {EDevoError::kDiscNotWritable, QStringLiteral("The folder “%1” cannot be made.").arg(m_folder)};

    TDevoImageFileSet files(m_folder);
    QFile audio;
    if (!test)
      if (TDevoFailure failure = files.Create(kDdpAudioName, audio); failure.IsFailure())
        return failure;
    QCryptographicHash audioMd5(QCryptographicHash::Md5);
    TDdpImage image;
    image.upc = QByteArray(disc.upc, int(strnlen(disc.upc, sizeof disc.upc)));
    image.rawCdText = QByteArray(reinterpret_cast<const char*>(disc.rawCdText), int(disc.rawCdTextSize));
    const auto begins = [&image](const TDevoTrackRecord& track, int64_t position) {
      TDdpTrack laid;
      laid.number = track.trackNumber;
      laid.pauseStart = position;
      laid.start = position + int64_t(DevoPauseSectors(track));
      laid.length = int64_t(track.sectorCount - DevoPauseSectors(track));
      laid.control = uint8_t(track.control & 0x30);
      laid.isrc = QByteArray(track.isrc, int(strnlen(track.isrc, sizeof track.isrc)));
      image.tracks.push_back(laid);
    };
    const auto take = [&](const TDevoTrackRecord&, uint64_t, const char* bytes, int sectors) -> TDevoFailure {
      if (test)
        return {};
      const qint64 size = qint64(sectors) * kDevoSectorBytes;
      if (audio.write(bytes, size) != size)
        return files.Failure(kDdpAudioName, audio.errorString());
      audioMd5.addData(bytes, int(size));
      return {};
    };
    if (TDevoFailure failure = StreamDevoAudioTracks(disc, total, context, begins, take); failure.IsFailure())
      return failure;
    image.audioSectors = int64_t(total);
    if (test)
      return {};
    if (!audio.flush())
      return files.Failure(kDdpAudioName, audio.errorString());
    audio.close();
    return WriteDescriptors(files, image, audioMd5.result().toHex());
  }

private:
  static TDevoFailure WriteDescriptors(TDevoImageFileSet& files, const TDdpImage& image,
                                       const QByteArray& audioMd5)
  {
    QByteArray sums;
    QByteArray md5;
    const std::pair<const char*, QByteArray> descriptors[] = {
        {kDdpIdName, DdpIdentifier(image)},
        {kDdpMapName, DdpMap(image)},
        {kDdpPqName, DdpPqDescriptors(image)},
    };
    for (const auto& [name, bytes] : descriptors) {
      if (TDevoFailure failure = files.WriteWhole(name, bytes, &md5); failure.IsFailure())
        return failure;
      sums += DdpChecksumLine(md5, name);
    }
    sums += DdpChecksumLine(audioMd5, kDdpAudioName);
    if (!image.rawCdText.isEmpty()) {
      if (TDevoFailure failure = files.WriteWhole(kDdpCdTextName, image.rawCdText, &md5); failure.IsFailure())
        return failure;
      sums += DdpChecksumLine(md5, kDdpCdTextName);
    }
    if (TDevoFailure failure = files.WriteWhole(kDdpChecksumName, sums, &md5); failure.IsFailure())
      return failure;
    return files.Commit({QString::fromLatin1(kDdpCdTextName)});
  }

  QString m_folder;
  int32_t m_target;
  std::mutex m_writing;
};

QString DdpFolderProblem(const QString& path)
{
  if (const QFileInfo folder(path); folder.exists() && !folder.isDir())
    return QStringLiteral("“%1” is not a folder.").arg(path);
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
    return QStringLiteral("the folder that holds “%1” does not exist.").arg(path);
  return {};
}

TDevoDdpDriveList DrivesOf(const TDevoDriveList& listed)
{
  TDevoDdpDriveList list;
  for (int i = 0; i < listed.paths.size(); ++i)
    list.drives.push_back(MakeDdpDrive(listed.paths[i], int32_t(i)));
  list.problems << listed.problems;
  return list;
}

} // namespace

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
