/*
 * Builds the header of a new Wave file in memory, creates the file with it and, after the audio is
 * written, completes it in place. CreateWaveFile turns the pattern into a format record, lays the
 * chunks out around it and returns the offset at which the caller's audio starts. FinishWaveHeader
 * later takes that offset and the field positions from the TAudioFile, appends the trailing
 * metadata and stores the final sizes. Both ask SizePatches for the sizes before they write to
 * disk, so a size that cannot be stored throws with the file not yet created or still unchanged.
 */
#include "model/formats/RiffWave.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/WaveFormat.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace Riff {

namespace {

void PutU16(QByteArray& bytes, int offset, quint16 value)
{
  qToLittleEndian<quint16>(value, bytes.data() + offset);
}

void PutU32(QByteArray& bytes, int offset, quint32 value)
{
  qToLittleEndian<quint32>(value, bytes.data() + offset);
}

// Each mask has one bit per channel, so 6 channels give 0x3F. Other counts, such as 7, give 0,
// which sends BuildWaveFormatRecord on to the pattern's channel mask.
quint32 ExtensibleMask(int channels)
{
  switch (channels) {
  case 1:
    return 0x4;
  case 2:
    return 0x3;
  case 3:
    return 0x7;
  case 4:
    return 0x33;
  case 5:
    return 0x37;
  case 6:
    return 0x3F;
  case 8:
    return 0xFF;
  default:
    return 0;
  }
}

} // namespace

QByteArray BuildWaveFormatRecord(const TSamplePattern& pattern, const void* waveFormat, bool noExtensible,
                                 quint64 speakerMask, std::optional<quint32> storedMask)
{
  // The caller's record is copied with its extra bytes, so that many bytes must be readable behind
  // the pointer; the pattern and both masks are then ignored.
  if (waveFormat)
    return QByteArray(static_cast<const char*>(waveFormat),
                      WaveFormat::kMinimumSize + WaveFormat::ExtraSize(waveFormat));
  const int32_t code = pattern.GetFormatCode();
  const bool isFloat = IsFloatCode(code);
  const bool ulaw = code == kFormatUlaw8;
  const bool alaw = code == kFormatAlaw8;
  const int channels = pattern.GetChannelCount();
  const int bytesPerSample = pattern.Format().GetBytesPerSample();
  const int bits = pattern.Format().bits;
  // Samples that do not fill their bytes (20 bits in 24) need the valid
  // bits of the extensible record, at every channel count.
  const bool partialBytes = bits != bytesPerSample * 8 && !isFloat && !ulaw && !alaw;
  // A stored mask was read from an extensible record and goes back into one.
  const bool extensible = !noExtensible && (channels > 2 || partialBytes || storedMask);
  quint16 tag = WaveFormat::kTagPcm;
  if (isFloat)
    tag = WaveFormat::kTagFloat;
  else if (ulaw)
    tag = WaveFormat::kTagUlaw;
  else if (alaw)
    tag = WaveFormat::kTagAlaw;
  const int size = extensible ? WaveFormat::kExtensibleSize : (tag == WaveFormat::kTagPcm ? 16 : 18);
  QByteArray payload(size, '\0');
  PutU16(payload, 0, extensible ? WaveFormat::kTagExtensible : tag);
  PutU16(payload, 2, quint16(channels));
  PutU32(payload, 4, quint32(pattern.GetSampleRate()));
  PutU32(payload, 8, quint32(pattern.GetSampleRate()) * quint32(bytesPerSample) * quint32(channels));
  PutU16(payload, 12, quint16(bytesPerSample * channels));
  // A 24-bit sample in a 32-bit container is stored in 32 bits.
  const int containerBits = bytesPerSample * 8;
  // 20-bit samples in 3 bytes store 24 here in an extensible record, and 20 as the valid bits at
  // offset 18.
  PutU16(payload, 14, quint16(extensible ? containerBits : bits));
  if (extensible) {
    // The bytes that follow this field: 18 + 22 = 40.
    PutU16(payload, 16, 22);
    // The valid bits are the real bit depth.
    PutU16(payload, 18, quint16(bits));
    // The mask of the file the audio came from, as it was; else the
    // document's own layout when it fits the count; the standard one of
    // the count otherwise; for counts without one, the channels in order.
    quint32 mask = 0;
    // The optional is tested, not its value, so a stored mask of 0 is written as 0 too.
    if (storedMask) {
      mask = *storedMask;
    } else {
      // The bit count must match and the mask must fit the 32-bit field: 0x3F is used for 6
      // channels, but for 2 it is passed over and the standard 0x3 is taken.
      if (speakerMask != 0 && CountBits64(speakerMask) == channels && speakerMask <= 0xFFFFFFFFu)
        mask = quint32(speakerMask);
      if (mask == 0)
        mask = ExtensibleMask(channels);
      if (mask == 0 && CountBits64(pattern.GetChannelMask()) == channels &&
          pattern.GetChannelMask() <= 0xFFFFFFFFu)
        mask = quint32(pattern.GetChannelMask());
    }
    PutU32(payload, 20, mask);
    static const uchar kTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    // The sub-format GUID takes 16 bytes: the tag in the first 4, then a tail that is the same for
    // each tag.
    PutU32(payload, 24, tag);
    std::memcpy(payload.data() + 28, kTail, sizeof kTail);
  } else if (size == 18) {
    PutU16(payload, 16, 0);
  }
  return payload;
}

