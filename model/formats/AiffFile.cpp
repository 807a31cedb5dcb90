/*
 * Reads and writes AIFF and AIFC files. OpenFile walks the chunks of an existing file, sets
 * format, length, rate and audio offset on the TAudioFile, and keeps the other chunks so that a
 * later save can write them back. BuildHeader produces all the bytes that come before the audio.
 * CreateFile writes them to a new file, and FinishFile builds them again from the final amount of
 * audio and overwrites the first ones, which works only while both headers have the same length.
 * The numbers in the file are big-endian and chunks are padded to an even length, which the
 * readers and writers here must treat alike. Failures leave as exceptions carrying a user-visible
 * text.
 */
#include "model/formats/AiffFile.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// "FORM", a 32-bit size and the form type, "AIFF" or "AIFC"; the first chunk follows directly.
constexpr int kFormHeaderSize = 12;
constexpr int kChunkHeaderSize = 8;
// Larger chunks than this are skipped, not kept.
constexpr uint32_t kMaxKeptPayload = 1000000;
// Channels (2), frames (4), bits (2) and the 80-bit rate (10); AIFC appends the compression type
// after these.
constexpr int kCommSize = 18;
constexpr int kAifcCommSize = 44;
// Six single-byte key values, a 16-bit gain and two loops of 6 bytes each: 6 + 2 + 12.
constexpr int kInstSize = 20;
// Written audio of more bytes cannot be described by the 32-bit sizes.
constexpr int64_t kMaxDataBytes = 0xFFFFFFFFll - 4096;

QString BadAiffText()
{
  return QCoreApplication::translate(
      "QFile",
      "There seems to be something wrong with the format of this AIFF file. It can not be opened. Most "
      "probably, the application that created this file is responsible. For security reasons, "
      "$APP_NAME$ will not open a file that is not perfectly formatted.");
}

// Compares exactly four bytes, since an id inside a chunk header has no terminating zero.
bool IdIs(const char* id, const char* what)
{
  return std::memcmp(id, what, 4) == 0;
}

// Does no bounds check: callers must have made sure that at + 2 bytes are present.
quint16 U16(const QByteArray& payload, int at)
{
  return qFromBigEndian<quint16>(payload.constData() + at);
}

