/*
 * Builds the fixed-width text records of a DDP image and reads them back into a TDdpImage. On the
 * writing side the identifier, map, PQ descriptors, checksum lines and log are made in memory from
 * a filled image, and the caller stores them. On the reading side ReadDdpImage loads the
 * descriptor files, ParseDdpDescriptors checks them against each other and against the file sizes,
 * and the PQ entries become tracks in two steps, ParsePq for each entry and TracksOf for their
 * sequence. Both directions share the same field tables, so a changed position or width affects
 * writing and reading alike.
 */
#include "engine/cd/devo/DevoDdpImage.h"

#include "engine/cd/devo/DevoCdTextPacks.h"
#include "foundation/core/Identifiers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// Eight characters fill the identifier's version field. Reading compares just the first seven, so
// the last digit may differ.
constexpr char kDdpVersion1[] = "DDP 1.00";
constexpr char kDdpVersion2[] = "DDP 2.00";
constexpr char kWriterName[] = "Sonmira";
constexpr char kMapPacketMark[] = "VVVM";
constexpr char kPqEntryMark[] = "VVVS";
constexpr char kLeadOutTrack[] = "AA";
constexpr int kFramesPerSecond = 75;
// The width of the map's name field; Put cuts a longer file name to it.
constexpr int kMaxNameBytes = 17;
// Descriptor files and CD-Text are read whole into memory, so anything above 1 MiB is refused
// before reading.
constexpr qint64 kMaxDescriptorBytes = 1 << 20;
constexpr qint64 kMaxChecksumBytes = 64 * 1024;

// Map packet fields: position and width.
struct TField
{
  int position;
  int width;
};
// Positions count from 0 within one packet, and Put and Get add the packet's own offset. The
// length field, for example, covers bytes 14 to 21 and the start field begins at 22.
constexpr TField kMapType{4, 2};
constexpr TField kMapPointer{6, 8};
constexpr TField kMapLength{14, 8};
constexpr TField kMapStart{22, 8};
constexpr TField kMapCdMode{38, 2};
constexpr TField kMapName{74, kMaxNameBytes};
// PQ descriptor fields.
constexpr TField kPqTrack{4, 2};
constexpr TField kPqIndex{6, 2};
constexpr TField kPqMinute{8, 2};
constexpr TField kPqSecond{10, 2};
constexpr TField kPqFrame{12, 2};
constexpr TField kPqControl{14, 2};
constexpr TField kPqControl2{16, 2};
constexpr TField kPqIsrc{18, 12};
// Identifier fields.
constexpr TField kIdUpc{8, 13};
constexpr TField kIdType{87, 2};
constexpr TField kIdText{100, 28};

// Copies at most the field's width and no terminating zero. The record must already reach past the
// field; a shorter text leaves the rest as it was, which is spaces in the records made here.
void Put(QByteArray& record, int offset, TField field, const QByteArray& text)
{
  std::memcpy(record.data() + offset + field.position, text.constData(),
              size_t(std::min<int>(text.size(), field.width)));
}

// Pads with leading zeros: 7 in a field of width 2 becomes "07". The value must fit, as longer
// text is cut to the width.
void PutNumber(QByteArray& record, int offset, TField field, qint64 value)
{
  Put(record, offset, field, QByteArray::number(value).rightJustified(field.width, '0', true));
}

// Gives fewer bytes, or none, where the record ends early. The callers check the record's size
// first, so their fields are complete.
QByteArray Get(const QByteArray& record, int offset, TField field)
{
  return record.mid(offset + field.position, field.width);
}

// A field of digits only; -1 otherwise.
qint64 GetNumber(const QByteArray& record, int offset, TField field)
{
  const QByteArray text = Get(record, offset, field);
  if (text.isEmpty())
    return -1;
  // toLongLong alone would also take a sign or leading blanks; here a field padded with spaces
  // counts as no number.
  for (char c : text)
    if (c < '0' || c > '9')
      return -1;
  return text.toLongLong();
}

// Nothing is translated; this turns a UTF-8 literal into a QString on which arg() can be called.
QString Tr(const char* text)
{
  return QString::fromUtf8(text);
}

