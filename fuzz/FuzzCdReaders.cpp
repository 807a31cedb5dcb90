// The CD readers of outside data: the cue sheet of an image drive (with
// the kit's list of image drives, and the ripping window's record of what
// the drive gives), CD-Text packs from a disc and the descriptors of a DDP
// image; the cue
// sheets a user opens, their text read line by line and the audio files
// they name measured by a stand-in, so that every keyword and every broken
// line is reached without files on disk; and the text files of ISRC codes
// imported for a montage's CD tracks; and cue sheets made into montages
// with the real lengths of the files they name; and the answers of a
// FreeDB server.
#include "engine/cd/ddp/DdpImageMontage.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/cd/devo/DevoImageDrives.h"
#include "engine/cd/freedb/CddbProtocol.h"
#include "engine/cd/import/CdDiscContents.h"
#include "engine/cd/import/TParanoiaSectorReader.h"
#include "framework/appkit/TDocManager.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "model/audio/TAbstractMedia.h"
#include "model/cd/CueSheet.h"
#include "model/cd/CueSheetWriting.h"
#include "model/cd/IsrcList.h"
#include "model/cd/MontageCueSheet.h"
#include "model/cd/TDataCdProject.h"
#include "model/document/TWaveFactory.h"
#include "model/file/TAudioFile.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <cstring>
#include <memory>

namespace {

// One folder for every input: the cue sheet and a short data file beside it.
QString ImageFolder()
{
  static const QString folder = [] {
    const QString path = QDir::tempPath() + QStringLiteral("/fuzz-cd-image");
    QDir().mkpath(path);
    QFile bin(path + QStringLiteral("/disc.bin"));
    if (bin.open(QIODevice::WriteOnly))
      bin.write(QByteArray(20 * kDevoSectorBytes, '\x11'));
    return path;
  }();
  return folder;
}

bool Terminated(const char* field)
{
  return strnlen(field, kDevoCdTextField) < size_t(kDevoCdTextField);
}

void CheckTexts(const TDevoCdText& text)
{
  for (const auto& field : text.album)
    if (!Terminated(field))
      FuzzCheckFailed("a CD-Text album field lost its terminating zero");
  for (const auto& track : text.tracks)
    for (const auto& field : track)
      if (!Terminated(field))
        FuzzCheckFailed("a CD-Text track field lost its terminating zero");
  if (text.trackCount > kDevoMaxTracks)
    FuzzCheckFailed("CD-Text lists more tracks than a disc holds");
}

// The Import Audio CD window's record of what the drive gave, with both
// decoders: its rows, names and entries agree, and every text fits a disc's
// field.
void CheckDiscRecord(const TDevoDiscInfo& info, const TDevoCdText& text)
{
  for (QTextCodec* codec : {static_cast<QTextCodec*>(nullptr), QTextCodec::codecForName("Shift-JIS")}) {
    TCddaDiscInfo disc;
    TakeTableOfContents(info, disc);
    TakeCdText(text, disc, codec);
    if (disc.names.size() != disc.TrackCount())
      FuzzCheckFailed("the disc record has a name for each track no more");
    auto fits = [](const TCdTextInfo& block) {
      for (const QString& field : block.texts)
        if (field.toUtf8().size() > kCdTextFieldBytes)
          FuzzCheckFailed("a CD-Text text of the disc record is longer than its field");
    };
    fits(disc.albumCdText);
    for (const TCddaTrackEntry& track : disc.tracks) {
      if (track.first < 0 || track.last < track.first)
        FuzzCheckFailed("a track of the disc record ends before it starts");
      fits(track.cdText);
    }
    (void)Cddb::DiscId(TableOfContentsOf(disc));
  }
}

// Files of a length from their name; a name with "48" has the wrong rate,
// one with "gone" does not open.
TResult<qint64> FuzzFileLength(const TFileName& file, bool binary)
{
  const QString name = file.qString();
  if (name.contains(QLatin1String("gone")))
    return TError{QStringLiteral("gone")};
  if (name.contains(QLatin1String("48"))) {
    TError wrong{name};
    wrong.code = int(kCdSampleRate);
    return wrong;
  }
  return qint64(qHash(name) % 5000000) + (binary ? 0 : 1);
}

} // namespace

