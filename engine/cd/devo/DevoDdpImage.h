#pragma once
// A DDP image of an audio CD: a folder of the files a pressing plant takes,
// written and read side by side here, their layouts set down once. It is
// written at level 2.00 or 1.00; both share every layout below, but a 1.00
// image has no CD-Text stream (the level had none), so its discs carry no
// CD-Text.
//
//   DDPID        128 bytes: "DDP 2.00" or "DDP 1.00", the UPC/EAN, the
//                medium "CD".
//   DDPMS        a map packet of 128 bytes ("VVVM") per data stream:
//                its type (kDdpStreamAudio, kDdpStreamPq, kDdpStreamCdText),
//                its length (sectors of 2,352 bytes for the audio, bytes
//                for the others) and its file name.
//   PQDESCR      a descriptor of 64 bytes ("VVVS") per index: track,
//                index, absolute minute, second and frame from the image's
//                start, control byte, ISRC; the lead-out is track "AA".
//   IMAGE.DAT    the audio of every sector from the first track's pause
//                on, 16-bit little-endian stereo.
//   CDTEXT.BIN   the raw CD-Text packs of the lead-in, when there are any
//                (2.00 only).
//   CHECKSUM.MD5 when asked for, one line per file above: its MD5 in
//                hexadecimal, two spaces and its name, as md5sum writes
//                and checks them.
//   CHECKSUM.CHK when asked for, the same lines with the file's CRC-32
//                (zlib's) in 8 hexadecimal digits. A reader checks the MD5
//                sums when there are both.
//   devo.log     when asked for, a plain-text account of the write: when,
//                by which program, the level, each file above with its
//                size, the track table and the result. No checksum covers
//                it: it describes the image and is not part of it.
//
// Fields are ASCII, left-aligned and space-padded; numbers are decimal,
// right-aligned and zero-padded.
#include "engine/cd/devo/DevoKit.h"
#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

constexpr char kDdpIdName[] = "DDPID";
constexpr char kDdpMapName[] = "DDPMS";
constexpr char kDdpPqName[] = "PQDESCR";
constexpr char kDdpAudioName[] = "IMAGE.DAT";
constexpr char kDdpCdTextName[] = "CDTEXT.BIN";
constexpr char kDdpChecksumName[] = "CHECKSUM.MD5";
constexpr char kDdpCrcChecksumName[] = "CHECKSUM.CHK";
constexpr char kDdpLogName[] = "devo.log";

constexpr int kDdpIdBytes = 128;
constexpr int kDdpMapPacketBytes = 128;
constexpr int kDdpPqEntryBytes = 64;

constexpr char kDdpStreamAudio[] = "D0";
constexpr char kDdpStreamPq[] = "S0";
constexpr char kDdpStreamCdText[] = "S4";

enum class EDdpLevel
{
  k100 = 1,
  k200 = 2
};

struct TDdpTrack
{
  int number = 0;
  // Sectors from the image's start: the pause (index 00) and the audio
  // (index 01); pauseStart equals start for a track without a pause.
  int64_t pauseStart = 0;
  int64_t start = 0;
  int64_t length = 0;  // sectors of index 01 up to the next track's pause
  uint8_t control = 0; // 0x10 pre-emphasis, 0x20 copy permitted
  QByteArray isrc;
};

struct TDdpImage
{
  EDdpLevel level = EDdpLevel::k200;
  QByteArray upc;
  std::vector<TDdpTrack> tracks;
  int64_t audioSectors = 0; // the length of IMAGE.DAT in sectors
  QByteArray rawCdText;
  QString folder;
  // The streams' files as the map names them.
  QString audioFile = kDdpAudioName;
  QString cdTextFile;
};

// The descriptor files of an image whose tracks are laid out.
QByteArray DdpIdentifier(const TDdpImage& image);
QByteArray DdpMap(const TDdpImage& image);
QByteArray DdpPqDescriptors(const TDdpImage& image);
// A checksum file's line of one file: its sum in hexadecimal and its name.
QByteArray DdpChecksumLine(const QByteArray& sum, const char* name);
// A CRC-32 as CHECKSUM.CHK writes it.
QByteArray DdpCrcText(quint32 crc);
// The names of the files an image may hold, each file of the folder that
// bears one, and whether any is there (a write replaces them).
QStringList DdpImageFileNames();
QStringList DdpImageFilesIn(const QString& folder);

// What devo.log tells of a write that ended well.
struct TDdpLogFile
{
  QByteArray name;
  qint64 size = 0;
};
QByteArray DdpLog(const TDdpImage& image, const QDateTime& when, const std::vector<TDdpLogFile>& files,
                  const QStringList& checksumFiles, bool cdTextLeftOut);

// The size of a file of the image by its name; negative when it is not there.
using FnDdpFileSize = std::function<qint64(const QString& name)>;

// The image the descriptor files describe, each checked against the others
// and against the sizes of the streams they name. The error names the
// file and the cause.
TResult<TDdpImage> ParseDdpDescriptors(const QByteArray& identifier, const QByteArray& map,
                                       const QByteArray& pq, const FnDdpFileSize& sizeOf);

// Reads the image in the folder: the descriptors, the CD-Text packs, and,
// with verifyChecksums, every file the checksum file lists against its sum
// (CHECKSUM.MD5, else CHECKSUM.CHK; none there: nothing to check). Only
// plain files of the folder itself are read.
TResult<TDdpImage> ReadDdpImage(const QString& folder, bool verifyChecksums);

// The CD-Text of an image in the kit's text form (zeroed when it has none).
void DecodeDdpCdText(const TDdpImage& image, TDevoCdText& text);