// Both texts go into one arg() call, so a "%1" or "%2" inside a file name is not taken for a
// placeholder.
TError Broken(const QString& file, const QString& cause)
{
  return TError{QStringLiteral("The DDP image cannot be read: %1 %2").arg(file, cause)};
}

// A name the map may give a stream: a plain file of the image's folder.
bool IsPlainName(const QByteArray& name)
{
  // These names are joined to the image's folder. Without this check and the one for slashes and
  // backslashes below, a map or checksum file could point outside that folder.
  if (name.isEmpty() || name == "." || name == "..")
    return false;
  // The cast matters where char is signed: bytes from 0x80 up would be negative there. Spaces and
  // control characters fall outside the range too.
  for (char c : name)
    if (uint8_t(c) < 0x21 || uint8_t(c) > 0x7e || c == '/' || c == '\\')
      return false;
  return true;
}

// Anything but twelve digits or capital letters counts as no ISRC instead of making the image
// unreadable.
QByteArray Isrc(const QByteArray& text)
{
  const QByteArray trimmed = text.trimmed();
  if (trimmed.size() != 12)
    return {};
  for (char c : trimmed)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
      return {};
  return trimmed;
}

// A blank field and one with other characters both give an empty result, so an odd UPC does not
// stop the reading.
QByteArray Digits(const QByteArray& text)
{
  const QByteArray trimmed = text.trimmed();
  for (char c : trimmed)
    if (c < '0' || c > '9')
      return {};
  return trimmed;
}

const char* LevelText(EDdpLevel level)
{
  return level == EDdpLevel::k100 ? kDdpVersion1 : kDdpVersion2;
}

// Minutes, seconds and frames, as the PQ descriptors give a position.
QString DdpTimeText(int64_t sectors)
{
  // A second has 75 frames and a minute 4500. Sector 20000 gives 4 minutes, 266 % 60 = 26 seconds
  // and 20000 % 75 = 50 frames: "04:26:50".
  return QStringLiteral("%1:%2:%3")
      .arg(sectors / (60 * kFramesPerSecond), 2, 10, QLatin1Char('0'))
      .arg((sectors / kFramesPerSecond) % 60, 2, 10, QLatin1Char('0'))
      .arg(sectors % kFramesPerSecond, 2, 10, QLatin1Char('0'));
}

// Appends one descriptor of spaces and fills it in; an empty ISRC leaves its field blank, which
// reads back as none.
void PutPqEntry(QByteArray& pq, const QByteArray& track, int index, int64_t sector, uint8_t control,
                const QByteArray& isrc)
{
  // Taken before the append, as it is where the new record will begin.
  const int offset = pq.size();
  pq.append(QByteArray(kDdpPqEntryBytes, ' '));
  Put(pq, offset, {0, 4}, kPqEntryMark);
  Put(pq, offset, kPqTrack, track);
  PutNumber(pq, offset, kPqIndex, index);
  PutNumber(pq, offset, kPqMinute, sector / (60 * kFramesPerSecond));
  PutNumber(pq, offset, kPqSecond, (sector / kFramesPerSecond) % 60);
  PutNumber(pq, offset, kPqFrame, sector % kFramesPerSecond);
  // Two hexadecimal digits, not decimal: 0x20 is stored as "20" and 0 as "00".
  Put(pq, offset, kPqControl, QByteArray::number(control, 16).rightJustified(2, '0'));
  Put(pq, offset, kPqControl2, "00");
  Put(pq, offset, kPqIsrc, isrc);
}

// The length is in the stream's own unit: sectors for audio, bytes for the others.
// ParseDdpDescriptors relies on that difference when it compares file sizes.
void PutMapPacket(QByteArray& map, const char* type, qint64 length, const char* name)
{
  const int offset = map.size();
  map.append(QByteArray(kDdpMapPacketBytes, ' '));
  Put(map, offset, {0, 4}, kMapPacketMark);
  Put(map, offset, kMapType, type);
  PutNumber(map, offset, kMapPointer, 0);
  PutNumber(map, offset, kMapLength, length);
  PutNumber(map, offset, kMapStart, 0);
  Put(map, offset, kMapCdMode, "DA");
  Put(map, offset, kMapName, name);
}