void FuzzCdImageDrive(const uint8_t* data, size_t size)
{
  const QString folder = ImageFolder();
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  ParseImageDriveList(bytes, folder); // the list's own lines
  QFile cue(folder + QStringLiteral("/disc.cue"));
  if (!cue.open(QIODevice::WriteOnly | QIODevice::Truncate) || cue.write(bytes) != bytes.size())
    return;
  cue.close();
  TDevoImageDriveList list = ParseImageDriveList("disc.cue\n", folder);
  if (list.drives.size() != 1)
    FuzzCheckFailed("the image drive of an existing cue sheet was not made");
  TDevoDrive& drive = *list.drives.front();
  if (drive.Open().IsFailure())
    return;
  auto disc = std::make_unique<TDevoDiscInfo>();
  std::memset(disc.get(), 0, sizeof *disc);
  if (!drive.DiscInfo(*disc, kDevoRequestCatalog | kDevoRequestIsrc).IsFailure()) {
    if (disc->trackCount > kDevoMaxTracks)
      FuzzCheckFailed("an image lists more tracks than a disc holds");
    if (strnlen(disc->catalog, sizeof disc->catalog) == sizeof disc->catalog)
      FuzzCheckFailed("the catalogue number lost its terminating zero");
  }
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof *text);
  if (!drive.CdText(*text).IsFailure())
    CheckTexts(*text);
  CheckDiscRecord(*disc, *text);
  std::vector<uint8_t> sectors(2 * kDevoSectorBytes);
  for (int64_t address : {int64_t(0), int64_t(disc->leadOut) - 1}) {
    TDevoReadRequest request{address, kDevoSectorBytes, 2, -1, sectors.data()};
    (void)drive.ReadSectors(request);
  }
  // The same sheet as the ripping reads it, plainly and verified.
  const TDevoDriveDescription description = drive.Description();
  for (const ECdReadSecurity security : {ECdReadSecurity::kFast, ECdReadSecurity::kSecure}) {
    TParanoiaSectorReader reader(QByteArray(description.readSource), security, 0);
    if (!reader.Open())
      continue;
    for (int64_t address : {int64_t(0), int64_t(disc->leadOut) - 2})
      if (address >= 0)
        (void)reader.ReadSectors(address, 2, false, sectors.data());
  }
}

void FuzzCdTextPacks(const uint8_t* data, size_t size)
{
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof *text);
  DecodeCdTextPacks(data, size, *text);
  CheckTexts(*text);
  // What was read packs again into the same texts.
  const TDevoCdTextEncoding encoded = EncodeCdTextPacks(*text);
  if (encoded.tooLong || encoded.packs.isEmpty())
    return;
  auto again = std::make_unique<TDevoCdText>();
  std::memset(again.get(), 0, sizeof *again);
  DecodeCdTextPacks(reinterpret_cast<const uint8_t*>(encoded.packs.constData()), size_t(encoded.packs.size()),
                    *again);
  for (int field = 0; field < kDevoAlbumFields; ++field)
    if (std::strcmp(text->album[field], again->album[field]) != 0)
      FuzzCheckFailed("CD-Text album texts do not pack back into themselves");
  for (int track = 1; track <= text->trackCount; ++track)
    for (int field = 0; field < kDevoTrackFields; ++field)
      if (std::strcmp(text->tracks[track][field], again->tracks[track][field]) != 0)
        FuzzCheckFailed("CD-Text track texts do not pack back into themselves");
}

QByteArray FramedDdpDescriptors(const QByteArray& identifier, const QByteArray& map, const QByteArray& pq)
{
  const int length = std::min(map.size(), 0xffff);
  return identifier.leftJustified(kDdpIdBytes, ' ', true) + char(length >> 8) + char(length & 0xff) +
         map.left(length) + pq;
}

void FuzzDdpImage(const uint8_t* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  if (bytes.size() < kDdpIdBytes + 2)
    return;
  const QByteArray identifier = bytes.left(kDdpIdBytes);
  const int length = (uint8_t(bytes[kDdpIdBytes]) << 8) | uint8_t(bytes[kDdpIdBytes + 1]);
  const QByteArray map = bytes.mid(kDdpIdBytes + 2, length);
  const QByteArray pq = bytes.mid(kDdpIdBytes + 2 + length);
  // The streams the seeds name, of the lengths they give them.
  auto sizeOf = [&pq](const QString& name) -> qint64 {
    if (name == QLatin1String(kDdpAudioName))
      return kFuzzDdpAudioSectors * kDevoSectorBytes;
    if (name == QLatin1String(kDdpPqName))
      return pq.size();
    return name.contains(QLatin1String("gone")) ? -1 : 0;
  };
  TResult<TDdpImage> image = ParseDdpDescriptors(identifier, map, pq, sizeOf);
  if (!image) {
    if (image.Error().text.isEmpty())
      FuzzCheckFailed("a broken DDP image was refused without a text");
    return;
  }
  int64_t last = 0;
  int number = 1;
  for (const TDdpTrack& track : image.Value().tracks) {
    if (track.number != number++ || track.number > kDevoMaxTracks)
      FuzzCheckFailed("DDP tracks are not numbered from 1 in order");
    if (track.pauseStart < last || track.start < track.pauseStart || track.length < 0)
      FuzzCheckFailed("a DDP track lies before the one before it");
    last = track.start + track.length;
  }
  if (last > image.Value().audioSectors)
    FuzzCheckFailed("DDP tracks reach past the audio");
  // The montage opened from the image cuts its clips inside IMAGE.DAT.
  const TReadCueSheet read = CueSheetOfDdpImage(image.Value(), false);
  for (const TCueSheetTrack& track : read.sheet.tracks)
    if (track.imagePosition < 0 || track.startInFile < 0 ||
        track.startInFile + track.length > image.Value().audioSectors * kCdFrameSamples)
      FuzzCheckFailed("a clip of a DDP image's montage lies outside its audio");
}

