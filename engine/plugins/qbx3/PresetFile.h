#pragma once

#include "foundation/base/FUID.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class IBStream;

namespace Vantorell::Qbx {

// The preset form of a plug-in of version 3: one byte array holding the
// component state and the controller state. Integers little-endian:
//
//   0   4       "QBX3"
//   4   4       version (written 1, any value read)
//   8   32      class id, 32 upper-case hex digits (FUID::toString)
//   40  8       offset of the chunk list (written 0, filled in at the end)
//   48  ...     chunk data: "Comp" (component state), then "Cont" (controller)
//   L   4       "List"
//   L+4 4       number of entries n (at most 128)
//   L+8 20 * n  per entry: chunk id (4), offset (8), size (8)
//
// Reading takes at most 128 entries and ignores chunks of other ids. Every
// offset and size comes from outside and is checked against the bytes
// present before anything is read.
class PresetFile
{
public:
  static constexpr std::int32_t kMaxEntries = 128;
  static constexpr std::int64_t kHeaderSize = 48;
  static constexpr std::int64_t kListOffsetAt = 40;

  struct TEntry
  {
    char id[4];
    std::int64_t offset;
    std::int64_t size;
  };

  // A preset form of the class with the two states.
  static QByteArray Make(const FUID& classId, const QByteArray& componentState,
                         const QByteArray& controllerState);
  // False for bytes that are no preset form, a preset of another class or
  // one without a "Comp" chunk; the states are empty then. A missing "Cont"
  // leaves the controller state empty.
  static bool Parse(const QByteArray& bytes, const FUID& classId, QByteArray& componentState,
                    QByteArray& controllerState);

private:
  explicit PresetFile(IBStream* stream) : m_stream(stream) {}

  bool WriteHeader(const FUID& classId);
  // Refuses a 129th chunk and an id already listed.
  bool WriteChunk(const char id[4], const QByteArray& data);
  bool WriteChunkList();
  bool ReadChunkList(FUID& classId);
  const TEntry* Find(const char id[4]) const;
  bool ReadChunk(const TEntry& entry, QByteArray& data, std::int64_t streamSize);

  IBStream* m_stream;
  std::vector<TEntry> m_entries;
};

} // namespace Vantorell::Qbx