// One PQ descriptor after parsing, before the entries are joined into tracks.
struct TPqIndex
{
  int track = 0; // 0: the lead-out
  int index = 0;
  int64_t sector = 0;
  uint8_t control = 0;
  QByteArray isrc;
};

// Checks each descriptor by itself; whether they follow one another properly is left to TracksOf.
// The first bad one ends the parsing, and the message counts descriptors from 1.
TResult<std::vector<TPqIndex>> ParsePq(const QByteArray& pq)
{
  const QString file = kDdpPqName;
  if (pq.isEmpty() || pq.size() % kDdpPqEntryBytes != 0)
    return Broken(file, Tr("is not a whole number of 64-byte descriptors."));
  std::vector<TPqIndex> entries;
  for (int offset = 0; offset < pq.size(); offset += kDdpPqEntryBytes) {
    const int number = offset / kDdpPqEntryBytes + 1;
    if (Get(pq, offset, {0, 4}) != kPqEntryMark)
      return Broken(file, Tr("descriptor %1 does not start with VVVS.").arg(number));
    TPqIndex entry;
    const QByteArray track = Get(pq, offset, kPqTrack);
    if (track == kLeadOutTrack)
      entry.track = 0;
    else if (qint64 n = GetNumber(pq, offset, kPqTrack); n >= 1 && n <= kDevoMaxTracks)
      entry.track = int(n);
    else
      return Broken(file, Tr("descriptor %1 names no track from 01 to 99.").arg(number));
    const qint64 index = GetNumber(pq, offset, kPqIndex);
    const qint64 minute = GetNumber(pq, offset, kPqMinute);
    const qint64 second = GetNumber(pq, offset, kPqSecond);
    const qint64 frame = GetNumber(pq, offset, kPqFrame);
    // GetNumber's -1 for a field that is not all digits is caught by the checks below zero. An
    // index above 01 is refused.
    if (index < 0 || index > 1 || minute < 0 || second < 0 || second >= 60 || frame < 0 ||
        frame >= kFramesPerSecond)
      return Broken(file, Tr("descriptor %1 has no valid index or time.").arg(number));
    entry.index = int(index);
    // The reverse of the split in PutPqEntry: 04:26:50 gives (4 * 60 + 26) * 75 + 50 = 20000.
    entry.sector = (minute * 60 + second) * kFramesPerSecond + frame;
    bool hex = false;
    // A field that is not hexadecimal reads as 0, since toUInt gives 0 on failure, and so does not
    // reject the image.
    entry.control = uint8_t(Get(pq, offset, kPqControl).toUInt(&hex, 16) & 0x30);
    entry.isrc = Isrc(Get(pq, offset, kPqIsrc));
    entries.push_back(entry);
  }
  return entries;
}