bool NeedsFactChunk(const QByteArray& formatRecord)
{
  return formatRecord.size() < 2 || WaveFormat::Tag(formatRecord.constData()) != WaveFormat::kTagPcm;
}

namespace {

void AppendHeader(QByteArray& out, const char* id, quint32 size)
{
  out.append(id, 4);
  char bytes[4];
  qToLittleEndian<quint32>(size, bytes);
  out.append(bytes, 4);
}

// The header of a new file up to the "data" chunk's header, with its sizes
// still 0.
struct TLaidOutHeader
{
  QByteArray bytes;
  int64_t dataOffset = 0;
  int64_t factPosition = 0; // 0 without a "fact" chunk
};

TLaidOutHeader LayOutHeader(const TMetaDataChunkList& metadata, const QByteArray& format, bool withFact,
                            bool withSizeSlot, int bytesPerSample, int channels, int padFactor)
{
  TLaidOutHeader header;
  QByteArray& out = header.bytes;
  out.reserve(16384);
  AppendHeader(out, "RIFF", 0);
  out.append("WAVE", 4);
  // The slot goes directly behind "WAVE", where FinishWaveHeader looks for it.
  if (withSizeSlot)
    out.append(ReservedSizeSlot());
  AppendHeader(out, "fmt ", quint32(format.size()));
  out.append(format);
  if (format.size() & 1)
    out.append('\0');
  if (withFact) {
    AppendHeader(out, "fact", 4);
    header.factPosition = out.size();
    out.append(QByteArray(4, '\0'));
  }
  for (const auto& chunk : metadata.Entries()) {
    if (chunk->depth == 0)
      continue;
    out.append(ChunkBytes(chunk.get()));
  }
  int64_t unit = 0;
  if (bytesPerSample != 1 && AudioFilePreferences().padAudioFiles) {
    // An odd sample size or channel count is multiplied in, so the unit for 24-bit mono is 4096 *
    // 3 = 12288 bytes, a whole number of frames.
    unit = 4096 * int64_t(std::max(1, padFactor));
    if (bytesPerSample & 1)
      unit *= bytesPerSample;
    if (channels & 1)
      unit *= channels;
  }
  if (unit > 1) {
    const int64_t p = out.size();
    // The first multiple of the unit that leaves room for the 8-byte "data" header. With 36 bytes
    // so far and a unit of 4096, r is 4096 and the gap 4052: a "PAD " header, 4044 zeros, then
    // "data" at 4088 and the audio at 4096.
    const int64_t r = ((p + 7) / unit + 1) * unit;
    int64_t gap = r - p - 8;
    if (gap > 0) {
      // A gap below 8 cannot hold the chunk header, so the audio moves on by one more unit.
      if (gap < 8)
        gap += unit;
      AppendHeader(out, "PAD ", quint32(gap - 8));
      out.append(QByteArray(int(gap - 8), '\0'));
    }
  }
  AppendHeader(out, "data", 0);
  header.dataOffset = out.size();
  return header;
}

} // namespace

