#include "model/formats/RiffWave.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "model/file/AudioFileOpening.h"
#include "model/file/EAudioFileType.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/WaveFormat.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace Riff {

namespace {

constexpr int64_t kChunkHeader = 8;
constexpr uint32_t kHighestMidiNote = 127;

struct TChunkPosition
{
  char id[4] = {0, 0, 0, 0};
  // 64 bits: the sizes of an RF64 file come from its ds64 chunk.
  int64_t size = 0;
  char listType[4] = {0, 0, 0, 0};
  int64_t payloadStart = 0;

  int64_t End() const { return payloadStart + int64_t(size); }
  bool Is(const char* tag) const { return std::memcmp(id, tag, 4) == 0; }
};

int64_t Even(int64_t size)
{
  return size + (size & 1);
}

[[noreturn]] void Fail(const QString& text, bool quiet = false, int code = 0)
{
  TExceptionThrower::SetAndThrow(quiet ? QString() : text, code);
}

// The file opens anyway; the dialogs tell the user, unless they asked not to hear of it.
void WarnMalformedHeader()
{
  if (AudioFilePreferences().warnOnMalformedHeader)
    TAudioFileOpeningNotices::Instance().ReportFailure(TError{QCoreApplication::translate(
        "QFile", "This file has an invalid setting in its header. The application that created this "
                 "file is probably responsible for this. $APP_NAME$ will try to open the file anyway.")});
}

uint32_t U32(const QByteArray& bytes, int offset)
{
  return offset + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + offset) : 0;
}

// The base note and detune (cents) a "smpl" unity note and pitch fraction
// stand for: a detune of 51 cents or more is the next note, tuned down.
std::pair<int32_t, int32_t> NoteAndDetune(uint32_t unityNote, uint32_t fraction)
{
  // The unity note is a MIDI note: a stored value past the highest note is
  // taken as that note, which has no next note to round up to.
  int32_t note = int32_t(std::min<uint32_t>(unityNote, kHighestMidiNote));
  int32_t detune = int32_t(fraction / 42949672u);
  if (fraction > 2190433271u && note < int32_t(kHighestMidiNote)) {
    note += 1;
    detune -= 100;
  }
  return {note, detune};
}

// The walk over the children of the root chunk, with what it has found.
class TWaveReader
{
public:
  TWaveReader(TAudioFile& file, TFile& disk, bool requirePcm, void** waveFormat, bool quiet, bool chunksOnly,
              int64_t* id3Position)
      : m_file(file), m_disk(disk), m_requirePcm(requirePcm), m_waveFormat(waveFormat), m_quiet(quiet),
        m_chunksOnly(chunksOnly), m_id3Position(id3Position)
  {
  }

  // The head of the file as identification read it (zero-filled past
  // `size`), which then stands for the reader's own read of it.
  void StartFromHead(const uint8_t* bytes, int32_t size, int64_t fileSize)
  {
    m_headRead = true;
    m_head.assign(bytes, bytes + std::max(size, 0));
    m_headIsWholeFile = fileSize >= 0 && fileSize == int64_t(m_head.size());
    m_size = fileSize;
  }

  void Read(const TFileName& name)
  {
    m_name = &name;
    TChunkPosition root;
    if (!ReadHeader(nullptr, 0, root))
      Fail(QCoreApplication::translate(
               "QFile",
               "This seems to be a RIFF file, but not a WAVE file. It does not contain any audio data."),
           false, 1);
    WalkChildren(root);
    CollectMetadata();
    if (!m_chunksOnly && (m_file.GetChannelCount() == 0 || m_file.GetDataOffset() == 0))
      Fail(MalformedWaveText());
  }

private:
  bool Known() const { return m_file.GetChannelCount() != 0 && m_file.GetDataOffset() != 0; }