// The tracks of the descriptors: numbered from 1 in order, index 00 (when
// there is one) before 01, every position after the one before and the
// lead-out last, at the end of the audio.
TResult<std::vector<TDdpTrack>> TracksOf(const std::vector<TPqIndex>& entries, int64_t audioSectors)
{
  const QString file = kDdpPqName;
  std::vector<TDdpTrack> tracks;
  int64_t last = 0;
  bool leadOut = false;
  // True between a track's index 00 and its index 01, while the last track in the list has a pause
  // but no audio start yet.
  bool pauseOpen = false;
  for (const TPqIndex& entry : entries) {
    if (leadOut)
      return Broken(file, Tr("has descriptors after the lead-out."));
    // Entries at the same sector pass; only a step backwards is refused.
    if (entry.sector < last)
      return Broken(file, Tr("goes back in time at track %1.").arg(entry.track));
    last = entry.sector;
    if (entry.track == 0) {
      // The lead-out needs at least one track, and the last one must have had its index 01.
      if (tracks.empty() || pauseOpen)
        return Broken(file, Tr("has its lead-out before a track's audio."));
      leadOut = true;
      continue;
    }
    // An open pause has already put its track in the list. After two complete tracks the next
    // entry must be 3; once index 00 has added track 3, the size is 3 and index 01 must be 3
    // again.
    const int expected = int(tracks.size()) + (pauseOpen ? 0 : 1);
    if (entry.track != expected)
      return Broken(file, Tr("lists track %1 where track %2 belongs.").arg(entry.track).arg(expected));
    if (entry.index == 0) {
      if (pauseOpen)
        return Broken(file, Tr("gives track %1 two pauses.").arg(entry.track));
      TDdpTrack track;
      track.number = entry.track;
      track.pauseStart = entry.sector;
      tracks.push_back(track);
      pauseOpen = true;
      continue;
    }
    // A track without index 00 has no pause: its pause start equals its start, the case for which
    // DdpPqDescriptors writes no index 00.
    if (!pauseOpen) {
      TDdpTrack track;
      track.number = entry.track;
      track.pauseStart = entry.sector;
      tracks.push_back(track);
    }
    pauseOpen = false;
    // Control and ISRC come from index 01; those of index 00 are ignored, and the writer leaves
    // the ISRC out there.
    tracks.back().start = entry.sector;
    tracks.back().control = entry.control;
    tracks.back().isrc = entry.isrc;
  }
  if (!leadOut)
    return Broken(file, Tr("has no lead-out."));
  // Nothing may follow the lead-out, so the last position seen is the lead-out's own.
  if (last != audioSectors)
    return Broken(file, Tr("puts the lead-out at sector %1, but %2 holds %3 sectors.")
                            .arg(last)
                            .arg(kDdpAudioName)
                            .arg(audioSectors));
  // A track ends where the next one's pause begins, so pauses count towards no length. With a
  // start at 150 and the next pause at 10150 the length is 10000; the last track runs to the end
  // of the audio. This needs the finished list, as each length depends on the following track.
  for (size_t i = 0; i < tracks.size(); ++i)
    tracks[i].length = (i + 1 < tracks.size() ? tracks[i + 1].pauseStart : audioSectors) - tracks[i].start;
  return tracks;
}

// A read error gives an empty sum, which can equal no listed one, so it is reported as a mismatch.
QByteArray Md5Of(QFile& file)
{
  QCryptographicHash hash(QCryptographicHash::Md5);
  if (!hash.addData(&file))
    return {};
  return hash.result().toHex();
}

// Reads 1 MiB at a time, so the audio file is never held in memory whole. An empty file gives
// "00000000".
QByteArray Crc32Of(QFile& file)
{
  constexpr qint64 kChunk = 1 << 20;
  quint32 crc = 0;
  while (!file.atEnd()) {
    const QByteArray chunk = file.read(kChunk);
    // No bytes before the end of the file means a read error; without this return the loop might
    // never finish.
    if (chunk.isEmpty())
      return {};
    crc = ComputeCrc32(chunk, crc);
  }
  return DdpCrcText(crc);
}

// A checksum file and how its sums are made.
struct TChecksumKind
{
  // The two tables below let VerifyChecksums handle both files with one loop; digits is the exact
  // length a sum must have in hexadecimal.
  const char* fileName;
  int digits;
  QByteArray (*sumOf)(QFile&);
  const char* sumName;
};
const TChecksumKind kMd5Sums{kDdpChecksumName, 32, Md5Of, "MD5"};
const TChecksumKind kCrcSums{kDdpCrcChecksumName, 8, Crc32Of, "CRC-32"};

// Succeeds when the folder has neither checksum file. Otherwise each listed file is read and
// compared, up to the first failure; files that are not listed are not checked.
TStatus VerifyChecksums(const QDir& folder)
{
  // The MD5 sums are the stronger check: with both files, they decide.
  const TChecksumKind& kind = QFileInfo::exists(folder.filePath(kDdpChecksumName)) ? kMd5Sums : kCrcSums;
  const QString sumsName = QString::fromLatin1(kind.fileName);
  QFile sums(folder.filePath(sumsName));
  if (!sums.exists())
    return {};
  if (!QFileInfo(sums).isFile() || !sums.open(QIODevice::ReadOnly) || sums.size() > kMaxChecksumBytes)
    return Broken(sumsName, Tr("cannot be read."));
  const QList<QByteArray> lines = sums.readAll().split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    if (line.isEmpty())
      continue;
    const int space = line.indexOf(' ');
    // A line without a space gets an empty name, which IsPlainName refuses below.
    QByteArray name = space < 0 ? QByteArray() : line.mid(space).trimmed();
    // The md5sum format marks binary files with a star before the name: "0000002a *NAME" gives the
    // sum "0000002a" and the name "NAME".
    if (name.startsWith('*'))
      name.remove(0, 1);
    // The computed sums are in lower case, so a list written in capitals has to be lowered to
    // match.
    const QByteArray sum = line.left(space).toLower();
    if (sum.size() != kind.digits || !IsPlainName(name))
      return Broken(sumsName, Tr("line %1 is no checksum of a file of the image.").arg(i + 1));
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
      return Broken(QString::fromLatin1(name), Tr("is listed in %1 but cannot be read.").arg(sumsName));
    if (kind.sumOf(file) != sum)
      return Broken(QString::fromLatin1(name), Tr("does not match its %1 checksum.").arg(kind.sumName));
  }
  return {};
}

