#pragma once
// The size fields of a written Wave file, and what they say once its end is
// known. A file whose sizes fit in 32 bits is plain RIFF. One that does not
// is RF64: its root and "data" sizes say 0xFFFFFFFF and the "ds64" chunk
// right after "WAVE" holds the real ones with the sample count. A file whose
// size is not known when it is created keeps a "JUNK" chunk of ds64's size
// in that place (the size slot), so that it can become RF64 when it is
// finished without moving its audio.
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

namespace Riff {

// The largest file whose sizes fit the 32-bit fields of RIFF.
constexpr int64_t kMaxRiffFileSize = 0xFFFFFFFFll;
// The 32-bit size field of an RF64 file that says "look in ds64".
constexpr uint32_t kSizeInDs64 = 0xFFFFFFFFu;
// The size slot follows "RIFF", the root size and "WAVE".
constexpr int64_t kSizeSlotPosition = 12;
// ds64's payload: root size, data size and sample count (64 bits each) and
// an empty table of other sizes.
constexpr uint32_t kDs64PayloadSize = 28;

// The size slot of a new file: "JUNK" with room for ds64's payload.
QByteArray ReservedSizeSlot();
// Whether the 8 chunk-header bytes at kSizeSlotPosition are a size slot.
bool IsSizeSlot(const char* header);

// Where the sizes of a written file are kept.
struct TSizeFields
{
  bool hasSlot = false;
  // 0 for a file without a "data" chunk: the root size is all it has.
  int64_t dataSizePosition = 0;
  // The sample count of the "fact" chunk; 0 leaves the chunk as it is.
  int64_t factPosition = 0;
  // The bytes of a frame, from "fmt "; 0 when it comes after "data" or is missing.
  int blockAlign = 0;
};

// What the fields are to say.
struct TSizes
{
  int64_t fileSize = 0;
  int64_t dataBytes = 0;
  // The frames of "fact" and ds64.
  int64_t frames = 0;
};

struct TBytePatch
{
  int64_t position = 0;
  QByteArray bytes;
};

// The writes that make the header say the sizes: a RIFF header while they
// fit, an RF64 one otherwise. A file without a size slot keeps the bytes it
// had outside its size fields. None when the sizes do not fit and the file
// has no size slot.
std::optional<std::vector<TBytePatch>> SizePatches(const TSizeFields& fields, const TSizes& sizes);
// The patches applied to bytes that hold the header.
void ApplyPatches(QByteArray& header, const std::vector<TBytePatch>& patches);

// The size fields of a written file and what they say now, found by walking
// its chunks up to "data" (fileSize is the device's size). False when the
// device does not hold a root chunk header.
bool ReadSizeFields(QIODevice& file, TSizeFields& fields, TSizes& sizes);

} // namespace Riff