  // The chunk headers and the small chunks of most files lie in their first
  // few KiB: one read of the head answers them, so that listing a folder of
  // Wave files costs one read a file instead of one a chunk.
  int64_t ReadAt(int64_t position, void* bytes, int64_t count)
  {
    if (!m_headRead) {
      m_headRead = true;
      m_head.resize(kHeadBytes);
      const int64_t got = m_disk.ReadAt(0, m_head.data(), kHeadBytes);
      m_head.resize(size_t(std::max<int64_t>(0, got)));
      // A short read of the head is the whole file.
      m_headIsWholeFile = got >= 0 && got < kHeadBytes;
      if (m_headIsWholeFile)
        m_size = got;
    }
    const int64_t held = int64_t(m_head.size());
    if (position >= 0 && count >= 0 &&
        (position + count <= held || (m_headIsWholeFile && position <= held))) {
      const int64_t n = std::min(count, held - position);
      std::memcpy(bytes, m_head.data() + position, size_t(n));
      return n;
    }
    return m_disk.ReadAt(position, bytes, count);
  }

  int64_t Size()
  {
    if (m_size < 0)
      m_size = m_disk.GetSize();
    return m_size;
  }

  // Reads the header at position; false when the parent has no more
  // children or fewer than 8 bytes are there.
  bool ReadHeader(const TChunkPosition* parent, int64_t position, TChunkPosition& chunk)
  {
    if (parent && position >= parent->End())
      return false;
    char header[8];
    if (ReadAt(position, header, 8) != 8)
      return false;
    position += 8;
    if (std::memcmp(header, "OSQ ", 4) == 0) {
      position += 48;
      if (ReadAt(position, header, 8) != 8)
        return false;
      position += 8;
    }
    std::memcpy(chunk.id, header, 4);
    chunk.size = qFromLittleEndian<quint32>(header + 4);
    chunk.payloadStart = position;
    if (chunk.size == kSizeInDs64) {
      if (chunk.Is("RF64") && !parent)
        chunk.size = ReadDs64(position + 4);
      else if (chunk.Is("data") && m_ds64DataSize >= 0)
        chunk.size = m_ds64DataSize;
    }
    if (chunk.Is("RIFF") || chunk.Is("RF64") || chunk.Is("LIST")) {
      // The root's children follow its list type; a "LIST" payload keeps it.
      if (ReadAt(position, chunk.listType, 4) != 4)
        std::memset(chunk.listType, 0, 4);
    }
    return true;
  }

  // Reads the ds64 chunk that must follow the list type of an RF64 root:
  // answers the root's size and keeps the data chunk's and the sample
  // count. A file without one cannot say how long it is.
  int64_t ReadDs64(int64_t position)
  {
    char bytes[8 + 24];
    if (ReadAt(position, bytes, sizeof bytes) != int64_t(sizeof bytes) ||
        std::memcmp(bytes, "ds64", 4) != 0 || qFromLittleEndian<quint32>(bytes + 4) < 24)
      Fail(CorruptedDataText());
    const quint64 riffSize = qFromLittleEndian<quint64>(bytes + 8);
    const quint64 dataSize = qFromLittleEndian<quint64>(bytes + 16);
    const quint64 sampleCount = qFromLittleEndian<quint64>(bytes + 24);
    constexpr quint64 kLargest = quint64(1) << 62;
    if (riffSize > kLargest || dataSize > kLargest)
      Fail(CorruptedDataText());
    m_ds64DataSize = int64_t(dataSize);
    // Only a fact chunk that says so takes it: a wrong count hides no audio.
    m_ds64SampleCount = sampleCount <= kLargest ? int64_t(sampleCount) : -1;
    return int64_t(riffSize);
  }

  void WalkChildren(const TChunkPosition& root)
  {
    int64_t position = root.payloadStart + 4;
    TChunkPosition child;
    while (ReadHeader(&root, position, child)) {
      if (!IsPrintableFourCC(child.id)) {
        if (Known())
          return;
        Fail(CorruptedDataText());
      }
      if (child.End() > root.End()) {
        const int64_t beyond = child.End() - root.End();
        if (m_quiet)
          Fail(QString(), true);
        if (m_file.GetDataOffset() != 0 && m_file.GetChannelCount() == 0)
          Fail(CorruptedDataText());
        if (Known()) {
          if (beyond != 8)
            return;
          WarnMalformedHeader();
        } else {
          if (beyond != 12 && !child.Is("data"))
            Fail(CorruptedDataText());
          WarnMalformedHeader();
        }
      }
      Handle(child);
      position = child.payloadStart + Even(child.size);
    }
  }

