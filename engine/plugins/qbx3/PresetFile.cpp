/*
 * Writes and reads the preset form through a TBinaryStream. Make runs strictly forward: header,
 * component chunk, controller chunk, then the list, whose position is patched into the header
 * last. Parse goes the other way: it follows the header to the list, fills m_entries and looks the
 * chunks up by id. A PresetFile only borrows its stream; Make and Parse create and release it.
 */
#include "engine/plugins/qbx3/PresetFile.h"

#include "engine/plugins/qbx3/TBinaryStream.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Vantorell::Qbx {

namespace {

// The four-byte tags have no terminating zero, so they are compared with memcmp and written with
// an explicit length.
constexpr char kMagic[4] = {'Q', 'B', 'X', '3'};
constexpr char kList[4] = {'L', 'i', 's', 't'};
constexpr char kComponent[4] = {'C', 'o', 'm', 'p'};
constexpr char kController[4] = {'C', 'o', 'n', 't'};
constexpr std::int32_t kEntrySize = 20;

// A short write is a failure even if the stream reports success. Size 0 succeeds without a call,
// so an empty state can be stored as a chunk.
bool WriteBytes(IBStream* stream, const void* data, std::int32_t size)
{
  std::int32_t done = 0;
  return size == 0 || (stream->write(const_cast<void*>(data), size, &done) == resultOk && done == size);
}

// T fixes the width in the file. Callers passing a literal name the type, since a bare 0 would be
// written as four bytes where the list offset needs eight.
template <class T> bool WriteInt(IBStream* stream, T value)
{
  const T little = qToLittleEndian(value);
  return WriteBytes(stream, &little, sizeof little);
}

bool ReadBytes(IBStream* stream, void* data, std::int32_t size)
{
  std::int32_t done = 0;
  return stream->read(data, size, &done) == resultOk && done == size;
}

// value changes only when all its bytes were read.
template <class T> bool ReadInt(IBStream* stream, T& value)
{
  T little{};
  if (!ReadBytes(stream, &little, sizeof little))
    return false;
  value = qFromLittleEndian(little);
  return true;
}

std::int64_t Tell(IBStream* stream)
{
  std::int64_t at = 0;
  stream->tell(&at);
  return at;
}

} // namespace

QByteArray PresetFile::Make(const FUID& classId, const QByteArray& componentState,
                            const QByteArray& controllerState)
{
  auto* stream = new TBinaryStream;
  PresetFile file(stream);
  const bool written = file.WriteHeader(classId) && file.WriteChunk(kComponent, componentState) &&
                       file.WriteChunk(kController, controllerState) && file.WriteChunkList();
  // The bytes have to be taken before the release below, as the stream may be gone after it.
  const QByteArray bytes = written ? stream->Bytes() : QByteArray();
  stream->release();
  return bytes;
}

// Writes 4 + 4 + 32 + 8 = 48 bytes, so the first chunk starts at kHeaderSize. The 33rd character
// of text is the terminator and stays out of the file.
bool PresetFile::WriteHeader(const FUID& classId)
{
  char text[33] = {};
  classId.toString(text);
  return m_stream->seek(0, IBStream::kSeekSet, nullptr) == resultOk && WriteBytes(m_stream, kMagic, 4) &&
         WriteInt<std::int32_t>(m_stream, 1) && WriteBytes(m_stream, text, 32) &&
         WriteInt<std::int64_t>(m_stream, 0);
}

// Chunks lie back to back: a component state of 10 bytes gets offset 48 and size 10, and the
// controller state then starts at 58. The entry is listed only after its data was written, so a
// failed write leaves none behind.
bool PresetFile::WriteChunk(const char id[4], const QByteArray& data)
{
  if (m_entries.size() >= kMaxEntries || Find(id))
    return false;
  TEntry entry{};
  std::memcpy(entry.id, id, 4);
  entry.offset = Tell(m_stream);
  if (!WriteBytes(m_stream, data.constData(), data.size()))
    return false;
  entry.size = Tell(m_stream) - entry.offset;
  m_entries.push_back(entry);
  return true;
}