std::vector<std::pair<QString, QByteArray>> FuzzDdpImageFiles()
{
  TDdpImage image;
  image.audioSectors = kFuzzDdpAudioSectors;
  TDdpTrack track;
  track.number = 1;
  track.start = 150;
  track.length = kFuzzDdpAudioSectors - 150;
  image.tracks.push_back(track);
  return {{kDdpIdName, DdpIdentifier(image)},
          {kDdpMapName, DdpMap(image)},
          {kDdpPqName, DdpPqDescriptors(image)},
          {kDdpAudioName, QByteArray(int(kFuzzDdpAudioSectors * kDevoSectorBytes), '\x22')}};
}

void FuzzDdpChecksums(const uint8_t* data, size_t size)
{
  static const QString folder = [] {
    const QString path = QDir::tempPath() + QStringLiteral("/fuzz-ddp-image");
    QDir().mkpath(path);
    for (const auto& [name, bytes] : FuzzDdpImageFiles()) {
      QFile file(QDir(path).filePath(name));
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    }
    return path;
  }();
  QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  const bool md5 = bytes.startsWith('M');
  if (md5)
    bytes.remove(0, 1);
  const QDir dir(folder);
  QFile::remove(dir.filePath(kDdpChecksumName));
  QFile::remove(dir.filePath(kDdpCrcChecksumName));
  QFile sums(dir.filePath(md5 ? kDdpChecksumName : kDdpCrcChecksumName));
  if (!sums.open(QIODevice::WriteOnly) || sums.write(bytes) != bytes.size())
    return;
  sums.close();
  TResult<TDdpImage> image = ReadDdpImage(folder, true);
  if (!image && image.Error().text.isEmpty())
    FuzzCheckFailed("a DDP image whose checksums fail was refused without a text");
  if (image && image.Value().tracks.size() != 1)
    FuzzCheckFailed("the checksums changed the image's tracks");
}

void FuzzCueSheet(const uint8_t* data, size_t size)
{
  const QByteArray text(reinterpret_cast<const char*>(data), int(size));
  TResult<TReadCueSheet> read =
      ParseCueSheetText(text, TFileName(QStringLiteral("/fuzz/input.cue")), false, &FuzzFileLength);
  if (!read) {
    if (read.Error().text.isEmpty())
      FuzzCheckFailed("a cue sheet that cannot be read gives no reason");
    return;
  }
  const TReadCueSheet& sheet = read.Value();
  for (const TFileName& file : sheet.files)
    if (!file.qString().startsWith(QLatin1String("/fuzz/")))
      FuzzCheckFailed("a cue sheet names a file outside its folder");
  TCueSheetDisc disc;
  for (const TCueSheetTrack& track : sheet.sheet.tracks) {
    if (track.fileIndex < 0 || track.fileIndex >= sheet.files.size())
      FuzzCheckFailed("a track names a file the sheet does not list");
    TCueSheetTrackEntry entry;
    entry.start = std::max<qint64>(0, track.imagePosition);
    entry.cdText = track.cdText;
    entry.isrc = track.isrc;
    disc.tracks << entry;
  }
  // What was read can be written again.
  (void)CueSheetLines(disc);
}

void FuzzIsrcList(const uint8_t* data, size_t size)
{
  const QByteArray text(reinterpret_cast<const char*>(data), int(size));
  TResult<QList<QByteArray>> read = ReadIsrcList(text, TFileName(QStringLiteral("/fuzz/codes.txt")));
  if (!read)
    return;
  for (const QByteArray& code : read.Value())
    if (NormalizedIsrc(QString::fromLatin1(code)) != code)
      FuzzCheckFailed("an ISRC code read is not in its stored form");
}

// A tree read is one a disc can hold, and writes back as it was read.
void FuzzDataDiscProject(const uint8_t* data, size_t size)
{
  TDataCdProject project;
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  if (!project.ReadTree(bytes, QStringLiteral("/fuzz/project.dcd")))
    return;
  TDataCdProject again;
  if (!again.ReadTree(project.TreeBytes(), QStringLiteral("/fuzz/again.dcd")))
    FuzzCheckFailed("a data disc tree read does not read back");
  if (again.TreeBytes() != project.TreeBytes())
    FuzzCheckFailed("a data disc tree read writes back otherwise");
  (void)project.EstimateDiscSize();
}

