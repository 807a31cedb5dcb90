#pragma once
// The AAC codec that the AAC format hands its work to: file properties and
// MP4 tag atoms, decoding to interleaved 32-bit floats, and encoding AAC-LC
// into MPEG-4, 3GPP, ADTS or LATM, all through the host table's reads and
// writes (or, for an encoder given a path, the file of that name). Built on
// FFmpeg's libraries and its native encoder, which codes AAC-LC only: the
// other compression types offer no bit rates and refuse to encode. A state
// is used by one thread at a time; the functions without state run on any
// thread.
#include "model/file/FioApi.h"

#include <QByteArray>
#include <QMultiHash>
#include <cstdint>
#include <vector>

enum class EAacType : int32_t;

// Atom name (4 bytes, "©" as the single byte 0xA9) → values: UTF-8 texts,
// "trkn"/"disk" as 8 bytes (number in bytes 2-3, total in 4-5, big-endian),
// "tmpo" as 2 bytes, "covr" as the picture file's bytes.
using TAacTagAtoms = QMultiHash<QByteArray, QByteArray>;

// Where an encoder writes: through the host's write with the handle, or,
// without one, into the file of the path (8-bit text).
struct TAacOutput
{
  void* writer = nullptr;
  const char* path = nullptr;
};

// True when the source holds AAC the codec reads; channels, rate, bits (-32:
// the decoder delivers floats), the length in frames (0 when only estimated)
// with its estimate, the bit rate and the tag atoms are filled. A container
// with a data offset (AAC data inside a WAVE file) names the byte range of
// the stream.
bool AAC_GetFileProperties(const FIO_THostInfo* host, FIO_TSource file, TFIO_FileProperties* properties,
                           TAacTagAtoms* atoms, const TFIO_ContainerInfo* container = nullptr);
// A decoder over the source (or the container's range of it), none when it
// holds no AAC.
void* AAC_InitDecoding(const FIO_THostInfo* host, FIO_TSource file, const TFIO_FileProperties* properties,
                       const TFIO_ContainerInfo* container = nullptr);
// Fills the buffer with up to frames interleaved floats; answers the frames
// delivered, 0 at the end, negative on a failed read or undecodable data.
int32_t AAC_Decode(void* state, void* buffer, int32_t frames, double* progress, int32_t maximum);
void AAC_EndDecoding(void* state);

// An encoder for the channels, rate and 24-byte settings blob of the
// properties, writing the atoms as the file's tags where the container
// holds tags; none on failure, with the cause in errorText.
void* AAC_InitEncoding(const FIO_THostInfo* host, const TAacOutput& output,
                       const TFIO_FileProperties* properties, const TAacTagAtoms& atoms,
                       FIO_TBytes* errorText);
// Takes every frame of the interleaved floats; 0 on success.
int32_t AAC_Encode(void* state, const float* samples, int32_t frames, int32_t* consumed, int64_t* position,
                   FIO_TBytes* errorText);
// Finishes the file (frames -1: abandons it) and frees the state; the bytes
// written go to dataLength. 0 on success.
int32_t AAC_EndEncoding(void* state, int64_t frames, int64_t* dataLength, FIO_TBytes* errorText);

// Fits the rate and channel count to what the encoder takes; 1 when both
// were fine, 0 when one was changed.
int32_t AAC_EncoderCan(int32_t* sampleRate, int32_t* channels);
// The constant bit rates offered for the type at the rate and channel count,
// lowest first; empty when the type cannot be encoded there.
std::vector<int32_t> PossibleBitRates(EAacType type, int32_t sampleRate, int32_t channels);

// The rights notice of the codec in use.
const char* AacCodecNotice();