  void Handle(const TChunkPosition& chunk)
  {
    if (chunk.Is("PAD ") || chunk.Is("JUNK") || chunk.Is("DGDA") || chunk.Is("levl") || chunk.Is("ds64"))
      return;
    if (chunk.Is("fmt ")) {
      if (!m_chunksOnly)
        ReadFormat(chunk);
      return;
    }
    if (chunk.Is("data")) {
      if (!m_chunksOnly)
        ReadData(chunk);
      return;
    }
    if (chunk.Is("fact")) {
      const QByteArray payload = LoadPayload(chunk, 4);
      if (payload.size() >= 4) {
        // Past 32 bits the count is ds64's.
        const uint32_t count = U32(payload, 0);
        m_file.SetFactFrameCount(count == kSizeInDs64 && m_ds64SampleCount >= 0 ? m_ds64SampleCount : count);
      }
      return;
    }
    if (chunk.Is("inst")) {
      const QByteArray payload = LoadPayload(chunk, 7);
      if (payload.size() >= 7)
        ReadInstrument(payload);
      return;
    }
    if (chunk.Is("smpl")) {
      const QByteArray payload =
          LoadPayload(chunk, uint32_t(std::min<int64_t>(chunk.size, kMaxLoadedPayload)));
      if (payload.size() >= 36)
        ReadSampler(payload);
      return;
    }
    if (chunk.size > kMaxLoadedPayload)
      return; // too large to keep: skipped
    auto entry = std::make_unique<Chunk>(chunk.id, uint32_t(chunk.size), 1);
    std::memcpy(entry->listType, chunk.listType, 4);
    if (chunk.size > 0) {
      entry->payload = LoadPayload(chunk, uint32_t(chunk.size));
      if (entry->payload.isEmpty())
        Fail(CorruptedDataText());
      // A chunk cut short by the end of the file keeps the bytes it holds:
      // its claimed size could make a tiny file take any amount of memory.
      entry->size = uint32_t(entry->payload.size());
      entry->payload.resize(int(Even(entry->size)));
      if (m_id3Position && (chunk.Is("id3 ") || chunk.Is("ID3 ") || chunk.Is("ID32")))
        *m_id3Position = chunk.payloadStart;
    }
    m_file.GetChunks().Append(std::move(entry));
  }

  // At most `limit` payload bytes, fewer when the file ends first; never
  // more memory than the file holds.
  QByteArray LoadPayload(const TChunkPosition& chunk, uint32_t limit)
  {
    const int64_t held = std::max<int64_t>(0, Size() - chunk.payloadStart);
    const int64_t wanted = std::min<int64_t>({int64_t(chunk.size), int64_t(limit), held});
    QByteArray bytes(int(wanted), '\0');
    const int64_t got = wanted > 0 ? ReadAt(chunk.payloadStart, bytes.data(), wanted) : 0;
    bytes.resize(int(std::max<int64_t>(0, got)));
    return bytes;
  }