// With states of 10 and 5 bytes the list starts at 63, and this number goes to offset 40. That
// write ends at 48, on the first chunk, so without seeking back the list would overwrite the
// states.
bool PresetFile::WriteChunkList()
{
  const std::int64_t listOffset = Tell(m_stream);
  if (m_stream->seek(kListOffsetAt, IBStream::kSeekSet, nullptr) != resultOk ||
      !WriteInt<std::int64_t>(m_stream, listOffset) ||
      m_stream->seek(listOffset, IBStream::kSeekSet, nullptr) != resultOk)
    return false;
  if (!WriteBytes(m_stream, kList, 4) ||
      !WriteInt<std::int32_t>(m_stream, static_cast<std::int32_t>(m_entries.size())))
    return false;
  for (const TEntry& entry : m_entries) {
    if (!WriteBytes(m_stream, entry.id, 4) || !WriteInt(m_stream, entry.offset) ||
        !WriteInt(m_stream, entry.size))
      return false;
  }
  return true;
}

// The pointer leads into m_entries and is valid only until another entry is added.
const PresetFile::TEntry* PresetFile::Find(const char id[4]) const
{
  for (const TEntry& entry : m_entries) {
    if (std::memcmp(entry.id, id, 4) == 0)
      return &entry;
  }
  return nullptr;
}

bool PresetFile::ReadChunkList(FUID& classId)
{
  char magic[4] = {};
  std::int32_t version = 0;
  char text[33] = {};
  std::int64_t listOffset = 0;
  if (m_stream->seek(0, IBStream::kSeekSet, nullptr) != resultOk || !ReadBytes(m_stream, magic, 4) ||
      std::memcmp(magic, kMagic, 4) != 0 || !ReadInt(m_stream, version) || !ReadBytes(m_stream, text, 32) ||
      !ReadInt(m_stream, listOffset))
    return false;
  // Starting at -1 makes a seek that reports no position fail the comparison. An offset of 0, the
  // placeholder of WriteHeader, is refused as well.
  std::int64_t at = -1;
  if (listOffset <= 0 || m_stream->seek(listOffset, IBStream::kSeekSet, &at) != resultOk || at != listOffset)
    return false;
  if (!classId.fromString(text))
    return false;
  char list[4] = {};
  std::int32_t count = 0;
  if (!ReadBytes(m_stream, list, 4) || std::memcmp(list, kList, 4) != 0 || !ReadInt(m_stream, count))
    return false;
  // Caps the loop whatever the file says: a count of 500 becomes 128, and zero or a negative count
  // is refused.
  count = std::min(count, kMaxEntries);
  if (count < 1)
    return false;
  for (std::int32_t i = 0; i < count; ++i) {
    TEntry entry{};
    // A list that breaks off early keeps the complete entries read so far; only a list without any
    // fails.
    if (!ReadBytes(m_stream, entry.id, 4) || !ReadInt(m_stream, entry.offset) ||
        !ReadInt(m_stream, entry.size))
      break;
    m_entries.push_back(entry);
  }
  return !m_entries.empty();
}

// In a stream of 100 bytes, an entry with offset 90 and size 50 yields the last 10 bytes. A
// negative offset counts as 0, one past the end fails, and a size of 0 or less succeeds and leaves
// data as it was.
bool PresetFile::ReadChunk(const TEntry& entry, QByteArray& data, std::int64_t streamSize)
{
  const std::int64_t offset = std::max<std::int64_t>(entry.offset, 0);
  if (offset > streamSize || m_stream->seek(offset, IBStream::kSeekSet, nullptr) != resultOk)
    return false;
  if (entry.size <= 0)
    return true;
  // Never more than the bytes that are there, whatever the entry claims.
  const auto size = static_cast<std::int32_t>(std::min<std::int64_t>(entry.size, streamSize - offset));
  data.resize(size);
  std::int32_t done = 0;
  m_stream->read(data.data(), size, &done);
  // Cuts the array to what the stream delivered, so no unfilled bytes remain at its end.
  data.resize(done);
  return true;
}

bool PresetFile::Parse(const QByteArray& bytes, const FUID& classId, QByteArray& componentState,
                       QByteArray& controllerState)
{
  componentState.clear();
  controllerState.clear();
  auto* stream = new TBinaryStream(bytes);
  PresetFile file(stream);
  FUID stored;
  bool parsed = file.ReadChunkList(stored) && stored == classId;
  if (parsed) {
    const TEntry* component = file.Find(kComponent);
    parsed = component && file.ReadChunk(*component, componentState, bytes.size());
    if (parsed) {
      // The result is not checked: a controller chunk that cannot be read leaves that state empty,
      // and the preset still counts as parsed.
      if (const TEntry* controller = file.Find(kController); controller && controller->size > 0)
        file.ReadChunk(*controller, controllerState, bytes.size());
    }
  }
  stream->release();
  if (!parsed) {
    componentState.clear();
    controllerState.clear();
  }
  return parsed;
}

} // namespace Vantorell::Qbx