// A descriptor file of the folder, read whole.
TResult<QByteArray> ReadDescriptor(const QDir& folder, const char* name)
{
  const QFileInfo info(folder.filePath(name));
  if (!info.exists())
    return Broken(name, Tr("is missing."));
  QFile file(info.filePath());
  // The size is tested before the file is opened, so an oversized file is never loaded.
  if (!info.isFile() || info.size() > kMaxDescriptorBytes || !file.open(QIODevice::ReadOnly))
    return Broken(name, Tr("cannot be read."));
  return file.readAll();
}

} // namespace

// Fields that are not set stay blank, as does the UPC field when the image has no code.
QByteArray DdpIdentifier(const TDdpImage& image)
{
  QByteArray id(kDdpIdBytes, ' ');
  Put(id, 0, {0, 8}, LevelText(image.level));
  Put(id, 0, kIdUpc, image.upc);
  Put(id, 0, kIdType, "CD");
  Put(id, 0, kIdText, kWriterName);
  return id;
}

QByteArray DdpMap(const TDdpImage& image)
{
  QByteArray map;
  PutMapPacket(map, kDdpStreamAudio, image.audioSectors, kDdpAudioName);
  // The descriptors are built here just for their size. They depend on the image alone, so the
  // length matches the PQ file as long as both are made from the same image.
  PutMapPacket(map, kDdpStreamPq, DdpPqDescriptors(image).size(), kDdpPqName);
  if (!image.rawCdText.isEmpty())
    PutMapPacket(map, kDdpStreamCdText, image.rawCdText.size(), kDdpCdTextName);
  return map;
}

// The tracks must be in order and have their final positions. One track with its pause at 0 and
// its start at 150, in 20000 sectors of audio, gives three entries, at 0, 150 and 20000: 192
// bytes.
QByteArray DdpPqDescriptors(const TDdpImage& image)
{
  QByteArray pq;
  for (const TDdpTrack& track : image.tracks) {
    const QByteArray number = QByteArray::number(track.number).rightJustified(2, '0');
    if (track.pauseStart < track.start)
      PutPqEntry(pq, number, 0, track.pauseStart, track.control, {});
    PutPqEntry(pq, number, 1, track.start, track.control, track.isrc);
  }
  PutPqEntry(pq, kLeadOutTrack, 1, image.audioSectors, 0, {});
  return pq;
}

// The sum, two spaces and the name, as md5sum writes them; VerifyChecksums reads the same form.
QByteArray DdpChecksumLine(const QByteArray& sum, const char* name)
{
  return sum + "  " + name + '\n';
}

// The leading zeros are needed, since VerifyChecksums demands exactly eight digits: 0x2a becomes
// "0000002a".
QByteArray DdpCrcText(quint32 crc)
{
  return QByteArray::number(crc, 16).rightJustified(8, '0');
}

// Every name a written image can use. The recorder's commit works from this list, so a new kind of
// file has to be added here to be cleared away with the rest.
QStringList DdpImageFileNames()
{
  return {kDdpIdName,     kDdpMapName,      kDdpPqName,          kDdpAudioName,
          kDdpCdTextName, kDdpChecksumName, kDdpCrcChecksumName, kDdpLogName};
}

QStringList DdpImageFilesIn(const QString& folder)
{
  QStringList present;
  for (const QString& name : DdpImageFileNames())
    if (QFileInfo::exists(QDir(folder).filePath(name)))
      present << name;
  return present;
}