  void ReadFormat(const TChunkPosition& chunk)
  {
    if (chunk.size <= 15)
      Fail(CorruptedDataText());
    // A record longer than any known layout is kept to its known part.
    QByteArray payload = LoadPayload(chunk, uint32_t(std::min<int64_t>(chunk.size, 1024)));
    if (payload.size() < 16)
      Fail(CorruptedDataText());
    // The extra size is taken once, from the bytes the chunk holds, and no
    // larger than what follows it there; it is written back into the record so
    // that every later reader (and every copy) sees that one value. The record
    // is zero-filled to the extensible size so that readers of that layout stay
    // inside it.
    const int held = int(payload.size()) - WaveFormat::kMinimumSize;
    const int extra =
        held > 0 ? std::min<int>(qFromLittleEndian<quint16>(payload.constData() + 16), held) : 0;
    const int allocated = std::max(WaveFormat::kExtensibleSize, int(payload.size()));
    void* record = std::calloc(size_t(allocated), 1);
    if (!record)
      Fail(CorruptedDataText());
    std::memcpy(record, payload.constData(), size_t(payload.size()));
    qToLittleEndian<quint16>(quint16(extra), static_cast<uint8_t*>(record) + 16);
    struct TFree
    {
      void* p;
      ~TFree() { std::free(p); }
    } owned{record};
    const bool readable = IsDirectlyReadable(record, nullptr);
    if (m_requirePcm && !readable)
      Fail(QCoreApplication::translate("QFile", "This file format cannot be opened by $APP_NAME$."));
    const int channels = WaveFormat::Channels(record);
    const uint32_t rate = WaveFormat::SampleRate(record);
    if (channels > 64)
      Fail(UnrecognisedFormatText(*m_name));
    if (rate == 0 || rate > 0x7FFFFFFF)
      Fail(CorruptedDataText());
    const quint16 tag = WaveFormat::Tag(record);
    const quint32 subFormat = WaveFormat::SubFormat(record, int(payload.size()));
    const int bits = WaveFormat::BitsPerSample(record);
    int32_t code = kFormatInt16LE;
    int formatId = kFileTypeWave;
    if (tag == WaveFormat::kTagMsAdpcm || (tag == WaveFormat::kTagExtensible && subFormat == 2)) {
      formatId = kFileTypeMsAdpcm;
    } else if (tag == WaveFormat::kTagAlaw || (tag == WaveFormat::kTagExtensible && subFormat == 6)) {
      code = kFormatAlaw8;
      formatId = kFileTypeAlaw;
    } else if (tag == WaveFormat::kTagUlaw || (tag == WaveFormat::kTagExtensible && subFormat == 7)) {
      code = kFormatUlaw8;
      formatId = kFileTypeUlaw;
    } else if (tag == WaveFormat::kTagOkiAdpcm) {
      formatId = kFileTypeVox;
    } else if (tag == WaveFormat::kTagMpeg) {
      const quint16 layer = qFromLittleEndian<quint16>(static_cast<const uchar*>(record) + 18);
      if (layer == 1 || layer == 2)
        formatId = kFileTypeMpeg2;
      else if (layer == 4)
        formatId = kFileTypeMpeg3;
      else
        Fail(UnrecognisedFormatText(*m_name));
    } else if (tag == WaveFormat::kTagMpeg3) {
      formatId = kFileTypeMpeg3;
    } else if (tag == WaveFormat::kTagAac) {
      formatId = kFileTypeAac;
    } else {
      if (bits == 0)
        Fail(UnrecognisedFormatText(*m_name));
      const bool integer =
          tag == WaveFormat::kTagPcm || (tag == WaveFormat::kTagExtensible && subFormat == 1);
      code = integer ? SampleFormatCodeFromBits(bits, false, bits == 8)
                     : SampleFormatCodeFromBits(-bits, false, false);
    }
    m_file.ChannelSet().SetChannelCount(channels, -1);
    m_file.SetSpeakerMask(0);
    if (tag == WaveFormat::kTagExtensible && payload.size() >= 24) {
      const quint32 mask = qFromLittleEndian<quint32>(static_cast<const uchar*>(record) + 20);
      if (mask != 0 && CountBits64(mask) == channels)
        m_file.SetSpeakerMask(mask);
    }
    m_file.SetSampleRate(int32_t(rate));
    m_file.SetFormatCode(code);
    m_file.GetFileType().type = kFileTypeWave;
    m_file.GetFileType().formatId = formatId;
    m_formatTag = tag;
    if (m_waveFormat) {
      std::free(*m_waveFormat);
      *m_waveFormat = record;
      owned.p = nullptr;
    }
  }

