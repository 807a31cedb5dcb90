/*
 * Finds the size fields of a Wave header and works out the bytes that bring them up to date.
 * ReadSizeFields walks the chunks to get positions and current sizes, SizePatches turns positions
 * and wanted sizes into patches, and ApplyPatches puts those into a header held in memory. Patches
 * overwrite bytes in place, so the audio after the header keeps its position.
 */
#include "model/file/WaveSizeFields.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace Riff {

namespace {

QByteArray U32(quint32 value)
{
  QByteArray bytes(4, '\0');
  qToLittleEndian<quint32>(value, bytes.data());
  return bytes;
}

QByteArray U64(quint64 value)
{
  QByteArray bytes(8, '\0');
  qToLittleEndian<quint64>(value, bytes.data());
  return bytes;
}

QByteArray SlotHeader(const char* id)
{
  // Both kinds of slot share this size, so either takes 8 + 28 = 36 bytes and the next chunk
  // starts at 12 + 36 = 48.
  return QByteArray(id, 4) + U32(kDs64PayloadSize);
}

} // namespace

QByteArray ReservedSizeSlot()
{
  return SlotHeader("JUNK") + QByteArray(int(kDs64PayloadSize), '\0');
}

bool IsSizeSlot(const char* header)
{
  // The size is compared too: a "JUNK" chunk of another length is no slot, as ds64 would not fill
  // it exactly.
  const QByteArray bytes(header, 8);
  return bytes == SlotHeader("JUNK") || bytes == SlotHeader("ds64");
}

std::optional<std::vector<TBytePatch>> SizePatches(const TSizeFields& fields, const TSizes& sizes)
{
  const bool fits = sizes.fileSize <= kMaxRiffFileSize;
  if (!fits && !fields.hasSlot)
    return std::nullopt;
  std::vector<TBytePatch> patches;
  if (fits) {
    // A slot that held ds64 (a file planned larger) becomes room again.
    if (fields.hasSlot) {
      patches.push_back({0, QByteArray("RIFF", 4)});
      patches.push_back({kSizeSlotPosition, ReservedSizeSlot()});
    }
    // The root size leaves out its own 8-byte header: a file of 1044 bytes says 1036.
    patches.push_back({4, U32(quint32(sizes.fileSize - 8))});
    if (fields.dataSizePosition > 0)
      patches.push_back({fields.dataSizePosition, U32(quint32(sizes.dataBytes))});
    if (fields.factPosition > 0)
      patches.push_back({fields.factPosition, U32(quint32(sizes.frames))});
    return patches;
  }
  patches.push_back({0, QByteArray("RF64", 4) + U32(kSizeInDs64)});
  // 8 header bytes, three 8-byte sizes and the 4-byte table count make 36, which covers the slot
  // exactly.
  patches.push_back({kSizeSlotPosition, SlotHeader("ds64") + U64(quint64(sizes.fileSize - 8)) +
                                            U64(quint64(sizes.dataBytes)) + U64(quint64(sizes.frames)) +
                                            U32(0)});
  if (fields.dataSizePosition > 0)
    patches.push_back({fields.dataSizePosition, U32(kSizeInDs64)});
  // The count is capped on its own, as it may fit where the sizes do not: 3,000,000,000 frames are
  // written as they are, 5,000,000,000 as 0xFFFFFFFF.
  if (fields.factPosition > 0)
    patches.push_back(
        {fields.factPosition, U32(quint32(std::min<int64_t>(sizes.frames, int64_t(kSizeInDs64))))});
  return patches;
}

void ApplyPatches(QByteArray& header, const std::vector<TBytePatch>& patches)
{
  for (const TBytePatch& patch : patches)
    header.replace(int(patch.position), patch.bytes.size(), patch.bytes);
}

bool ReadSizeFields(QIODevice& file, TSizeFields& fields, TSizes& sizes)
{
  fields = {};
  sizes = {};
  sizes.fileSize = file.size();
  const auto readAt = [&file](int64_t position, int count) {
    return file.seek(position) ? file.read(count) : QByteArray();
  };
  const QByteArray root = readAt(0, 12);
  if (root.size() < 12)
    return false;
  const QByteArray slot = readAt(kSizeSlotPosition, 8 + int(kDs64PayloadSize));
  fields.hasSlot = slot.size() == 8 + int(kDs64PayloadSize) && IsSizeSlot(slot.constData());
  const bool sizesInDs64 = root.startsWith("RF64") && fields.hasSlot && slot.startsWith("ds64");
  const auto u32 = [](const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
  };
  bool factFound = false;
  // Starts at the slot, which is stepped over like other chunks. The position grows by at least 8
  // each time, so the walk ends even on empty chunks.
  for (int64_t position = kSizeSlotPosition; position + 8 <= sizes.fileSize;) {
    const QByteArray header = readAt(position, 8);
    if (header.size() < 8)
      break;
    const int64_t size = u32(header, 4);
    const int64_t payload = position + 8;
    if (header.startsWith("fmt ")) {
      const QByteArray format = readAt(payload, 16);
      if (format.size() == 16)
        fields.blockAlign = qFromLittleEndian<quint16>(format.constData() + 12);
    } else if (header.startsWith("fact") && size >= 4) {
      const QByteArray count = readAt(payload, 4);
      if (count.size() == 4) {
        fields.factPosition = payload;
        sizes.frames = u32(count, 0);
        factFound = true;
      }
    } else if (header.startsWith("data")) {
      fields.dataSizePosition = position + 4;
      sizes.dataBytes = size;
      if (sizesInDs64) {
        // In the slot, the data size follows the 8 header bytes and the 8-byte root size, at 16;
        // the sample count follows at 24.
        sizes.dataBytes = int64_t(qFromLittleEndian<quint64>(slot.constData() + 16));
        sizes.frames = int64_t(qFromLittleEndian<quint64>(slot.constData() + 24));
      } else if (!factFound) {
        // Without a "fact" count the frames come from the data size: 4000 bytes at 4 per frame
        // give 1000. This needs "fmt " to come before "data".
        sizes.frames = fields.blockAlign > 0 ? sizes.dataBytes / fields.blockAlign : 0;
      }
      break;
    }
    // Chunks are padded to an even length: a payload of 5 bytes at 56 puts the next header at 62.
    position = payload + size + (size & 1);
  }
  return true;
}

} // namespace Riff