QByteArray DdpLog(const TDdpImage& image, const QDateTime& when, const std::vector<TDdpLogFile>& files,
                  const QStringList& checksumFiles, bool cdTextLeftOut)
{
  QByteArray log;
  const auto line = [&log](const QString& text) { log += text.toUtf8() + '\n'; };
  line(QStringLiteral("DDP image written %1").arg(when.toString(Qt::ISODate)));
  // The trimming drops the space left at the end when the application has no version set.
  line(QStringLiteral("Program: %1 %2").arg(kWriterName, QCoreApplication::applicationVersion()).trimmed());
  line(QStringLiteral("Format: %1").arg(LevelText(image.level)));
  line(QStringLiteral("UPC/EAN: %1").arg(image.upc.isEmpty() ? QStringLiteral("none") : QString(image.upc)));
  if (cdTextLeftOut)
    line(QStringLiteral("CD-Text: left out, DDP 1.00 has no CD-Text stream"));
  line({});
  line(QStringLiteral("Files:"));
  for (const TDdpLogFile& file : files)
    line(
        QStringLiteral("  %1 %2 bytes").arg(QString::fromLatin1(file.name).leftJustified(12)).arg(file.size));
  line(QStringLiteral("Checksums: %1")
           .arg(checksumFiles.isEmpty() ? QStringLiteral("none") : checksumFiles.join(QStringLiteral(", "))));
  line({});
  line(QStringLiteral("Track  Start     Length    ISRC"));
  // The width of -9 pads on the right, which keeps the columns under the heading above.
  for (const TDdpTrack& track : image.tracks)
    line(QStringLiteral("%1     %2 %3 %4")
             .arg(track.number, 2, 10, QLatin1Char('0'))
             .arg(DdpTimeText(track.start), -9)
             .arg(DdpTimeText(track.length), -9)
             .arg(track.isrc.isEmpty() ? QStringLiteral("-") : QString(track.isrc)));
  line(QStringLiteral("Lead-out at %1").arg(DdpTimeText(image.audioSectors)));
  line({});
  line(QStringLiteral("Result: written, %1 tracks, %2 sectors")
           .arg(image.tracks.size())
           .arg(image.audioSectors));
  return log;
}

// Touches no files itself: sizes come from sizeOf, which answers below zero for a missing file.
// The result has its tracks and file names, while the folder and the CD-Text bytes are left to
// ReadDdpImage.
TResult<TDdpImage> ParseDdpDescriptors(const QByteArray& identifier, const QByteArray& map,
                                       const QByteArray& pq, const FnDdpFileSize& sizeOf)
{
  const bool level1 = identifier.startsWith("DDP 1.0");
  if (identifier.size() != kDdpIdBytes || !(level1 || identifier.startsWith("DDP 2.0")))
    return Broken(kDdpIdName, Tr("is no DDP 1.0 or 2.0 identifier."));
  TDdpImage image;
  image.level = level1 ? EDdpLevel::k100 : EDdpLevel::k200;
  image.upc = Digits(Get(identifier, 0, kIdUpc));
  if (map.isEmpty() || map.size() % kDdpMapPacketBytes != 0)
    return Broken(kDdpMapName, Tr("is not a whole number of 128-byte packets."));
  QString audioName, cdTextName;
  qint64 pqBytes = -1;
  for (int offset = 0; offset < map.size(); offset += kDdpMapPacketBytes) {
    const int number = offset / kDdpMapPacketBytes + 1;
    if (Get(map, offset, {0, 4}) != kMapPacketMark)
      return Broken(kDdpMapName, Tr("packet %1 does not start with VVVM.").arg(number));
    const QByteArray type = Get(map, offset, kMapType);
    const QByteArray name = Get(map, offset, kMapName).trimmed();
    const qint64 length = GetNumber(map, offset, kMapLength);
    if (!IsPlainName(name) || length < 0)
      return Broken(kDdpMapName, Tr("packet %1 names no file of the image or no length.").arg(number));
    const QString file = QString::fromLatin1(name);
    const qint64 size = sizeOf(file);
    if (size < 0)
      return Broken(file, Tr("is named in %1 but missing.").arg(kDdpMapName));
    const bool audio = type == kDdpStreamAudio;
    // The map gives audio in sectors, so that length is turned into bytes before the comparison;
    // other streams are compared directly.
    if (audio ? size != length * kDevoSectorBytes : size != length)
      return Broken(file, Tr("is not as long as %1 says.").arg(kDdpMapName));
    // Points to the name this packet should fill. It is null for the PQ stream, handled apart, and
    // for unknown types, whose file must exist with the right size but is otherwise ignored.
    QString* known = audio ? &audioName : type == kDdpStreamCdText ? &cdTextName : nullptr;
    if (type == kDdpStreamPq) {
      if (pqBytes >= 0)
        return Broken(kDdpMapName, Tr("names two PQ streams."));
      pqBytes = length;
    } else if (known) {
      // A name already filled means a second stream of that type, and there would be no telling
      // which one counts.
      if (!known->isEmpty())
        return Broken(kDdpMapName, Tr("names two streams of type %1.").arg(QString::fromLatin1(type)));
      *known = file;
      if (audio)
        image.audioSectors = length;
    }
  }
  // Asked only after the loop, because the packets may come in any order.
  if (audioName.isEmpty())
    return Broken(kDdpMapName, Tr("names no audio stream."));
  if (pqBytes < 0)
    return Broken(kDdpMapName, Tr("names no PQ stream."));
  // Ties the map to the bytes that are really parsed below.
  if (pqBytes != pq.size())
    return Broken(kDdpPqName, Tr("is not as long as %1 says.").arg(kDdpMapName));
  TResult<std::vector<TPqIndex>> entries = ParsePq(pq);
  if (!entries)
    return std::move(entries).Error();
  TResult<std::vector<TDdpTrack>> tracks = TracksOf(entries.Value(), image.audioSectors);
  if (!tracks)
    return std::move(tracks).Error();
  image.tracks = std::move(tracks).Value();
  image.audioFile = audioName;
  image.cdTextFile = cdTextName;
  return image;
}