  void ReadData(const TChunkPosition& chunk)
  {
    const int channels = m_file.GetChannelCount();
    if (channels == 0)
      Fail(MalformedWaveText());
    const int bytesPerSample = std::max(1, m_file.Format().GetBytesPerSample());
    const int64_t frames = int64_t(chunk.size) / channels / bytesPerSample;
    const bool framed = !m_waveFormat || !*m_waveFormat || m_formatTag == WaveFormat::kTagPcm ||
                        m_formatTag == WaveFormat::kTagFloat || m_formatTag == WaveFormat::kTagAlaw ||
                        m_formatTag == WaveFormat::kTagUlaw || m_formatTag == WaveFormat::kTagExtensible;
    if (framed) {
      m_file.SetLength(frames);
      if (m_file.GetFactFrameCount() == 0)
        m_file.SetFactFrameCount(frames);
    } else {
      m_file.SetLength(chunk.size);
    }
    m_file.SetDataOffset(chunk.payloadStart);
    m_file.SetDataLengthPosition(chunk.payloadStart - 4);
  }

  TSamplerInfo& Sampler()
  {
    // The file's record is replaced by an updated copy, never changed under
    // another holder.
    auto copy =
        std::make_shared<TSamplerInfo>(m_file.GetSamplerInfo() ? *m_file.GetSamplerInfo() : TSamplerInfo());
    m_file.SetSamplerInfo(copy);
    return *copy;
  }

  void ReadInstrument(const QByteArray& p)
  {
    TSamplerInfo& info = Sampler();
    info.chunkFields.withInstrument = true;
    // The sampler chunk's note and tuning are finer; they win when both
    // chunks are there.
    if (!info.chunkFields.read) {
      info.baseNote = std::clamp(int(static_cast<uchar>(p[0])), 0, 127);
      info.detune = std::clamp(int(static_cast<signed char>(p[1])), -50, 50);
    }
    info.gain = static_cast<signed char>(p[2]);
    info.lowNote = static_cast<uchar>(p[3]);
    info.highNote = static_cast<uchar>(p[4]);
    info.lowVelocity = static_cast<uchar>(p[5]);
    info.highVelocity = static_cast<uchar>(p[6]);
  }

  void ReadSampler(const QByteArray& p)
  {
    TSamplerInfo& info = Sampler();
    std::tie(info.baseNote, info.detune) = NoteAndDetune(U32(p, 12), U32(p, 16));
    // Everything else the chunk says, kept for the next save.
    TSamplerChunkFields& fields = info.chunkFields;
    fields.read = true;
    fields.manufacturer = U32(p, 0);
    fields.product = U32(p, 4);
    fields.samplePeriod = U32(p, 8);
    fields.unityNote = U32(p, 12);
    fields.pitchFraction = U32(p, 16);
    fields.smpteFormat = U32(p, 20);
    fields.smpteOffset = U32(p, 24);
    const int32_t count = int32_t(U32(p, 28));
    const int stored = std::min<int>(std::max(0, count), (int(p.size()) - 36) / 24);
    fields.loops.clear();
    for (int i = 0; i < stored; ++i) {
      const int record = 36 + 24 * i;
      fields.loops.push_back(
          {U32(p, record), U32(p, record + 4), U32(p, record + 8), U32(p, record + 12), U32(p, record + 16)});
    }
    const int dataStart = 36 + 24 * stored;
    const uint32_t dataSize = U32(p, 32);
    fields.samplerData =
        p.mid(dataStart, int(std::min<int64_t>(dataSize, std::max(0, int(p.size()) - dataStart))));
    const int records = std::min(stored, 2);
    for (int i = 0; i < records; ++i) {
      const int record = 36 + 24 * i;
      TSamplerInfo::TLoop& loop = info.loops[i];
      loop.start = U32(p, record + 8);
      loop.end = int64_t(U32(p, record + 12)) + 1;
      loop.playMode = 1;
      // The stored play count is unsigned, 0 for endless; the end marker
      // carries it as a signed count plus one.
      loop.extra = int32_t(std::min<uint32_t>(U32(p, record + 20), INT32_MAX)) - 1;
    }
  }

  void CollectMetadata()
  {
    QByteArray blob;
    auto& entries = m_file.GetChunks().Entries();
    for (auto it = entries.begin(); it != entries.end();) {
      Chunk& chunk = **it;
      const bool info = chunk.HasId("LIST") && chunk.size >= 5 && chunk.payload.startsWith("INFO");
      const bool moved = info || chunk.HasId("bext") || chunk.HasId("MD5 ") || chunk.HasId("iXML") ||
                         chunk.HasId("axml") || chunk.HasId("aXML");
      const bool copied = chunk.HasId("cart") || RiffMetadata::IsId3v2Id(chunk.id);
      if (moved || copied)
        blob.append(ChunkBytes(&chunk));
      it = moved ? entries.erase(it) : std::next(it);
    }
    m_file.GetFileType().properties.SetMetadata(blob);
  }