// The COMM chunk: channels, frames, sample format and rate.
void ReadComm(TAudioFile& file, const TFileName& name, const QByteArray& payload, uint32_t size)
{
  if (payload.size() < kCommSize)
    TExceptionThrower::SetAndThrow(CorruptedDataText());
  enum EEncoding
  {
    kBigEndian,
    kLittleEndian,
    kFloat32,
    kFloat64,
    kUlaw,
    kAlaw
  } encoding = kBigEndian;
  // A plain AIFF chunk ends after 18 bytes and stays big-endian integer. The compression type
  // takes bytes 18 to 21, so both the stated size and the bytes really read must reach 22. It is
  // compared in lower case because writers differ in spelling, such as "NONE" and "none".
  if (size > 21 && payload.size() >= 22) {
    const QByteArray compression = payload.mid(18, 4).toLower();
    if (compression == "fl32")
      encoding = kFloat32;
    else if (compression == "fl64")
      encoding = kFloat64; // what the writer stores for 64-bit floats
    else if (compression == "sowt")
      encoding = kLittleEndian;
    else if (compression == "ulaw")
      encoding = kUlaw;
    else if (compression == "alaw")
      encoding = kAlaw;
    else if (compression != "twos" && compression != "in24" && compression != "none" && compression != "enon")
      TExceptionThrower::SetAndThrow(UnrecognisedFormatText(name));
  }
  const int channels = U16(payload, 0);
  // More than two channels is a valid file this program does not open, while zero channels is
  // damage; hence the two different messages.
  if (channels > 2)
    TExceptionThrower::SetAndThrow(UnrecognisedFormatText(name));
  if (channels < 1)
    TExceptionThrower::SetAndThrow(CorruptedDataText());
  file.ChannelSet().SetChannelCount(channels, -1);

  const int bits = U16(payload, 6);
  // Only 64-bit floats may state 64 bits. For u-law, A-law and 32-bit floats the bit count is just
  // checked here; the compression type alone decides the format below.
  if (encoding == kFloat64 ? bits != 64 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    TExceptionThrower::SetAndThrow(UnrecognisedFormatText(name));
  switch (encoding) {
  case kUlaw:
    file.SetFormatCode(kFormatUlaw8);
    break;
  case kAlaw:
    file.SetFormatCode(kFormatAlaw8);
    break;
  case kFloat32:
    file.SetFormatCode(kFormatFloat32BE);
    break;
  case kFloat64:
    file.SetFormatCode(kFormatFloat64BE);
    break;
  default:
    file.SetFormatCode(SampleFormatCodeFromBits(bits, encoding == kBigEndian, false));
    // 8-bit samples are signed in either byte order.
    if (bits == 8)
      file.SetFormatCode(kFormatSigned8);
    break;
  }

  uint8_t extended[10];
  std::memcpy(extended, payload.constData() + 8, 10);
  // Anything outside this range counts as a misread rate: it first triggers the try with swapped
  // bytes and, if that fails too, falls back to 44100.
  const auto inRange = [](double rate) { return rate >= 1000 && rate <= 384000; };
  double rate = Aiff::ReadExtended(extended);
  // Example: 44100 is stored as 40 0E AC 44 and zeros. With the first two bytes swapped, 0E 40
  // gives an exponent so low that the value is far below 1000, and the 40 in second place shows
  // that swapping back is worth a try.
  if (!inRange(rate) && extended[0] != 0x40 && extended[1] == 0x40) {
    // Some writers swapped the first two bytes.
    std::swap(extended[0], extended[1]);
    rate = Aiff::ReadExtended(extended);
  }
  file.SetSampleRate(inRange(rate) ? qint32(rate) : 44100);

  // The frame count is unsigned in the published layout.
  const int64_t frames = qFromBigEndian<quint32>(payload.constData() + 2);
  file.SetLength(frames);
  file.SetFactFrameCount(frames);
  file.GetFileType().type = file.GetFileType().formatId = kFileTypeAiff;
}

int32_t PlayModeOf(int value)
{
  return value == 0 ? 0 : value == 2 ? 3 : 1;
}

// The INST chunk: key data, gain and the two loops' marker ids.
std::shared_ptr<TSamplerInfo> ReadInst(const QByteArray& payload)
{
  // A chunk that is too short yields null, which the caller treats as a file without sampler data,
  // not as an error.
  if (payload.size() < kInstSize)
    return nullptr;
  auto info = std::make_shared<TSamplerInfo>();
  // The cast through signed char makes the result independent of whether plain char is signed:
  // 0xCE is read as -50.
  const auto signedByte = [&](int at) { return int32_t(static_cast<signed char>(payload[at])); };
  info->baseNote = signedByte(0);
  info->detune = signedByte(1);
  info->lowNote = signedByte(2);
  info->highNote = signedByte(3);
  info->lowVelocity = signedByte(4);
  info->highVelocity = signedByte(5);
  // The published layout has a 16-bit gain; the sampler record keeps what
  // a Wave "inst" chunk can store.
  info->gain = std::clamp<int32_t>(qint16(U16(payload, 6)), -128, 127);
  for (int k = 0; k < 2; ++k) {
    TSamplerInfo::TLoop& loop = info->loops[k];
    // The loops start at bytes 8 and 14, each holding play mode, start marker id and end marker
    // id.
    const int at = 8 + 6 * k;
    loop.playMode = PlayModeOf(U16(payload, at));
    loop.startMarkerId = qint16(U16(payload, at + 2));
    loop.endMarkerId = qint16(U16(payload, at + 4));
  }
  return info;
}

// Positions and names of the loops' markers from the MARK chunk.
void ApplyMarkers(TSamplerInfo& info, const QByteArray& payload)
{
  if (payload.size() < 2)
    return;
  const int count = U16(payload, 0);
  if (count == 0 || count >= 32768)
    return;
  int at = 2;
  // Each marker needs 7 bytes before its name: id (2), position (4) and name length (1). A list
  // cut short ends the loop and keeps the markers found so far.
  for (int m = 0; m < count && at + 7 <= payload.size(); ++m) {
    const qint16 id = qint16(U16(payload, at));
    const int64_t position = qFromBigEndian<quint32>(payload.constData() + at + 2);
    const int length = uint8_t(payload[at + 6]);
    // The name of the last marker may run past a truncated payload, so it is cut to the bytes
    // present.
    const int nameLength = std::min(length, int(payload.size()) - (at + 7));
    const QString text = QString::fromUtf8(payload.constData() + at + 7, nameLength);
    // Both ends of both loops are compared, because several of them may refer to the same marker.
    for (TSamplerInfo::TLoop& loop : info.loops) {
      if (id == loop.startMarkerId) {
        loop.start = position;
        loop.startName = text;
      }
      if (id == loop.endMarkerId) {
        loop.end = position;
        loop.endName = text;
      }
    }
    // Length byte and name together take an even number of bytes. A name of 4 advances by 11 + 1 =
    // 12, a name of 5 by 12 + 0.
    at += 7 + length + ((7 + length) % 2);
  }
}

// The size in the FORM header is not consulted: the walk goes on until no further chunk header can
// be read or an id is not printable. Either is a normal end once both COMM and SSND were seen, and
// an error before that.
void ReadChunks(TAudioFile& file, const TFileName& name)
{
  TFile disk(name, TAudioFile::kModeRead);
  uint8_t form[kFormHeaderSize];
  if (disk.ReadAt(0, form, kFormHeaderSize) != kFormHeaderSize || std::memcmp(form, "FORM", 4) != 0 ||
      (std::memcmp(form + 8, "AIFF", 4) != 0 && std::memcmp(form + 8, "AIFC", 4) != 0))
    TExceptionThrower::SetAndThrow(BadAiffText());
  const char* formType = reinterpret_cast<const char*>(form + 8);
  TMetaDataChunkList& chunks = file.GetChunks();
  bool comm = false;
  bool ssnd = false;
  std::shared_ptr<TSamplerInfo> sampler;
  for (int64_t position = kFormHeaderSize;;) {
    uint8_t header[kChunkHeaderSize];
    if (disk.ReadAt(position, header, kChunkHeaderSize) != kChunkHeaderSize) {
      if (comm && ssnd)
        break;
      TExceptionThrower::SetAndThrow(comm ? NoDataText() : CorruptedDataText());
    }
    const char* id = reinterpret_cast<const char*>(header);
    if (!IsPrintableFourCC(id)) {
      if (comm && ssnd)
        break; // what follows the audio is not read
      TExceptionThrower::SetAndThrow(CorruptedDataText());
    }
    const uint32_t size = qFromBigEndian<quint32>(header + 4);
    // The stored size leaves out the pad byte. The sum is made in 64 bits, so a size of 0xFFFFFFFF
    // does not wrap to 0.
    const int64_t padded = int64_t(size) + (size & 1);
    const int64_t payloadStart = position + kChunkHeaderSize;
    // Moved on before the chunk is handled, so that each "continue" below goes to the next chunk.
    position = payloadStart + padded;
    if (IdIs(id, "SSND")) {
      uint8_t offsets[8];
      if (disk.ReadAt(payloadStart, offsets, 8) != 8)
        TExceptionThrower::SetAndThrow(NoDataText());
      // The audio starts after the two 32-bit fields of SSND, plus the distance the first of them
      // gives. The audio itself is skipped, so chunks behind it are still found.
      file.SetDataOffset(payloadStart + 8 + qFromBigEndian<quint32>(offsets));
      ssnd = true;
      continue;
    }
    if (IdIs(id, "DGDA") || padded > kMaxKeptPayload)
      continue;
    QByteArray payload(int(padded), '\0');
    // A negative result of a failed read counts as zero bytes; the payload is then cut to what was
    // read.
    const int64_t got = std::max<int64_t>(0, disk.ReadAt(payloadStart, payload.data(), padded));
    if (got < padded)
      payload.truncate(int(got));
    if (IdIs(id, "COMM")) {
      // The stated size is passed along because the payload may include a pad byte or be shorter
      // than stated.
      ReadComm(file, name, payload, size);
      comm = true;
    } else if (IdIs(id, "INST")) {
      sampler = ReadInst(payload);
    } else {
      // COMM and INST are not kept here, as BuildHeader writes COMM anew and the sampler data is
      // held separately. MARK is kept, and is looked up after the loop.
      auto chunk = std::make_unique<Riff::Chunk>(id, size, 0);
      std::memcpy(chunk->listType, formType, 4);
      chunk->payload = payload;
      chunks.Append(std::move(chunk));
    }
  }
  // An offset that points past the end would describe audio that is not there.
  if (file.GetDataOffset() > disk.GetSize())
    TExceptionThrower::SetAndThrow(CorruptedDataText());
  // Done after the walk because MARK may stand before or behind INST. Without MARK the loops have
  // ids but no positions, so the sampler data is dropped.
  if (sampler) {
    const Riff::Chunk* mark = chunks.Find("MARK");
    if (!mark)
      sampler.reset();
    else
      ApplyMarkers(*sampler, mark->payload);
  }
  file.SetSamplerInfo(sampler);
}

void PutU16(QByteArray& bytes, int value)
{
  char b[2];
  qToBigEndian<quint16>(quint16(value), b);
  bytes.append(b, 2);
}

void PutU32(QByteArray& bytes, uint32_t value)
{
  char b[4];
  qToBigEndian<quint32>(value, b);
  bytes.append(b, 4);
}

void PutChunk(QByteArray& bytes, const char* id, const QByteArray& payload)
{
  bytes.append(id, 4);
  // The size is written without the pad byte, as ReadChunks expects.
  PutU32(bytes, uint32_t(payload.size()));
  bytes.append(payload);
  if (payload.size() % 2)
    bytes.append('\0');
}

// The MARK and INST payloads of the sampler loops; the loops of the copy
// get the marker ids written.
void BuildSamplerChunks(TSamplerInfo& info, QByteArray& mark, QByteArray& inst)
{
  QByteArray markers;
  int written = 0;
  for (TSamplerInfo::TLoop& loop : info.loops) {
    if (!loop.IsActive())
      continue;
    // Ids count the active loops only: the first gets 1 and 2, the next 3 and 4, even if an
    // inactive loop stands before them.
    loop.startMarkerId = 2 * written + 1;
    loop.endMarkerId = 2 * written + 2;
    const std::pair<int64_t, const QString*> ends[] = {{loop.start, &loop.startName},
                                                       {loop.end, &loop.endName}};
    for (int e = 0; e < 2; ++e) {
      PutU16(markers, e == 0 ? loop.startMarkerId : loop.endMarkerId);
      PutU32(markers, uint32_t(ends[e].first));
      // The length is stored in a single byte, which limits the name to 255 bytes of UTF-8.
      const QByteArray text = ends[e].second->toUtf8().left(255);
      markers.append(char(text.size()));
      markers.append(text);
      // An even name plus its length byte is odd and needs a pad; ApplyMarkers skips by the same
      // rule.
      if (text.size() % 2 == 0)
        markers.append('\0');
    }
    ++written;
  }
  mark.clear();
  // The count precedes the markers but is known only after the loop, so they are collected
  // separately and appended.
  PutU16(mark, 2 * written);
  mark.append(markers);

  inst.clear();
  for (int32_t value :
       {info.baseNote, info.detune, info.lowNote, info.highNote, info.lowVelocity, info.highVelocity})
    inst.append(char(value));
  PutU16(inst, std::clamp<int32_t>(info.gain, -32768, 32767));
  for (const TSamplerInfo::TLoop& loop : info.loops) {
    // Forward and backward loops are written as forward loops.
    PutU16(inst, loop.startMarkerId >= 0 ? 1 : 0);
    PutU16(inst, loop.startMarkerId);
    PutU16(inst, loop.endMarkerId);
  }
}

} // namespace