void FuzzCueSheetMontage(const uint8_t* data, size_t size)
{
  // Files beside the sheet for it to name: audio at the CD rate and at
  // another, an image of whole frames, one of a broken frame, and a folder.
  static const bool files = [] {
    static TWaveFactory waves;
    TDocManager::Instance().RegisterFactory(&waves);
    (void)FuzzInputFile(QStringLiteral("disc.wav"), FuzzSmallWaveFile());
    (void)FuzzInputFile(QStringLiteral("fast.wav"), FuzzSmallWaveFile(48000));
    (void)FuzzInputFile(QStringLiteral("image.bin"), QByteArray(4 * 3000, '\x11'));
    (void)FuzzInputFile(QStringLiteral("odd.bin"), QByteArray(4 * 100 + 3, '\x11'));
    const QString sheet = FuzzInputFile(QStringLiteral("input.cue"), QByteArray());
    return QDir(QFileInfo(sheet).absolutePath()).mkpath(QStringLiteral("folder.wav"));
  }();
  (void)files;
  const QString sheet = FuzzInputFile(QStringLiteral("input.cue"), data, size);
  const ECdImportMode mode = size && data[0] % 2 ? ECdImportMode::kAudioInPauses : ECdImportMode::kStandard;
  {
    TResult<std::unique_ptr<TMontage>> built = MontageFromCueSheet(TFileName(sheet), mode);
    if (built) {
      for (const TClip* clip : built.Value()->Clips()) {
        const TFrameRange source = clip->GetSourceRange();
        const TAbstractMedia* media = clip->GetMediaReference().GetMedia();
        if (source.first < 0 || source.last < source.first)
          FuzzCheckFailed("a cue track became a clip whose source ends before it starts");
        if (media && source.last >= media->GetMediaLength())
          FuzzCheckFailed("a cue track became a clip that reaches past its file");
        if (clip->GetPosition().last < clip->GetPosition().first)
          FuzzCheckFailed("a cue track became a clip that ends before it starts");
      }
      built.Value()->UpdateRangeFromClips();
      (void)built.Value()->GetScrollExtent();
    }
  }
  // The files the montage opened go with it, as when its window closes.
  TDocManager::Instance().FlushOngoingOperations();
  TAudioFile::DeletePendingAudioFiles();
}

namespace {

bool HasControls(const QString& text)
{
  return Cddb::WithoutControls(text) != text;
}

void CheckDiscTexts(const Cddb::DiscInfo& disc)
{
  if (HasControls(disc.artist) || HasControls(disc.title) || HasControls(disc.category))
    FuzzCheckFailed("a FreeDB disc text keeps a control character");
  if (disc.tracks.size() > Cddb::kMaxTracks)
    FuzzCheckFailed("a FreeDB entry makes more tracks than a disc holds");
  for (const Cddb::TrackInfo& track : disc.tracks)
    if (HasControls(track.title))
      FuzzCheckFailed("a FreeDB track title keeps a control character");
}

} // namespace

void FuzzCddbReply(const uint8_t* data, size_t size)
{
  const QString reply = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
  QVector<Cddb::DiscInfo> matches;
  (void)Cddb::ParseQueryReply(reply, matches);
  if (matches.size() > Cddb::kMaxMatches)
    FuzzCheckFailed("a query reply gives more matches than are kept");
  for (const Cddb::DiscInfo& match : matches) {
    CheckDiscTexts(match);
    // What the read sends back to the server is one form of three fields.
    if (Cddb::ReadBody(match, {}).count('&') != 2)
      FuzzCheckFailed("a match adds parameters to the read command");
  }
  Cddb::DiscInfo disc;
  if (Cddb::ParseReadReply(reply, disc) != Cddb::EResult::kSuccess)
    Cddb::ParseEntry(reply, disc);
  CheckDiscTexts(disc);
  // The entry written from what was read keeps every field on its lines.
  disc.trackCount = int(disc.tracks.size());
  const QString entry = Cddb::WriteXmcd(disc, QStringLiteral("fuzz+1"));
  const QStringList lines = entry.split(QStringLiteral("\r\n"));
  int discIds = 0;
  for (const QString& line : lines) {
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
      FuzzCheckFailed("a written entry line holds a line break");
    if (line.toUtf8().size() > Cddb::kMaxEntryLineBytes)
      FuzzCheckFailed("a written entry line is longer than an entry takes");
    discIds += line.startsWith(QLatin1String("DISCID=")) ? 1 : 0;
  }
  if (discIds != 1)
    FuzzCheckFailed("a written entry does not hold one disc id");
  Cddb::DiscInfo again;
  Cddb::ParseEntry(entry, again);
  if (again.tracks.size() != disc.tracks.size())
    FuzzCheckFailed("a written entry reads back with another track count");
}