  TAudioFile& m_file;
  TFile& m_disk;
  const TFileName* m_name = nullptr;
  bool m_requirePcm;
  void** m_waveFormat;
  bool m_quiet;
  bool m_chunksOnly;
  int64_t* m_id3Position;
  quint16 m_formatTag = 0;
  int64_t m_ds64DataSize = -1;
  int64_t m_ds64SampleCount = -1;
  static constexpr int64_t kHeadBytes = 4096;
  std::vector<char> m_head;
  bool m_headRead = false;
  bool m_headIsWholeFile = false;
  int64_t m_size = -1; // read once, when needed
};

} // namespace

void OpenWaveFile(TAudioFile& file, const TFileName& name, bool requirePcm, void** waveFormat, bool quiet,
                  bool chunksOnly, int64_t* id3Position)
{
  file.SetSamplerInfo(nullptr);
  if (id3Position)
    *id3Position = -1;
  file.GetChunks().Clear();
  file.GetChunks().SetFileType(kFileTypeWave);
  if (waveFormat) {
    std::free(*waveFormat);
    *waveFormat = nullptr;
  }
  if (!chunksOnly) {
    file.ChannelSet().SetChannelCount(0, -1);
    file.SetDataOffset(0);
    file.SetLength(0);
    file.SetFactFrameCount(0);
    file.GetFileType().type = kFileTypeWave;
    file.GetFileType().formatId = kFileTypeWave;
  }
  const auto undo = OnThrow([&] {
    file.GetChunks().Clear();
    file.SetSamplerInfo(nullptr);
  });
  // Opened by identification just before, the file is read on from there.
  const TAudioFileIdentity* identity = file.GetOpeningIdentity();
  if (identity && identity->file && identity->file->GetFileName() == name) {
    TWaveReader reader(file, *identity->file, requirePcm, waveFormat, quiet, chunksOnly, id3Position);
    reader.StartFromHead(identity->head.data(), identity->headSize, identity->fileSize);
    reader.Read(name);
  } else {
    TFile disk(name, TAudioFile::kModeRead);
    TWaveReader(file, disk, requirePcm, waveFormat, quiet, chunksOnly, id3Position).Read(name);
  }
}

QByteArray ChunkBytes(const Chunk* chunk)
{
  if (!chunk)
    return {};
  QByteArray bytes(chunk->id, 4);
  char size[4];
  qToLittleEndian<quint32>(chunk->size, size);
  bytes.append(size, 4);
  QByteArray payload = chunk->payload.left(int(chunk->size));
  payload.append(QByteArray(int(chunk->size) - payload.size(), '\0'));
  bytes.append(payload);
  if (chunk->size & 1)
    bytes.append('\0');
  return bytes;
}

Chunk* FindFileChunk(TAudioFile& file, const char* id)
{
  return file.GetChunks().Find(id);
}

std::unique_ptr<Chunk> DetachFileChunk(TAudioFile& file, const char* id)
{
  auto& entries = file.GetChunks().Entries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if ((*it)->HasId(id)) {
      std::unique_ptr<Chunk> chunk = std::move(*it);
      entries.erase(it);
      return chunk;
    }
  }
  return nullptr;
}

void RemoveSamplerChunks(TMetaDataChunkList& chunks)
{
  chunks.RemoveChunks("smpl");
  chunks.RemoveChunks("inst");
}

void ExtractChunks(TMetaDataChunkList& chunks, const char* id, const char* listType, QByteArray* bytes)
{
  auto& entries = chunks.Entries();
  for (auto it = entries.begin(); it != entries.end();) {
    Chunk& chunk = **it;
    const bool matches =
        chunk.HasId(id) && (!listType || (chunk.payload.size() >= 5 &&
                                          std::memcmp(chunk.payload.constData(), listType, 4) == 0));
    if (!matches) {
      ++it;
      continue;
    }
    if (bytes)
      bytes->append(chunk.payload.left(int(chunk.size)));
    it = entries.erase(it);
  }
}