namespace Aiff {

void OpenFile(TAudioFile& file, const TFileName& name)
{
  file.GetChunks().Clear();
  file.GetChunks().SetFileType(kFileTypeAiff);
  file.SetSamplerInfo(nullptr);
  // Must stay a named object: it has to live until ReadChunks has returned or thrown, so that a
  // file that fails to open keeps no half-read chunks or sampler data.
  const auto undo = OnThrow([&] {
    file.GetChunks().Clear();
    file.SetSamplerInfo(nullptr);
  });
  ReadChunks(file, name);
}

QByteArray BuildHeader(const TSamplePattern& pattern, const TMetaDataChunkList& chunks, int64_t& frames,
                       const TSamplerInfo* samplerInfo)
{
  // The parameter frames works both ways: it comes in as the number of frames and goes out as the
  // size of the whole file in bytes. Callers must not use it as a frame count afterwards.
  const int channels = pattern.GetChannelCount();
  // The reader opens one or two channels: a wider file would be written
  // only to be refused when it is read back.
  if (channels < 1 || channels > 2)
    TExceptionThrower::SetAndThrow(UnsupportedForWritingText());
  const qint32 code = pattern.GetFormatCode();
  const bool aifc = IsFloatCode(code);
  const int64_t dataBytes = int64_t(pattern.Format().GetBytesPerSample()) * frames * channels;
  if (dataBytes > kMaxDataBytes || frames > 0xFFFFFFFFll)
    TExceptionThrower::SetAndThrow(FileTooLargeText());

  // The form type comes first in the body because the FORM size counts it.
  QByteArray body("AIF", 3);
  body.append(aifc ? 'C' : 'F');
  QByteArray comm;
  PutU16(comm, channels);
  PutU32(comm, uint32_t(frames));
  PutU16(comm, pattern.Format().bits);
  uint8_t rate[10];
  WriteExtended(rate, pattern.GetSampleRate());
  comm.append(reinterpret_cast<const char*>(rate), 10);
  if (aifc) {
    const bool wide = SampleBitsOfCode(code) == 64;
    comm.append(wide ? "fl64" : "fl32", 4);
    // The compression name is a length byte and 21 characters, 22 bytes in all, so no pad is
    // needed and the chunk comes to 18 + 4 + 22 = 44 bytes.
    comm.append(char(21));
    comm.append(wide ? "64-bit Floating Point" : "32-bit Floating Point", 21);
  }
  PutChunk(body, "COMM", comm);

  // Chunks that came from another file type would mean nothing in an AIFF file and are left out.
  const bool kept = chunks.GetFileType() == kFileTypeAiff;
  for (const auto& chunk : chunks.Entries()) {
    if (!kept)
      break;
    // Rebuilt below from samplerInfo; writing the kept ones as well would give the file two of
    // each.
    if (samplerInfo && (chunk->HasId("MARK") || chunk->HasId("INST")))
      continue;
    // The reader keeps the pad byte in the payload. Cutting to the stated size removes it, and
    // PutChunk adds it again.
    PutChunk(body, std::string(chunk->id, 4).c_str(), chunk->payload.left(int(chunk->size)));
  }
  if (samplerInfo) {
    // A copy, because BuildSamplerChunks changes the marker ids.
    TSamplerInfo info = *samplerInfo;
    QByteArray mark;
    QByteArray inst;
    BuildSamplerChunks(info, mark, inst);
    PutChunk(body, "MARK", mark);
    PutChunk(body, "INST", inst);
  }
  body.append("SSND", 4);
  // The chunk size covers the two zero fields, offset and block size, as well as the audio that
  // follows them.
  PutU32(body, uint32_t(dataBytes + 8));
  PutU32(body, 0);
  PutU32(body, 0);

  QByteArray header("FORM", 4);
  // Example: 10 frames of 16-bit stereo are 40 bytes of audio. With no kept chunks the body is 4 +
  // 26 + 16 = 46, the file 8 + 46 + 40 = 94, and the FORM size 86. The pad byte after odd audio is
  // counted too.
  const int64_t fileSize = kChunkHeaderSize + body.size() + dataBytes + (dataBytes & 1);
  PutU32(header, uint32_t(fileSize - 8));
  header.append(body);
  frames = fileSize;
  return header;
}

void CreateFile(const TFileName& name, const TSamplePattern& pattern, const TMetaDataChunkList& chunks,
                int64_t& frames, const TSamplerInfo* samplerInfo)
{
  // Built before the file is opened, so that a format or length that cannot be written throws
  // without touching the disk.
  const QByteArray header = BuildHeader(pattern, chunks, frames, samplerInfo);
  TFile file(name, TAudioFile::kModeCreate);
  file.Write(header.constData(), header.size());
  if (!file.Close())
    TExceptionThrower::SetAndThrow(WriteFailedText());
}

bool FinishFile(TAudioFile& file, TFile& open, int64_t dataBytes, const TSamplerInfo* samplerInfo)
{
  const int frameBytes = file.GetBytesPerFrame();
  // A partial frame at the end is not counted, and a frame size of zero gives no frames instead of
  // a division by zero.
  int64_t frames = frameBytes > 0 ? dataBytes / frameBytes : 0;
  const QByteArray header = BuildHeader(file, file.GetChunks(), frames, samplerInfo);
  // The audio lies behind the header written at the start: a header of
  // another length would overwrite it or leave a gap.
  if (header.size() != file.GetDataOffset())
    TExceptionThrower::SetAndThrow(WriteFailedText());
  open.WaitEndOfCacheWriting();
  if (!open.WriteAt(0, header.constData(), header.size()))
    TExceptionThrower::SetAndThrow(WriteFailedText());
  // An odd amount of audio ends with the pad byte the chunk needs.
  if (dataBytes % 2 && !open.WriteAt(file.GetDataOffset() + dataBytes, "", 1))
    TExceptionThrower::SetAndThrow(WriteFailedText());
  open.WaitEndOfCacheWriting();
  // Every failure above throws, so true is the only value returned.
  return true;
}

double ReadExtended(const uint8_t bytes[10])
{
  // The 15-bit exponent has a bias of 16383, and the 64-bit mantissa holds its leading 1
  // explicitly. For 44100 the exponent is 0x400E = 16398 and the high word 0xAC440000; scaled by
  // 2^(16398 - 16383 - 31) = 2^-16 this gives 0xAC44 = 44100.
  const int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
  const uint32_t high = qFromBigEndian<quint32>(bytes + 2);
  const uint32_t low = qFromBigEndian<quint32>(bytes + 6);
  double value;
  if (exponent == 0 && high == 0 && low == 0)
    value = 0;
  else if (exponent == 0x7FFF)
    value = HUGE_VAL;
  else
    value = std::ldexp(double(high), exponent - 16383 - 31) + std::ldexp(double(low), exponent - 16383 - 63);
  return (bytes[0] & 0x80) ? -value : value;
}

void WriteExtended(uint8_t bytes[10], double value)
{
  std::memset(bytes, 0, 10);
  if (value == 0)
    return;
  const int sign = value < 0 ? 0x8000 : 0;
  value = std::fabs(value);
  int exponent = 0;
  double fraction = std::frexp(value, &exponent); // value = fraction * 2^exponent, 0.5 <= fraction < 1
  uint32_t high = 0;
  uint32_t low = 0;
  if (!std::isfinite(value) || exponent > 16384) {
    exponent = 0x7FFF;
  } else {
    // The bias is one less than 16383 because frexp gives a fraction below 1, not a mantissa from
    // 1 to 2. For 44100 it returns exponent 16, stored as 16398 = 0x400E.
    exponent += 16382;
    if (exponent < 0) {
      // Too small for a normalised number: stored denormalised.
      fraction = std::ldexp(fraction, exponent);
      exponent = 0;
    }
    // Moves the top 32 bits of the fraction before the point; what remains is scaled again for the
    // low word.
    fraction = std::ldexp(fraction, 32);
    const double highPart = std::floor(fraction);
    high = uint32_t(highPart);
    fraction = std::ldexp(fraction - highPart, 32);
    low = uint32_t(std::floor(fraction));
  }
  qToBigEndian<quint16>(quint16(exponent | sign), bytes);
  qToBigEndian<quint32>(high, bytes + 2);
  qToBigEndian<quint32>(low, bytes + 6);
}

} // namespace Aiff