int64_t CreateWaveFile(const TFileName& name, int padFactor, TMetaDataChunkList& chunks,
                       const TSamplePattern& pattern, int64_t& frames, int64_t* dataSizePosition,
                       int64_t* factPosition, const void* waveFormat, bool noExtensible, quint64 speakerMask,
                       bool lengthUnknown, std::optional<quint32> storedMask)
{
  TMetaDataChunkList metadata;
  metadata.TakeChunks(chunks);
  const int64_t requested = frames;
  // Reset before the checks, so a throw leaves 0 and not the requested count.
  frames = 0;
  const int bytesPerSample = pattern.Format().GetBytesPerSample();
  const int channels = pattern.GetChannelCount();
  if (!waveFormat && (bytesPerSample <= 0 || channels <= 0 || channels > 0xFFFF))
    TExceptionThrower::SetAndThrow(UnsupportedForWritingText());

  // The header is built in memory and written in one piece.
  const QByteArray format = BuildWaveFormatRecord(pattern, waveFormat, noExtensible, speakerMask, storedMask);
  const bool rf64Allowed = AudioFilePreferences().riff64;
  const auto layOut = [&](bool withSizeSlot) {
    return LayOutHeader(metadata, format, factPosition != nullptr, withSizeSlot, bytesPerSample, channels,
                        padFactor);
  };
  bool withSizeSlot = rf64Allowed && lengthUnknown;
  TLaidOutHeader header = layOut(withSizeSlot);
  const int64_t dataBytes = int64_t(bytesPerSample) * requested * channels;
  // Reads header by reference, so a second call sees the offset of the new layout when the slot
  // was added.
  const auto expectedSize = [&header, dataBytes] { return header.dataOffset + dataBytes + (dataBytes & 1); };
  // A file planned past 4 GiB is RF64 from the start.
  if (!withSizeSlot && rf64Allowed && expectedSize() > kMaxRiffFileSize) {
    withSizeSlot = true;
    header = layOut(true);
  }
  const int64_t expected = expectedSize();
  const std::optional<std::vector<TBytePatch>> sizes =
      SizePatches({withSizeSlot, header.dataOffset - 4, 0}, {expected, dataBytes, requested});
  if (!sizes)
    TExceptionThrower::SetAndThrow(FileTooLargeText());
  // The patches go into the memory copy, so the file starts out with the sizes expected for the
  // requested frames.
  ApplyPatches(header.bytes, *sizes);

  TFile file(name, TAudioFile::kModeCreate);
  // From here a throw deletes the half-made file: the guard marks it for deletion and closes it.
  const auto undo = OnThrow([&] {
    file.SetDeleteOnClose(true);
    static_cast<void>(file.Close()); // the error on the way is the one reported
  });
  file.Write(header.bytes.constData(), header.bytes.size());
  if (!file.Close())
    TExceptionThrower::SetAndThrow(WriteFailedText());
  frames = expected;
  if (dataSizePosition)
    *dataSizePosition = header.dataOffset - 4;
  if (factPosition)
    *factPosition = header.factPosition;
  return header.dataOffset;
}

bool FinishWaveHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                      const QByteArray& trailingMetadata)
{
  // Queued writes are waited for first, since the slot and the file size are read below.
  open.WaitEndOfCacheWriting();
  const int64_t dataEnd = file.GetDataOffset() + dataBytes;
  const int64_t finalSize = dataEnd + (dataBytes & 1) + trailingMetadata.size();
  char slot[8] = {};
  TSizeFields fields;
  fields.hasSlot = open.ReadAt(kSizeSlotPosition, slot, 8) == 8 && IsSizeSlot(slot);
  fields.dataSizePosition = file.GetDataLengthPosition();
  if (factFrames > 0 && file.GetSampleCountPosition() > 0)
    fields.factPosition = file.GetSampleCountPosition();
  const int frameBytes = file.GetBytesPerFrame();
  // Without a count from the caller it follows from the bytes: 1000 bytes in 4-byte frames are 250
  // frames.
  const int64_t frames = factFrames > 0 ? factFrames : frameBytes > 0 ? dataBytes / frameBytes : 0;
  // Checked before anything is written, so that a file that cannot be
  // finished keeps the header it has.
  const std::optional<std::vector<TBytePatch>> sizes = SizePatches(fields, {finalSize, dataBytes, frames});
  if (!sizes)
    TExceptionThrower::SetAndThrow(FileTooLargeText());
  auto write = [&open](int64_t position, const void* bytes, int64_t count) {
    if (!open.WriteAt(position, bytes, count))
      TExceptionThrower::SetAndThrow(WriteFailedText());
  };
  if (dataBytes & 1)
    write(dataEnd, "\0", 1);
  if (!trailingMetadata.isEmpty())
    write(dataEnd + (dataBytes & 1), trailingMetadata.constData(), trailingMetadata.size());
  // Bytes left past the end, from a longer earlier state of the file, are cut off.
  if (open.GetSize() > finalSize)
    open.AdjustSizeOfFile(finalSize);
  // The header is patched last, when the pad byte and the metadata it counts are in place.
  for (const TBytePatch& patch : *sizes)
    write(patch.position, patch.bytes.constData(), patch.bytes.size());
  open.WaitEndOfCacheWriting();
  return true;
}

quint32 StandardSpeakerMask(int channels)
{
  return ExtensibleMask(channels);
}

} // namespace Riff