QList<QByteArray> BuildSamplerChunks(const TSamplerInfo* info, int sampleRate)
{
  if (!info)
    return {};
  const TSamplerChunkFields& read = info->chunkFields;
  int note = info->baseNote;
  int detune = info->detune;
  if (detune < 0) {
    note = std::max(0, note - 1);
    detune += 100;
  }
  uint32_t unityNote = uint32_t(note);
  uint32_t fraction = uint32_t(detune) * 42949672u;
  // The stored pair while it still gives the record's note and detune: a
  // fraction is finer than a cent, and a note need not be a MIDI one.
  if (read.read && NoteAndDetune(read.unityNote, read.pitchFraction) ==
                       std::pair<int32_t, int32_t>(info->baseNote, info->detune)) {
    unityNote = read.unityNote;
    fraction = read.pitchFraction;
  }
  const uint32_t rate = uint32_t(sampleRate > 0 ? sampleRate : 44100);
  uint32_t period = 1000000000u / rate;
  // A stored period that rounds otherwise but stands for the same rate.
  if (read.read && read.samplePeriod > 0 && std::abs(double(read.samplePeriod) - 1e9 / double(rate)) < 1.0)
    period = read.samplePeriod;
  std::vector<const TSamplerInfo::TLoop*> active;
  for (const auto& loop : info->loops)
    if (loop.IsActive())
      active.push_back(&loop);
  QByteArray smpl(int(36 + 24 * active.size()), '\0');
  auto put = [&smpl](int offset, uint32_t value) { qToLittleEndian<quint32>(value, smpl.data() + offset); };
  put(0, read.manufacturer);
  put(4, read.product);
  put(8, period);
  put(12, unityNote);
  put(16, fraction);
  put(20, read.smpteFormat);
  put(24, read.smpteOffset);
  put(28, uint32_t(active.size()));
  for (size_t i = 0; i < active.size(); ++i) {
    const int record = 36 + 24 * int(i);
    const uint32_t start = uint32_t(active[i]->start);
    const uint32_t end = uint32_t(active[i]->end - 1);
    // A loop that is where it was keeps its id, type and fraction.
    for (const TSamplerChunkFields::TLoopRecord& stored : read.loops)
      if (stored.start == start && stored.end == end) {
        put(record, stored.id);
        put(record + 4, stored.type);
        put(record + 16, stored.fraction);
        break;
      }
    put(record + 8, start);
    put(record + 12, end);
    put(record + 20, uint32_t(std::max(0, active[i]->extra)));
  }
  put(32, uint32_t(read.samplerData.size()));
  smpl.append(read.samplerData);
  Chunk smplChunk("smpl", uint32_t(smpl.size()));
  smplChunk.payload = smpl;
  QList<QByteArray> chunks{ChunkBytes(&smplChunk)};
  // A file read without an "inst" chunk gets none while its key data are
  // the defaults that stand for none.
  const TSampleAttributes defaults;
  const bool keyData = info->gain != 0 || info->lowNote != defaults.lowNote ||
                       info->highNote != defaults.highNote || info->lowVelocity != defaults.lowVelocity ||
                       info->highVelocity != defaults.highVelocity;
  if (read.read && !read.withInstrument && !keyData)
    return chunks;
  // The instrument chunk keeps the note and a signed fine tune of -50 to 50
  // cents, which other programs read as such.
  QByteArray inst(7, '\0');
  inst[0] = char(std::clamp(info->baseNote, 0, 127));
  inst[1] = char(std::clamp(info->detune, -50, 50));
  inst[2] = char(info->gain);
  inst[3] = char(info->lowNote);
  inst[4] = char(info->highNote);
  inst[5] = char(info->lowVelocity);
  inst[6] = char(info->highVelocity);
  Chunk instChunk("inst", 7);
  instChunk.payload = inst;
  chunks.append(ChunkBytes(&instChunk));
  return chunks;
}

} // namespace Riff