TResult<TDdpImage> ReadDdpImage(const QString& path, bool verifyChecksums)
{
  const QDir folder(path);
  if (!QFileInfo(path).isDir())
    return TError{QStringLiteral("The DDP image cannot be read: the folder “%1” does not exist.").arg(path)};
  TResult<QByteArray> identifier = ReadDescriptor(folder, kDdpIdName);
  if (!identifier)
    return std::move(identifier).Error();
  TResult<QByteArray> map = ReadDescriptor(folder, kDdpMapName);
  if (!map)
    return std::move(map).Error();
  TResult<QByteArray> pq = ReadDescriptor(folder, kDdpPqName);
  if (!pq)
    return std::move(pq).Error();
  // A folder of that name counts as missing. The lambda refers to the local folder and is used
  // only during the parse below.
  auto sizeOf = [&folder](const QString& name) -> qint64 {
    const QFileInfo info(folder.filePath(name));
    return info.isFile() ? info.size() : -1;
  };
  TResult<TDdpImage> image = ParseDdpDescriptors(identifier.Value(), map.Value(), pq.Value(), sizeOf);
  if (!image)
    return image;
  TDdpImage result = std::move(image).Value();
  result.folder = folder.absolutePath();
  if (!result.cdTextFile.isEmpty()) {
    QFile text(folder.filePath(result.cdTextFile));
    // The CD-Text file's name comes from the map, so its size is limited here just as
    // ReadDescriptor limits the fixed files.
    if (text.size() > kMaxDescriptorBytes || !text.open(QIODevice::ReadOnly))
      return Broken(result.cdTextFile, Tr("cannot be read."));
    result.rawCdText = text.readAll();
  }
  // Left until last because it reads every listed file, the audio included; a broken structure is
  // found before that time is spent.
  if (verifyChecksums)
    if (TStatus verified = VerifyChecksums(folder); !verified)
      return std::move(verified).Error();
  return result;
}

void DecodeDdpCdText(const TDdpImage& image, TDevoCdText& text)
{
  // Clears what an earlier call left in the caller's structure, so an image without CD-Text does
  // not keep old titles.
  std::memset(&text, 0, sizeof text);
  DecodeCdTextPacks(reinterpret_cast<const uint8_t*>(image.rawCdText.constData()),
                    size_t(image.rawCdText.size()), text);
}
